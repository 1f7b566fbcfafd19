/*
 * Delivers a member message as an HTTP form post. Host and scheme are read from the workstation's
 * ini file at each send, so a changed setting counts from the next message on without a restart.
 * sendThroughGateway joins them into a URL, encodes the body and turns the HTTP answer into an
 * outcome; a host or scheme that fails the check gives an empty URL, and nothing is posted. The
 * sender registers itself during static initialisation, and the timeouts are one value shared by
 * the whole process.
 */
#include "members/cards/smsgateway.h"

#include <QRegularExpression>
#include <QSettings>

#include "core/sysparams.h"
#include "core/workstation.h"
#include "platform/net/httppost.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {

const QString kHostSetting = u"sms/gatewayHost"_s;
const QString kSchemeSetting = u"sms/gatewayScheme"_s;
const QString kHttp = u"http"_s;
const QString kHttps = u"https"_s;

// Built on first use, so it doesn't depend on the order in which statics are initialised; the
// returned reference is also how setSmsGatewayTimeouts writes it.
SmsGatewayTimeouts& timeouts() {
  static SmsGatewayTimeouts t;
  return t;
}

// The gateway is every program's sender from the start.
[[maybe_unused]] const bool gatewayInstalled = [] {
  // The initialiser runs for this side effect alone; the bool merely gives it a variable to belong
  // to.
  setSmsSender(sendThroughGateway);
  return true;
}();

}  // namespace

QString smsGatewayHost() {
  QSettings settings(workstationSettingsPath(), QSettings::IniFormat);
  return settings.value(kHostSetting).toString().trimmed();
}

void setSmsGatewayHost(const QString& host) {
  QSettings settings(workstationSettingsPath(), QSettings::IniFormat);
  settings.setValue(kHostSetting, host.trimmed());
}

QString smsGatewayScheme() {
  QSettings settings(workstationSettingsPath(), QSettings::IniFormat);
  return settings.value(kSchemeSetting).toString().trimmed().toLower() == kHttps ? kHttps : kHttp;
}

void setSmsGatewayScheme(const QString& scheme) {
  QSettings settings(workstationSettingsPath(), QSettings::IniFormat);
  settings.setValue(kSchemeSetting, scheme == kHttps ? kHttps : kHttp);
}

bool isValidSmsGatewayHost(const QString& host) {
  // Each label starts with a letter or digit and takes up to 62 more characters, hyphens included.
  // Group 1 holds the port's digits without the colon.
  static const QRegularExpression pattern(
      u"^[A-Za-z0-9](?:[A-Za-z0-9-]{0,62})(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,62}))*(?::([0-9]{1,5}))?$"_s);
  const QRegularExpressionMatch match = pattern.match(host);
  if (!match.hasMatch()) return false;
  // Five digits can exceed a port number, so the range is checked here: 65535 passes, 0 and 65536
  // are refused, and a missing port is accepted.
  return match.captured(1).isEmpty() || (match.captured(1).toInt() > 0 && match.captured(1).toInt() < 65536);
}

QString smsGatewayUrl(const QString& scheme, const QString& host) {
  if (!isValidSmsGatewayHost(host) || (scheme != kHttp && scheme != kHttps)) return {};
  // A valid host holds a colon only before its port, so looking for one is enough: "gate" becomes
  // "gate:8500", while "gate:90" stays as it is.
  return scheme + u"://"_s + host + (host.contains(u':') ? QString() : u":8500"_s) + u"/shortMessage?"_s;
}

QByteArray formEncoded(const QString& value) {
  static const char hex[] = "0123456789ABCDEF";
  QByteArray out;
  for (const char ch : value.toUtf8()) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and index
    // outside the hex table. Byte 0xE4 gives 14 and 4, written "%E4".
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
        c == '.' || c == '_') {
      out += char(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
  return out;
}

QByteArray smsRequestBody(const QString& user, const QString& password, const QString& mobile, const QString& text) {
  const QList<QPair<QString, QString>> fields{{u"username"_s, user}, {u"passwd"_s, password},      {u"phone"_s, mobile},
                                              {u"msg"_s, text},      {u"needstatus"_s, u"true"_s}, {u"port"_s, {}},
                                              {u"sendtime"_s, {}}};
  QByteArrayList parts;
  // Names and values are encoded before they are joined, so an "&" or "=" in the text can't start
  // another field: "a&b" travels as "a%26b".
  for (const auto& [name, value] : fields) parts << formEncoded(name) + '=' + formEncoded(value);
  return parts.join('&');
}

SmsOutcome sendThroughGateway(const QString& text, const QString& mobile) {
  SmsOutcome outcome;
  qnet::HttpPost request;
  const QString scheme = smsGatewayScheme();
  request.url = smsGatewayUrl(scheme, smsGatewayHost());
  // Follows the same scheme value the URL was built from, so plain http is permitted only when it
  // is the scheme in use.
  request.allowPlainHttp = scheme == kHttp;
  if (request.url.isEmpty()) {
    outcome.kind = SmsOutcome::Failed;
    outcome.error = u"没有设置短信网关地址"_s;
    return outcome;
  }
  request.body = smsRequestBody(smsUser, smsPwd, mobile, text);
  request.contentType = "application/x-www-form-urlencoded";
  request.headers = {"Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"};
  request.connectTimeoutMs = timeouts().connectMs;
  request.readTimeoutMs = timeouts().readMs;
  const qnet::HttpAnswer answer = qnet::post(request);
  outcome.kind = answer.ok ? SmsOutcome::Sent : SmsOutcome::Failed;
  outcome.error = answer.error;
  return outcome;
}

void setSmsGatewayTimeouts(const SmsGatewayTimeouts& t) { timeouts() = t; }

}  // namespace members
