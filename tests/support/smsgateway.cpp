/*
 * Runs a loopback HTTP or HTTPS server that records each request it receives and answers with
 * scripted statuses. The server lives on a thread of its own, so a test may block in a request
 * while it is being answered. The test's thread adds answers and reads requests, the server's
 * thread takes answers and appends requests, and one mutex guards both lists. Answers are used in
 * the order they were added; once they run out, every request gets 200.
 */
#include "tests/support/smsgateway.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QUrl>

#include "platform/net/httppost.h"
#include "tests/support/loopbackhttps.h"
#include "tests/support/paygatewaycerts.h"

using namespace Qt::StringLiterals;

namespace {

// A form-encoded body's fields, "+" read as a blank.
QList<std::pair<QString, QString>> formFields(const QByteArray& body) {
  QList<std::pair<QString, QString>> fields;
  for (const QByteArray& part : body.split('&')) {
    // Split at the first "=", so "a=b=c" gives the value "b=c"; a part without one becomes a name
    // with an empty value.
    const qsizetype eq = part.indexOf('=');
    // The plus signs are replaced before the percent decoding, so an encoded "%2B" still comes out
    // as a real plus.
    auto decode = [](QByteArray b) { return QUrl::fromPercentEncoding(b.replace('+', ' ')); };
    fields.append({decode(part.left(eq)), decode(eq < 0 ? QByteArray() : part.mid(eq + 1))});
  }
  return fields;
}

// A step of the script that takes the request and answers nothing.
constexpr int kHold = -1;

}  // namespace

// The listening side of the gateway. Both transports end in take(), so recording and scripting are
// the same with or without TLS.
class SmsGatewayServer : public QTcpServer {
 public:
  explicit SmsGatewayServer(bool tls)
      : tls_(tls),
        certificate_(QByteArray(paygatewaycerts::kLocalCertificate)),
        key_(QByteArray(paygatewaycerts::kLocalKey), QSsl::Ec) {}

  void addAnswer(int status) {
    QMutexLocker lock(&mutex_);
    script_.append(status);
  }
  QList<SmsGateway::Request> requests() const {
    QMutexLocker lock(&mutex_);
    return requests_;
  }

 protected:
  void incomingConnection(qintptr descriptor) override {
    if (tls_)
      acceptTlsRequest(*this, descriptor, certificate_, key_,
                       [this](QSslSocket* socket, const LoopbackRequest& received) { take(socket, received); });
    else
      acceptPlainRequest(*this, descriptor,
                         [this](QTcpSocket* socket, const LoopbackRequest& received) { take(socket, received); });
  }

 private:
  void take(QTcpSocket* socket, const LoopbackRequest& received) {
    SmsGateway::Request request;
    request.target = received.target;
    request.contentType = received.header("content-type");
    request.accept = received.header("accept");
    request.body = received.body;
    request.fields = formFields(received.body);
    int status = 200;
    {
      // The lock covers only the two lists and is released before the answer is written. The
      // request is recorded first, so a client that has its answer can already find its request in
      // requests().
      QMutexLocker lock(&mutex_);
      requests_.append(request);
      if (!script_.isEmpty()) status = script_.takeFirst();
    }
    // The request is on record but the socket gets no reply, which leaves the client waiting as
    // with a gateway that hangs.
    if (status == kHold) return;
    // Status 200 carries the body "0", any other status "error".
    writeHttpAnswer(socket, status, "text/html", status == 200 ? "0" : "error");
  }

  bool tls_;
  QSslCertificate certificate_;
  QSslKey key_;
  mutable QMutex mutex_;
  QList<int> script_;
  QList<SmsGateway::Request> requests_;
};

// The first field of that name wins; a missing one reads as an empty string, the same as a field
// sent empty.
QString SmsGateway::Request::field(const QString& name) const {
  for (const auto& [n, v] : fields)
    if (n == name) return v;
  return {};
}

SmsGateway::SmsGateway(Transport transport) : transport_(transport) {
  server_ = new SmsGatewayServer(transport == Transport::Tls);
  // Moved before it listens, so that its socket is created and its connections arrive on that
  // thread.
  server_->moveToThread(&thread_);
  thread_.start();
  // Blocks until the server listens, so host() has the port as soon as the constructor returns.
  // Port 0 lets the system pick a free one, so gateways running side by side do not collide.
  QMetaObject::invokeMethod(
      server_, [this] { server_->listen(QHostAddress::LocalHost, 0); }, Qt::BlockingQueuedConnection);
  if (transport == Transport::Tls) authority_ = std::make_unique<TrustedTestAuthority>();
}

SmsGateway::~SmsGateway() {
  // The server is deleted on the thread it lives on, while that thread's event loop still runs;
  // after quit() the blocking call would never be served.
  QMetaObject::invokeMethod(
      server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
  authority_.reset();
}

QString SmsGateway::host() const { return u"127.0.0.1:%1"_s.arg(server_->serverPort()); }

QString SmsGateway::scheme() const { return transport_ == Transport::Tls ? u"https"_s : u"http"_s; }

// An address where nothing listens, for the case of a refused connection.
QString SmsGateway::refusedHost() { return u"127.0.0.1:%1"_s.arg(unusedLoopbackPort()); }

SmsGateway& SmsGateway::answer(int status) {
  server_->addAnswer(status);
  return *this;
}

SmsGateway& SmsGateway::hold() {
  server_->addAnswer(kHold);
  return *this;
}

QList<SmsGateway::Request> SmsGateway::requests() const { return server_->requests(); }
