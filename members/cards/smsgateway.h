#pragma once
// The text-message gateway: one form post per message to the gateway's host (this
// installation's setting, "host" or "host:port", port 8500 when none is given), path
// "/shortMessage" with an empty query, in plain http as the gateway speaks, or over https
// with the peer verified where the installation's scheme setting chooses it. The body
// carries the account and password, the number and the text, each form-encoded from UTF-8,
// and is never logged. This is the sender both programs install for member messages.
#include <QByteArray>
#include <QString>

#include "members/cards/membermessage.h"

namespace members {

// The gateway's host as kept in till.ini; empty until it is set.
QString smsGatewayHost();
void setSmsGatewayHost(const QString& host);
// The scheme the gateway is reached by, kept beside the host in till.ini: "http" (the
// gateway's own, and what a missing or unknown setting reads as) or "https".
QString smsGatewayScheme();
void setSmsGatewayScheme(const QString& scheme);
// True for a host name or IPv4 address with an optional port, nothing else.
bool isValidSmsGatewayHost(const QString& host);
// The scheme + "://" + host (":8500" unless it names a port) + "/shortMessage?"; empty for
// no host, one that is not valid, or a scheme neither "http" nor "https".
QString smsGatewayUrl(const QString& scheme, const QString& host);

// A value form-encoded: letters, digits, "*", "-", "." and "_" as they are, a blank as "+",
// every other byte of the UTF-8 form as "%" and two upper-case hexadecimal digits.
QByteArray formEncoded(const QString& value);
// username=…&passwd=…&phone=…&msg=…&needstatus=true&port=&sendtime=
QByteArray smsRequestBody(const QString& user, const QString& password, const QString& mobile, const QString& text);

// Posts the message with smsUser and smsPwd; the answer's body is not read. A failure (no
// host set, no connection, an error status) comes back with its reason.
SmsOutcome sendThroughGateway(const QString& text, const QString& mobile);

// The connection is given up after connectMs, the whole request after connectMs + readMs.
struct SmsGatewayTimeouts {
  int connectMs = 10000;
  int readMs = 20000;
};
// Tests shorten them.
void setSmsGatewayTimeouts(const SmsGatewayTimeouts& timeouts);

}  // namespace members
