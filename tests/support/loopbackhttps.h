#pragma once
// The parts the loopback gateways of the tests share: a connection taken over TLS (or in
// plain HTTP, for a gateway that speaks nothing else), one HTTP request read from it once its
// headers and body are in, and the answer written back before the connection is closed.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

class QSslCertificate;
class QSslKey;
class QSslSocket;
class QTcpServer;
class QTcpSocket;

struct LoopbackRequest {
  QByteArray target;                     // path and query as sent
  QMap<QByteArray, QByteArray> headers;  // names in lower case
  QByteArray body;
  QByteArray header(const QByteArray& name) const { return headers.value(name); }
};

// The request, once the headers and the whole body are in.
std::optional<LoopbackRequest> readLoopbackRequest(const QByteArray& received);

// Takes the connection on TLS with the certificate and key; `answer` runs once, when a whole
// request is in.
void acceptTlsRequest(QTcpServer& server, qintptr descriptor, const QSslCertificate& certificate, const QSslKey& key,
                      std::function<void(QSslSocket*, const LoopbackRequest&)> answer);

// Takes the connection in plain HTTP; `answer` runs once, when a whole request is in.
void acceptPlainRequest(QTcpServer& server, qintptr descriptor,
                        std::function<void(QTcpSocket*, const LoopbackRequest&)> answer);

// "HTTP/1.1 <status>" with the body, then the connection closed.
void writeHttpAnswer(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body);

// A port on 127.0.0.1 where nothing listens.
quint16 unusedLoopbackPort();

// While it lives, the client trusts the test authority whose certificates the loopback
// gateways carry (written to a file of its own in the temporary folder).
class TrustedTestAuthority {
 public:
  TrustedTestAuthority();
  ~TrustedTestAuthority();
  TrustedTestAuthority(const TrustedTestAuthority&) = delete;
  TrustedTestAuthority& operator=(const TrustedTestAuthority&) = delete;

 private:
  QString file_;
};
