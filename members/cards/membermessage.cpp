/*
 * Turns a template into a signed text, hands it to the one installed sender and records it in the
 * database. sendMemberMessage runs the whole path and reports the outcome instead of showing it;
 * callers pass outcomes to tellSmsFailures when the operator should know.
 */
#include "members/cards/membermessage.h"

#include <algorithm>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {
// Being a local static, the sender exists from the first call on, even if that comes during
// program start-up.
SmsSender& installedSender() {
  static SmsSender sender;
  return sender;
}
}  // namespace

void setSmsSender(SmsSender sender) { installedSender() = std::move(sender); }

SmsOutcome sendSms(const QString& text, const QString& mobile) {
  if (mobile.isEmpty() || smsUser.isEmpty() || smsPwd.isEmpty() || !strToBool(csSms)) return {};
  if (const SmsSender& sender = installedSender()) return sender(text, mobile);
  // With no sender installed the result is the default outcome, Skipped, so callers see no
  // failure.
  return {};
}

QString fillMessageTemplate(const QString& templ, const MessageFields& fields) {
  // One pass over the template: a value put in is never searched again, so a member named
  // "{czje}" keeps his name.
  QString text;
  text.reserve(templ.size());
  for (qsizetype at = 0; at < templ.size();) {
    const QStringView rest = QStringView(templ).mid(at);
    const auto field = std::find_if(fields.cbegin(), fields.cend(), [&](const auto& f) {
      // An empty placeholder would match everywhere and move `at` by nothing, so the loop would
      // never end. Where several match, the first in the list wins.
      return !f.first.isEmpty() && rest.startsWith(f.first, Qt::CaseInsensitive);
    });
    if (field == fields.cend()) {
      text += templ.at(at++);
    } else {
      text += field->second;
      // Moves on by the placeholder's length, not the value's: in "Hi {HyName}!" `at` goes from 3
      // to 11, whatever the name.
      at += field->first.size();
    }
  }
  return text;
}

QString signedMessage(const QString& templ, const MessageFields& fields) {
  // The signature is added after filling, so braces in smsSign stay as they are.
  return fillMessageTemplate(templ, fields) + u"【"_s + smsSign + u"】"_s;
}

SmsOutcome sendMemberMessage(const QString& templ, const MessageFields& fields, const QString& memberSn,
                             const QString& mobile, const QString& messageNo) {
  const QString text = signedMessage(templ, fields);
  const QString sentAt = qos::Clock::now().toString(u"yyyy-MM-dd hh:mm:ss"_s);
  const SmsOutcome outcome = sendSms(text, mobile);
  if (outcome.kind != SmsOutcome::Failed) recordMessage(messageNo, memberSn, mobile, sentAt, text);
  return outcome;
}

void recordMessage(const QString& messageNo, const QString& memberSn, const QString& mobile, const QString& sentAt,
                   const QString& text) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(
      u"insert into jxc_smshy (gl_djh, hy_sn, hy_mobile, sms_rq, sms_note, a_name) values (:n, :sn, :m, :rq, :t, "
      ":a)"_s,
      {{u"n"_s, messageNo},
       {u"sn"_s, memberSn},
       {u"m"_s, mobile},
       {u"rq"_s, sentAt},
       {u"t"_s, text},
       {u"a"_s, curOperatorName}});
  transaction.commit();
}

void tellSmsFailures(const QList<SmsOutcome>& outcomes) {
  QList<const SmsOutcome*> failed;
  for (const SmsOutcome& o : outcomes)
    if (o.kind == SmsOutcome::Failed) failed.append(&o);
  if (failed.isEmpty()) return;
  // Three failures read "3条短信发送失败：", a single one has no count; the reason shown is the first
  // one's.
  const QString count = failed.size() > 1 ? u"%1条"_s.arg(failed.size()) : QString();
  qui::info(count + u"短信发送失败："_s + failed.first()->error);
}

}  // namespace members
