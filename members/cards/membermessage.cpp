#include "members/cards/membermessage.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {
SmsSender& installedSender() {
  static SmsSender sender;
  return sender;
}
}  // namespace

void setSmsSender(SmsSender sender) { installedSender() = std::move(sender); }

void sendSms(const QString& text, const QString& mobile) {
  if (mobile.isEmpty() || smsUser.isEmpty() || smsPwd.isEmpty() || !strToBool(csSms)) return;
  if (const SmsSender& sender = installedSender()) sender(text, mobile);
}

QString fillMessageTemplate(const QString& templ, const MessageFields& fields) {
  QString text = templ;
  for (const auto& [placeholder, value] : fields) text.replace(placeholder, value, Qt::CaseInsensitive);
  return text;
}

void sendMemberMessage(const QString& templ, const MessageFields& fields, const QString& memberSn,
                       const QString& mobile, const QString& messageNo) {
  const QString text = fillMessageTemplate(templ, fields) + u"【"_s + smsSign + u"】"_s;
  const QString sentAt = qos::Clock::now().toString(u"yyyy-MM-dd hh:mm:ss"_s);
  sendSms(text, mobile);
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

}  // namespace members
