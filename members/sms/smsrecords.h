#pragma once
// The text messages' records: the settings row jxc_smscs, the messages composed by hand (a
// number's rows in jxc_smshy while members are chosen, then the header jxc_sms and the rows'
// time and final text once sent) and the history of sent messages. Every write is one
// transaction; a message goes out before its row records it, and a failed one is not
// recorded as sent.
#include <QList>
#include <QString>
#include <QStringList>

#include "members/cards/membermessage.h"

namespace members {

struct SmsSettings {
  QString sign, user, password, topUpNote, saleNote;
  // The stored password is sealed but does not open: it reads as empty.
  bool passwordRefused = false;
};
// The settings row as stored (the password unsealed, one kept in clear by an older version
// as it stands); empty fields without a row.
SmsSettings storedSmsSettings();
// The first refusal of the settings ("用户名必须填写！", "密码必须填写！"), or empty.
QString smsSettingsRefusal(const SmsSettings& settings);
// Replaces the settings row with these, each trimmed, the password sealed; then reloads the
// loaded copies (loadSmsParams).
void saveSmsSettings(const SmsSettings& settings);
// True when a settings row has both an account and a password.
bool smsSettingsUsable();

// The default templates a settings field shows while it is empty.
QString defaultTopUpTemplate();
QString defaultSaleTemplate();
// The text the compose page starts from.
QString composeGreeting();

// The compose page's members: one row per chosen member (the number, the member's key and
// stored mobile number, the operator), in key order.
void addComposeMembers(const QString& messageNo, QStringList memberSns);
void deleteMessageRow(qint64 id);
// Moves the operator's rows of a number (and its header) to another number.
void renumberComposed(const QString& from, const QString& to);
// Drops the operator's rows and header of a number that was not sent.
void discardComposed(const QString& messageNo);

// The first refusal of sending the page ("单据中会员信息，不能保存！", "请输入短信内容！", the
// missing settings), or empty.
QString composeRefusal(const QString& messageNo, const QString& text);
struct ComposeResult {
  int rows = 0;  // the page's members
  QList<SmsOutcome> outcomes;
  int failed() const;
};
// Sends the page: the header (number, date, trimmed text, operator) and the log line
// "增加短信单…" once, then each member row not yet sent filled from its member, signed, sent
// and, unless the gateway failed, given its time and final text.
ComposeResult sendComposed(const QString& messageNo, const QString& date, const QString& text);

// Deletes one history row, and the header of its number once no row of it remains.
void deleteHistoryRow(qint64 id);
// Empties the whole history: every message row and header.
void deleteAllHistory();
// Sends the row's stored text again to its stored number and, unless the gateway failed,
// records a copy under a new number with the current time and operator.
SmsOutcome resendHistoryRow(qint64 id);

}  // namespace members
