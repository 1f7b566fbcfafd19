#pragma once
// A loopback mobile-payment gateway for tests: an HTTPS server on 127.0.0.1 with a test
// authority's certificate, which it tells the client to trust while it runs. It takes each
// POST, checks its content type and UTF-8 signature bytes, records the request's fields in
// their order and whether their signature holds under the test key, and answers with the
// next step of its script (a step left over fails nothing: the test checks requests()).
// Its own thread serves it, so the client may block the test's thread while it waits.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <functional>
#include <memory>
#include <utility>

class PayGatewayServer;
class TrustedTestAuthority;

class PayGateway {
 public:
  using Fields = QList<std::pair<QString, QString>>;

  static inline const QString kKey = QStringLiteral("testkey0123456789");

  struct Request {
    QByteArray contentType;
    bool startsWithBom = false;
    Fields fields;  // in the body's order
    QString sign;
    bool signatureValid = false;
    QString field(const QString& name) const;
    QStringList names() const;
  };

  // What the gateway answers one request with.
  struct Reply {
    int httpStatus = 200;
    Fields fields;              // the answer's elements, signed with the key...
    bool badSignature = false;  // ...unless its sign is made to fail
    QByteArray rawBody;         // sent as it is in place of the fields when not empty
    bool held = false;          // no answer until the gateway is released or destroyed
  };
  using Step = std::function<Reply(const Request&)>;

  // Listens on 127.0.0.1 with the certificate for 127.0.0.1 (or the one for gateway.invalid
  // alone), and makes the client trust the test authority; `trustAuthority` false leaves the
  // client trusting the system's authorities only.
  enum class Certificate { Loopback, OtherName };
  explicit PayGateway(Certificate certificate = Certificate::Loopback, bool trustAuthority = true);
  ~PayGateway();
  PayGateway(const PayGateway&) = delete;
  PayGateway& operator=(const PayGateway&) = delete;

  QString url() const;
  // An address on 127.0.0.1 where nothing listens.
  static QString refusedUrl();

  PayGateway& then(Step step);
  // Answers the held requests now.
  void release();
  QList<Request> requests() const;

  // The script's answers. The pay answers echo the request's order number and fee.
  static Step paySuccess();
  static Step statusFailed();
  // status 0, result_code 1 with need_query Y or N.
  static Step payFailed(bool needQuery);
  static Step queryState(const QString& tradeState);
  static Step badSignature();
  static Step malformedXml();
  static Step missingStatus();
  static Step http500();
  static Step held();

  // The signature rule, written apart from the client's.
  static QString signatureOf(const Fields& fields);

 private:
  QThread thread_;
  PayGatewayServer* server_;
  std::unique_ptr<TrustedTestAuthority> authority_;
};
