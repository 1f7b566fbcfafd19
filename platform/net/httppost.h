#pragma once
// HTTPS POST of one body to one address, with time-outs, and failures as values. The peer's
// certificate is verified against the system's authorities and its name against the
// address's host; only https addresses are reached unless the caller allows plain http for
// a server that speaks nothing else, no redirect is followed, and loopback addresses never go
// through a proxy. Nothing of a request is logged.
#include <QByteArray>
#include <QList>
#include <QString>

namespace qnet {

struct HttpPost {
  QString url;
  QByteArray body;
  QByteArray contentType;
  // Further header lines ("Accept: text/html"), sent as they stand.
  QList<QByteArray> headers;
  int connectTimeoutMs = 90000;
  // How long the answer may take once connected: the whole request is given up after
  // connectTimeoutMs + readTimeoutMs.
  int readTimeoutMs = 90000;
  // An http address is reached too (in clear, so only for a server that offers nothing else);
  // https addresses are verified all the same.
  bool allowPlainHttp = false;
};

struct HttpAnswer {
  bool ok = false;  // the exchange went through and the status is 2xx
  int status = 0;   // the HTTP status, 0 when none came
  QByteArray body;
  // Why it failed: the system's words ("无法连接服务器", "服务器应答超时", "服务器证书未通过验证"
  // …) with the transport's own in brackets, or "HTTP " and the status; empty when ok. It
  // never holds the request's body.
  QString error;
};

// Sends the request and waits for its answer on the calling thread; safe on any thread.
HttpAnswer post(const HttpPost& request);

// Sends the request on a worker thread while the calling thread's event loop keeps running
// (windows keep painting, timers and sockets keep working); returns when the answer is in.
// What the user may do meanwhile is the caller's to restrict.
HttpAnswer postWhileEventsRun(const HttpPost& request);

// The certificate authorities (a PEM file) trusted in place of the system's; empty restores
// the system's. For tests, whose loopback servers carry certificates of a test authority.
void setTrustedAuthorities(const QString& pemFile);

}  // namespace qnet
