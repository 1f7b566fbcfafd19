#pragma once
// The text-message gateway: one form post per message to the gateway's host (this
// installation's setting, "host" or "host:port", port 8500 when none is given), path
// "/shortMessage" with an empty query, over https with the peer verified. The body carries
// the account and password, the number and the text, each form-encoded from UTF-8. This is
// the sender both programs install for member messages.
#include <QByteArray>
#include <QString>

#include "members/cards/membermessage.h"

namespace members {

// The gateway's host as kept in till.ini; empty until it is set.
QString smsGatewayHost();
void setSmsGatewayHost(const QString& host);
// True for a host name or IPv4 address with an optional port, nothing else.
bool isValidSmsGatewayHost(const QString& host);
// "https://" + host (":8500" unless it names a port) + "/shortMessage?"; empty for no host
// or one that is not valid.
QString smsGatewayUrl(const QString& host);

// A value form-encoded: letters, digits, "*", "-", "." and "_" as they are, a blank as "+",
// every other byte of the UTF-8 form as "%" and two upper-case hexadecimal digits.
QByteArray formEncoded(const QString& value);
// username=…&passwd=…&phone=…&msg=…&needstatus=true&port=&sendtime=
QByteArray smsRequestBody(const QString& user, const QString& password, const QString& mobile, const QString& text);

// Posts the message with smsUser and smsPwd; the answer's body is not read. A failure (no
// host set, no connection, an error status) comes back with its reason.
SmsOutcome sendThroughGateway(const QString& text, const QString& mobile);

struct SmsGatewayTimeouts {
  int connectMs = 10000;
  int readMs = 20000;
};
// Tests shorten them.
void setSmsGatewayTimeouts(const SmsGatewayTimeouts& timeouts);

}  // namespace members
