#pragma once
// Text messages to a member: a template's placeholders filled, the shop's signature appended,
// the text handed to the gateway and recorded in jxc_smshy. The gateway's sender
// (members/cards/smsgateway) installs itself here; tests install their own.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace members {

// What became of one message.
struct SmsOutcome {
  enum Kind {
    Sent,     // the gateway took it
    Skipped,  // not sent: messages are off, or the settings lack the account or password
    Failed,   // the gateway could not be reached or refused it
  };
  Kind kind = Skipped;
  QString error;  // why it failed, in the transport's words
};

using SmsSender = std::function<SmsOutcome(const QString& text, const QString& mobile)>;
// Installs the gateway's sender (an empty function removes it: nothing leaves the program).
void setSmsSender(SmsSender sender);

// Sends one message: skipped unless the mobile number, smsUser and smsPwd are not empty and
// csSms is on.
SmsOutcome sendSms(const QString& text, const QString& mobile);

// The text with every placeholder ("{hyname}" …) replaced by its value, ignoring letter case,
// in one pass: what a value brings in is never filled in turn. Placeholders without a value
// stay as written.
using MessageFields = QList<QPair<QString, QString>>;
QString fillMessageTemplate(const QString& templ, const MessageFields& fields);
// The filled text signed with "【" + smsSign + "】".
QString signedMessage(const QString& templ, const MessageFields& fields);

// The member message of a template: filled, signed, sent, and recorded under the message
// number (one transaction) with the time taken before sending, unless the gateway failed: a
// failed message is not recorded as sent.
SmsOutcome sendMemberMessage(const QString& templ, const MessageFields& fields, const QString& memberSn,
                             const QString& mobile, const QString& messageNo);

// One sent message's row in jxc_smshy, by the current operator (one transaction).
void recordMessage(const QString& messageNo, const QString& memberSn, const QString& mobile, const QString& sentAt,
                   const QString& text);

// The operator's notice of messages that failed ("短信发送失败：" and the reason); nothing
// when none failed.
void tellSmsFailures(const QList<SmsOutcome>& outcomes);

}  // namespace members
