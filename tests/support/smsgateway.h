#pragma once
// A loopback text-message gateway for tests: a plain HTTP server on 127.0.0.1, as the
// gateway speaks, or an HTTPS one with the test authority's certificate (the one of the
// payment gateway), which the client is told to trust while it runs. It records each POST
// (path with its query, content type, Accept header and the form fields in their order,
// decoded) and answers with the next step of its script (a status, or no answer at all), 200
// when the script is used up. Its own thread serves it, so the client may block.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>
#include <memory>
#include <utility>

class SmsGatewayServer;
class TrustedTestAuthority;

class SmsGateway {
 public:
  struct Request {
    QByteArray target;  // path and query as sent
    QByteArray contentType;
    QByteArray accept;
    QByteArray body;                            // as sent
    QList<std::pair<QString, QString>> fields;  // decoded, in their order
    QString field(const QString& name) const;
  };

  enum class Transport { PlainHttp, Tls };
  explicit SmsGateway(Transport transport = Transport::PlainHttp);
  ~SmsGateway();
  SmsGateway(const SmsGateway&) = delete;
  SmsGateway& operator=(const SmsGateway&) = delete;

  // "127.0.0.1:port", as the gateway host setting names it.
  QString host() const;
  // "http" or "https", as the gateway scheme setting names it.
  QString scheme() const;
  // A host on 127.0.0.1 where nothing listens.
  static QString refusedHost();

  // The HTTP status of the next answer.
  SmsGateway& answer(int status);
  // The next request is taken and never answered (the connection stays open until the
  // gateway goes).
  SmsGateway& hold();
  QList<Request> requests() const;

 private:
  Transport transport_;
  QThread thread_;
  SmsGatewayServer* server_;
  std::unique_ptr<TrustedTestAuthority> authority_;
};
