#pragma once
// Text messages to a member: a template's placeholders filled, the shop's signature appended,
// the text handed to the gateway and recorded in jxc_smshy. The gateway itself is the text
// messages' own (it installs its sender here); until one is installed nothing leaves the
// program, as when the settings lack an account.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace members {

using SmsSender = std::function<void(const QString& text, const QString& mobile)>;
// Installs the gateway's sender (an empty function removes it).
void setSmsSender(SmsSender sender);

// Sends one message: nothing unless the mobile number, smsUser and smsPwd are not empty and
// csSms is on; failures are the sender's to swallow.
void sendSms(const QString& text, const QString& mobile);

// The text with every placeholder ("{hyname}" …) replaced by its value, ignoring letter case;
// placeholders without a value stay as written.
using MessageFields = QList<QPair<QString, QString>>;
QString fillMessageTemplate(const QString& templ, const MessageFields& fields);

// The member message of a template: filled, signed with "【" + smsSign + "】", sent, and
// recorded under the message number (one transaction) whatever the gateway did.
void sendMemberMessage(const QString& templ, const MessageFields& fields, const QString& memberSn,
                       const QString& mobile, const QString& messageNo);

}  // namespace members
