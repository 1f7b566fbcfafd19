/*
 * Keeps the text-message tables: jxc_smscs holds the settings, jxc_smshy one row per member and
 * message, and jxc_sms the header that shares their number gl_djh. A page starts as member rows
 * only; sendComposed adds the header, then sends row by row, and a non-empty sms_rq marks a row as
 * sent. Renumbering, discarding and sending a page are limited to the rows of curOperatorName,
 * while the history functions go by row id or take everything. Sending happens outside the
 * transactions opened here.
 */
#include "members/sms/smsrecords.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/sealedsecret.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {

QString nowText() { return qos::Clock::now().toString(u"yyyy-MM-dd hh:mm:ss"_s); }

// One transaction per row, so rows already marked stay marked when a later one fails, and sending
// the page again skips them.
void recordSent(qint64 id, const QString& sentAt, const QString& text) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"update jxc_smshy set sms_rq = :rq, sms_note = :t where id = :id"_s,
          {{u"rq"_s, sentAt}, {u"t"_s, text}, {u"id"_s, id}});
  transaction.commit();
}

}  // namespace

SmsSettings storedSmsSettings() {
  SmsSettings s;
  openSelect(u"select sms_sign, sms_user, sms_pwd, sms_cznote, sms_xfnote from jxc_smscs order by id limit 1"_s);
  qdb::Query& q = F_DataModule->QuerySelect;
  if (!q.eof()) {
    // saveSmsSettings seals with the same purpose; keep the two alike.
    const core::UnsealedSecret password = core::unsealSecret(q.field(2).asText(), kSmsPasswordPurpose);
    s = {q.field(0).asText(), q.field(1).asText(), password.text, q.field(3).asText(), q.field(4).asText()};
    // Must follow the assignment above, which replaces the whole struct and so sets this flag back
    // to false.
    s.passwordRefused = password.refused;
  }
  q.close();
  return s;
}

// Spaces alone count as empty, because saving trims both values.
QString smsSettingsRefusal(const SmsSettings& s) {
  if (s.user.trimmed().isEmpty()) return u"用户名必须填写！"_s;
  if (s.password.trimmed().isEmpty()) return u"密码必须填写！"_s;
  return {};
}

void saveSmsSettings(const SmsSettings& s) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Delete and insert share one transaction, so the table is not seen without its settings row in
  // between.
  execSql(u"delete from jxc_smscs"_s);
  execSql(
      u"insert into jxc_smscs (sms_sign, sms_user, sms_pwd, sms_cznote, sms_xfnote) values (:sign, :user, :pwd, "
      ":cz, :xf)"_s,
      {{u"sign"_s, s.sign.trimmed()},
       {u"user"_s, s.user.trimmed()},
       {u"pwd"_s, core::sealSecret(s.password.trimmed(), kSmsPasswordPurpose)},
       {u"cz"_s, s.topUpNote.trimmed()},
       {u"xf"_s, s.saleNote.trimmed()}});
  transaction.commit();
  // After the commit, so the loaded copies take the new values; composeRefusal reads those copies,
  // not the table.
  loadSmsParams();
}

// Reads the table itself. A password that cannot be unsealed reads as empty, so it makes the
// settings unusable.
bool smsSettingsUsable() {
  const SmsSettings s = storedSmsSettings();
  return !s.user.isEmpty() && !s.password.isEmpty();
}

QString defaultTopUpTemplate() {
  return u"尊敬的{hyname} 您好：您已成功充值{czje}，您的储值卡当前余额为{czkje}。感谢您的支持，祝您生活愉快！"_s;
}

QString defaultSaleTemplate() {
  return u"尊敬的{hyname} 您好：您的会员卡{hybh}，消费{xfje}元，本次消费积分{bcjf}，当前总积分{zjf}，"
         "您的储值卡当前余额为{czkje}。感谢您的支持，祝您生活愉快！"_s;
}

// composeRefusal compares the page's text with this, so a page left as it opened counts as having
// no message.
QString composeGreeting() { return u"尊敬的{hyname}您好："_s; }

void addComposeMembers(const QString& messageNo, QStringList memberSns) {
  // Text order, so "10" comes before "9". Rows are inserted in this order, and sendComposed goes
  // through them by id.
  std::sort(memberSns.begin(), memberSns.end());
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // The mobile number is copied into the row, so a later change of the member's number does not
  // alter it. A key with no member inserts nothing.
  for (const QString& sn : memberSns)
    execSql(
        u"insert into jxc_smshy (gl_djh, hy_sn, hy_mobile, a_name) select :n, hy_sn, hy_mobile, :a from jxc_hyxx "
        "where hy_sn = :sn"_s,
        {{u"n"_s, messageNo}, {u"a"_s, curOperatorName}, {u"sn"_s, sn}});
  transaction.commit();
}

void deleteMessageRow(qint64 id) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from jxc_smshy where id = :id"_s, {{u"id"_s, id}});
  transaction.commit();
}

void renumberComposed(const QString& from, const QString& to) {
  const QVariantMap p{{u"from"_s, from}, {u"to"_s, to}, {u"a"_s, curOperatorName}};
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Rows and header move together, since the number is their only link; before the first send
  // there is no header and the second update changes nothing.
  execSql(u"update jxc_smshy set gl_djh = :to where gl_djh = :from and a_name = :a"_s, p);
  execSql(u"update jxc_sms set gl_djh = :to where gl_djh = :from and a_name = :a"_s, p);
  transaction.commit();
}

// Does not look at sms_rq: called for a number already sent, it would remove the sent rows too.
void discardComposed(const QString& messageNo) {
  const QVariantMap p{{u"n"_s, messageNo}, {u"a"_s, curOperatorName}};
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from jxc_smshy where gl_djh = :n and a_name = :a"_s, p);
  execSql(u"delete from jxc_sms where gl_djh = :n and a_name = :a"_s, p);
  transaction.commit();
}

// The order decides which message is shown: members first, then text, then settings.
QString composeRefusal(const QString& messageNo, const QString& text) {
  if (queryValue(u"select count(*) from jxc_smshy where gl_djh = :n and a_name = :a"_s,
                 {{u"n"_s, messageNo}, {u"a"_s, curOperatorName}})
          .toInt() == 0)
    return u"单据中会员信息，不能保存！"_s;
  if (text.trimmed().isEmpty() || text.trimmed() == composeGreeting()) return u"请输入短信内容！"_s;
  if (smsUser.isEmpty() || smsPwd.isEmpty()) return u"您还没有定义短信参数，\r\n\r\n请在“已发短信”界面定义短信参数！"_s;
  return {};
}

int ComposeResult::failed() const {
  // Only rows tried in this run have an outcome. With 5 rows, 2 of them sent earlier and 1 of the
  // other 3 failing, rows is 5, outcomes has 3 entries and this gives 1.
  return int(std::count_if(outcomes.begin(), outcomes.end(),
                           [](const SmsOutcome& o) { return o.kind == SmsOutcome::Failed; }));
}

// Can be run again for the same number after failures: the header stays as first written and only
// unsent rows go out. Check composeRefusal first, since a page without rows would still get a
// header here.
ComposeResult sendComposed(const QString& messageNo, const QString& date, const QString& text) {
  const QString typed = text.trimmed();
  ComposeResult result;
  struct Row {
    qint64 id;
    QString mobile;
    MessageFields fields;
    bool sent;
  };
  QList<Row> rows;
  {
    qdb::Query q(&F_DataModule->ADOConn);
    // The left join keeps a row whose member no longer exists, with empty fields. A null sms_rq
    // counts as not sent.
    openQuery(q,
              u"select s.id, s.hy_mobile, h.hy_name, h.hy_bh, h.hy_sr, h.hy_zhje, h.hy_jf, ifnull(s.sms_rq, '') <> '' "
              "as sent from jxc_smshy s left join jxc_hyxx h on h.hy_sn = s.hy_sn where s.gl_djh = :n and "
              "s.a_name = :a order by s.id"_s,
              {{u"n"_s, messageNo}, {u"a"_s, curOperatorName}});
    // Only the member's own values are filled in; {czje}, {xfje} and {bcjf} belong to a single
    // top-up or sale and have no value here.
    for (int r = 0; r < q.recordCount(); ++r)
      rows.append({q.value(r, 0).toLongLong(),
                   q.value(r, 1).toString(),
                   {{u"{hyname}"_s, q.value(r, 2).toString()},
                    {u"{hybh}"_s, q.value(r, 3).toString()},
                    {u"{hysr}"_s, q.value(r, 4).toString()},
                    {u"{czkje}"_s, q.value(r, 5).toString()},
                    {u"{zjf}"_s, q.value(r, 6).toString()}},
                   q.value(r, 7).toInt() != 0});
  }
  result.rows = int(rows.size());
  {
    qdb::Transaction transaction(F_DataModule->ADOConn);
    const bool headed =
        !queryValue(u"select 1 from jxc_sms where gl_djh = :n limit 1"_s, {{u"n"_s, messageNo}}).isEmpty();
    if (!headed) {
      execSql(u"insert into jxc_sms (gl_djh, sms_rq, sms_note, a_name) values (:n, :d, :t, :a)"_s,
              {{u"n"_s, messageNo}, {u"d"_s, date}, {u"t"_s, typed}, {u"a"_s, curOperatorName}});
      writeLog(u"增加短信单"_s + messageNo + u"，共"_s + QString::number(rows.size()) + u"个会员"_s);
    }
    // Committed before the loop, so no write transaction stays open while the gateway answers.
    transaction.commit();
  }
  for (const Row& row : rows) {
    if (row.sent) continue;
    const QString final = signedMessage(typed, row.fields);
    // Taken before sending, so the row records when the attempt began.
    const QString sentAt = nowText();
    const SmsOutcome outcome = sendSms(final, row.mobile);
    result.outcomes.append(outcome);
    if (outcome.kind != SmsOutcome::Failed) recordSent(row.id, sentAt, final);
  }
  return result;
}

void deleteHistoryRow(qint64 id) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Read before the delete, because the row is the only way from the id to the header. Of a
  // number's three rows, deleting the first two keeps the header and deleting the third removes
  // it.
  const QString number = queryValue(u"select gl_djh from jxc_smshy where id = :id"_s, {{u"id"_s, id}});
  execSql(u"delete from jxc_smshy where id = :id"_s, {{u"id"_s, id}});
  if (queryValue(u"select 1 from jxc_smshy where gl_djh = :n limit 1"_s, {{u"n"_s, number}}).isEmpty())
    execSql(u"delete from jxc_sms where gl_djh = :n"_s, {{u"n"_s, number}});
  transaction.commit();
}

void deleteAllHistory() {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // No filter by operator or sms_rq, so the rows of pages still being composed go as well.
  execSql(u"delete from jxc_smshy"_s);
  execSql(u"delete from jxc_sms"_s);
  transaction.commit();
}

SmsOutcome resendHistoryRow(qint64 id) {
  openSelect(u"select hy_sn, hy_mobile, sms_note from jxc_smshy where id = :id"_s, {{u"id"_s, id}});
  qdb::Query& q = F_DataModule->QuerySelect;
  if (q.eof()) {
    q.close();
    return {};
  }
  const QString sn = q.field(0).asText(), mobile = q.field(1).asText(), text = q.field(2).asText();
  // The values are copied out and the shared QuerySelect closed before sending, so it is not held
  // open meanwhile.
  q.close();
  const QString sentAt = nowText();
  // The stored text already has its fields filled and its signature, so it does not pass through
  // signedMessage again.
  const SmsOutcome outcome = sendSms(text, mobile);
  // The number is asked for only once the message has not failed; the original row stays
  // unchanged.
  if (outcome.kind != SmsOutcome::Failed)
    recordMessage(nextDocNo(u"jxc_smshy"_s, u"gl_djh"_s, u"SM"_s), sn, mobile, sentAt, text);
  return outcome;
}

}  // namespace members
