#pragma once
// A loopback text-message gateway for tests: an HTTPS server on 127.0.0.1 with the test
// authority's certificate (the one of the payment gateway), which the client is told to trust
// while it runs. It records each POST (path with its query, content type, Accept header and
// the form fields in their order, decoded) and answers with the next status of its script,
// 200 when the script is used up. Its own thread serves it, so the client may block.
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

  SmsGateway();
  ~SmsGateway();
  SmsGateway(const SmsGateway&) = delete;
  SmsGateway& operator=(const SmsGateway&) = delete;

  // "127.0.0.1:port", as the gateway host setting names it.
  QString host() const;
  // A host on 127.0.0.1 where nothing listens.
  static QString refusedHost();

  // The HTTP status of the next answer.
  SmsGateway& answer(int status);
  QList<Request> requests() const;

 private:
  QThread thread_;
  SmsGatewayServer* server_;
  std::unique_ptr<TrustedTestAuthority> authority_;
};
