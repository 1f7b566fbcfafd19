#pragma once
// HTTPS POST of one body to one address, with time-outs, and failures as values. The peer's
// certificate is verified against the system's authorities and its name against the
// address's host; only https addresses are reached, no redirect is followed, and loopback
// addresses never go through a proxy.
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
  // How long the answer may take once connected.
  int readTimeoutMs = 90000;
};

struct HttpAnswer {
  bool ok = false;  // the exchange went through and the status is 2xx
  int status = 0;   // the HTTP status, 0 when none came
  QByteArray body;
  // Why it failed: the system's words ("无法连接服务器", "服务器应答超时", "服务器证书未通过验证"
  // …) with the transport's own in brackets, or "HTTP " and the status; empty when ok.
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
