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
#include <memory>

#include "platform/net/httppost.h"
#include "tests/support/paygatewaycerts.h"

using namespace Qt::StringLiterals;

namespace {

// A form-encoded body's fields, "+" read as a blank.
QList<std::pair<QString, QString>> formFields(const QByteArray& body) {
  QList<std::pair<QString, QString>> fields;
  for (const QByteArray& part : body.split('&')) {
    const qsizetype eq = part.indexOf('=');
    auto decode = [](QByteArray b) { return QUrl::fromPercentEncoding(b.replace('+', ' ')); };
    fields.append({decode(part.left(eq)), decode(eq < 0 ? QByteArray() : part.mid(eq + 1))});
  }
  return fields;
}

}  // namespace

class SmsGatewayServer : public QTcpServer {
 public:
  SmsGatewayServer()
      : certificate_(QByteArray(paygatewaycerts::kLocalCertificate)),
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
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) return socket->deleteLater();
    socket->setLocalCertificate(certificate_);
    socket->setPrivateKey(key_);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::readyRead, socket, [this, socket, received] {
      received->append(socket->readAll());
      if (!socket->property("answered").toBool() && take(socket, *received)) socket->setProperty("answered", true);
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    socket->startServerEncryption();
  }

 private:
  bool take(QSslSocket* socket, const QByteArray& received) {
    const qsizetype headerEnd = received.indexOf("\r\n\r\n");
    if (headerEnd < 0) return false;
    const QList<QByteArray> lines = received.left(headerEnd).split('\n');
    SmsGateway::Request request;
    request.target = lines.value(0).split(' ').value(1);
    qsizetype length = 0;
    for (const QByteArray& line : lines) {
      const qsizetype colon = line.indexOf(':');
      if (colon < 0) continue;
      const QByteArray name = line.left(colon).trimmed().toLower();
      const QByteArray value = line.mid(colon + 1).trimmed();
      if (name == "content-type") request.contentType = value;
      if (name == "accept") request.accept = value;
      if (name == "content-length") length = value.toLongLong();
    }
    const QByteArray body = received.mid(headerEnd + 4);
    if (body.size() < length) return false;
    request.body = body.left(length);
    request.fields = formFields(request.body);
    int status = 200;
    {
      QMutexLocker lock(&mutex_);
      requests_.append(request);
      if (!script_.isEmpty()) status = script_.takeFirst();
    }
    const QByteArray answer = status == 200 ? "0" : "error";
    socket->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
                  "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(answer.size()) +
                  "\r\nConnection: close\r\n\r\n" + answer);
    socket->disconnectFromHost();
    return true;
  }

  QSslCertificate certificate_;
  QSslKey key_;
  mutable QMutex mutex_;
  QList<int> script_;
  QList<SmsGateway::Request> requests_;
};

QString SmsGateway::Request::field(const QString& name) const {
  for (const auto& [n, v] : fields)
    if (n == name) return v;
  return {};
}

SmsGateway::SmsGateway() {
  server_ = new SmsGatewayServer;
  server_->moveToThread(&thread_);
  thread_.start();
  QMetaObject::invokeMethod(
      server_, [this] { server_->listen(QHostAddress::LocalHost, 0); }, Qt::BlockingQueuedConnection);
  authorityFile_ = QDir::temp().filePath(
      u"quarrow-smsgateway-%1-%2.pem"_s.arg(QCoreApplication::applicationPid()).arg(quintptr(this)));
  QFile file(authorityFile_);
  if (file.open(QIODevice::WriteOnly)) file.write(paygatewaycerts::kAuthority);
  qnet::setTrustedAuthorities(authorityFile_);
}

SmsGateway::~SmsGateway() {
  QMetaObject::invokeMethod(server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
  qnet::setTrustedAuthorities({});
  QFile::remove(authorityFile_);
}

QString SmsGateway::host() const { return u"127.0.0.1:%1"_s.arg(server_->serverPort()); }

QString SmsGateway::refusedHost() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return u"127.0.0.1:%1"_s.arg(port);
}

SmsGateway& SmsGateway::answer(int status) {
  server_->addAnswer(status);
  return *this;
}

QList<SmsGateway::Request> SmsGateway::requests() const { return server_->requests(); }
