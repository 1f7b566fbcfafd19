/*
 * Takes one HTTP request from a loopback connection and passes it to a gateway's callback. Both
 * accept functions wrap the descriptor in a socket owned by the server and leave the reading to
 * answerWhenWhole(), which tries readLoopbackRequest() on all bytes so far at each arrival. The
 * callback may reply with writeHttpAnswer(), whose disconnect also leads to the socket's deletion.
 */
#include "tests/support/loopbackhttps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <memory>

#include "platform/net/httppost.h"
#include "tests/support/paygatewaycerts.h"

using namespace Qt::StringLiterals;

std::optional<LoopbackRequest> readLoopbackRequest(const QByteArray& received) {
  const qsizetype headerEnd = received.indexOf("\r\n\r\n");
  if (headerEnd < 0) return std::nullopt;
  LoopbackRequest request;
  const QList<QByteArray> lines = received.left(headerEnd).split('\n');
  // The second word of the request line: "POST /pay?x=1 HTTP/1.1" gives "/pay?x=1". value() gives
  // an empty target for a malformed line.
  request.target = lines.value(0).split(' ').value(1);
  for (const QByteArray& line : lines) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) continue;
    // Splitting at '\n' leaves a '\r' at the end of a line, which trimmed() removes.
    request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
  }
  const qsizetype length = request.header("content-length").toLongLong();
  const QByteArray body = received.mid(headerEnd + 4);
  // With a length of 5 and only "abc" in, the request is not whole and the caller tries again when
  // more arrives. Without the header the length is 0 and the body stays empty.
  if (body.size() < length) return std::nullopt;
  request.body = body.left(length);
  return request;
}

namespace {

// Collects what the socket receives and hands the request over once it is whole.
template <class Socket>
void answerWhenWhole(Socket* socket, std::function<void(Socket*, const LoopbackRequest&)> answer) {
  // Shared with the handler, so the bytes survive this function and add up over several arrivals.
  auto received = std::make_shared<QByteArray>();
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, received, answer] {
    received->append(socket->readAll());
    // Bytes arriving after the request was handed over must not run the callback a second time.
    if (socket->property("answered").toBool()) return;
    if (const std::optional<LoopbackRequest> request = readLoopbackRequest(*received)) {
      socket->setProperty("answered", true);
      answer(socket, *request);
    }
  });
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

}  // namespace

void acceptTlsRequest(QTcpServer& server, qintptr descriptor, const QSslCertificate& certificate, const QSslKey& key,
                      std::function<void(QSslSocket*, const LoopbackRequest&)> answer) {
  auto* socket = new QSslSocket(&server);
  if (!socket->setSocketDescriptor(descriptor)) return socket->deleteLater();
  socket->setLocalCertificate(certificate);
  socket->setPrivateKey(key);
  socket->setPeerVerifyMode(QSslSocket::VerifyNone);
  answerWhenWhole(socket, std::move(answer));
  // The certificate and key have to be set by now, as the handshake presents them.
  socket->startServerEncryption();
}

void acceptPlainRequest(QTcpServer& server, qintptr descriptor,
                        std::function<void(QTcpSocket*, const LoopbackRequest&)> answer) {
  auto* socket = new QTcpSocket(&server);
  if (!socket->setSocketDescriptor(descriptor)) return socket->deleteLater();
  answerWhenWhole(socket, std::move(answer));
}

void writeHttpAnswer(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body) {
  socket->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
                "\r\nContent-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                "\r\nConnection: close\r\n\r\n" + body);
  // Qt sends what is still waiting to be written before it closes the connection.
  socket->disconnectFromHost();
}

quint16 unusedLoopbackPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  // Read before close(), after which the server no longer reports a port.
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

TrustedTestAuthority::TrustedTestAuthority() {
  // Named after the process and the object: cases run in parallel processes over one
  // temporary folder.
  file_ = QDir::temp().filePath(
      u"quarrow-test-authority-%1-%2.pem"_s.arg(QCoreApplication::applicationPid()).arg(quintptr(this)));
  QFile file(file_);
  if (file.open(QIODevice::WriteOnly)) file.write(paygatewaycerts::kAuthority);
  qnet::setTrustedAuthorities(file_);
}

TrustedTestAuthority::~TrustedTestAuthority() {
  // The client lets go of the path before the file behind it is removed.
  qnet::setTrustedAuthorities({});
  QFile::remove(file_);
}
