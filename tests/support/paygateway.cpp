#include "tests/support/paygateway.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QXmlStreamReader>
#include <algorithm>

#include "platform/net/httppost.h"
#include "tests/support/loopbackhttps.h"
#include "tests/support/paygatewaycerts.h"

using namespace Qt::StringLiterals;

namespace {

PayGateway::Reply signedReply(PayGateway::Fields fields) {
  PayGateway::Reply reply;
  reply.fields = std::move(fields);
  return reply;
}

// "<xml>" + each field as a CDATA element + "</xml>".
QByteArray answerBody(const PayGateway::Fields& fields) {
  QString xml = u"<xml>"_s;
  for (const auto& [name, value] : fields) xml += u'<' + name + u"><![CDATA["_s + value + u"]]></"_s + name + u'>';
  return (xml + u"</xml>"_s).toUtf8();
}

PayGateway::Request parseRequest(const QByteArray& contentType, const QByteArray& body) {
  PayGateway::Request request;
  request.contentType = contentType;
  request.startsWithBom = body.startsWith("\xEF\xBB\xBF");
  QXmlStreamReader xml(request.startsWithBom ? body.mid(3) : body);
  if (xml.readNextStartElement() && xml.name() == u"xml"_s) {
    while (xml.readNextStartElement()) {
      const QString name = xml.name().toString();
      const QString value = xml.readElementText();
      if (name == u"sign"_s)
        request.sign = value;
      else
        request.fields.append({name, value});
    }
  }
  request.signatureValid = !xml.hasError() && !request.sign.isEmpty() &&
                           request.sign == PayGateway::signatureOf(request.fields);
  return request;
}

}  // namespace

// Serves the gateway on its own thread: one TLS connection per request.
class PayGatewayServer : public QTcpServer {
 public:
  PayGatewayServer(const char* certificate, const char* key)
      : certificate_(QByteArray(certificate)), key_(QByteArray(key), QSsl::Ec) {}

  void addStep(PayGateway::Step step) {
    QMutexLocker lock(&mutex_);
    script_.append(std::move(step));
  }
  QList<PayGateway::Request> requests() const {
    QMutexLocker lock(&mutex_);
    return requests_;
  }
  // On the server's thread.
  void releaseHeld() {
    const QList<std::pair<QPointer<QSslSocket>, PayGateway::Reply>> held = std::exchange(held_, {});
    for (auto [socket, reply] : held)
      if (socket) send(socket, reply);
  }

 protected:
  void incomingConnection(qintptr descriptor) override {
    acceptTlsRequest(*this, descriptor, certificate_, key_,
                     [this](QSslSocket* socket, const LoopbackRequest& received) { take(socket, received); });
  }

 private:
  void take(QSslSocket* socket, const LoopbackRequest& received) {
    const QByteArray contentType = received.header("content-type");
    const PayGateway::Request request = parseRequest(contentType, received.body);
    PayGateway::Step step;
    {
      QMutexLocker lock(&mutex_);
      requests_.append(request);
      if (!script_.isEmpty()) step = script_.takeFirst();
    }
    PayGateway::Reply reply;
    if (contentType.toLower().replace(' ', "") != "text/xml;charset=utf-8") {
      reply.httpStatus = 415;
    } else if (!request.startsWithBom || !request.signatureValid) {
      reply = signedReply({{u"status"_s, u"400"_s}, {u"message"_s, u"签名错误"_s}});
    } else if (step) {
      reply = step(request);
    } else {
      reply.httpStatus = 503;
    }
    if (reply.held)
      held_.append({socket, reply});
    else
      send(socket, reply);
  }

  void send(QSslSocket* socket, const PayGateway::Reply& reply) {
    QByteArray body = reply.rawBody;
    if (body.isEmpty() && reply.httpStatus == 200) {
      PayGateway::Fields fields = reply.fields;
      QString sign = PayGateway::signatureOf(fields);
      if (reply.badSignature) sign = QString(sign).replace(0, 1, sign.startsWith(u'0') ? u"1"_s : u"0"_s);
      fields.append({u"sign"_s, sign});
      body = answerBody(fields);
    }
    writeHttpAnswer(socket, reply.httpStatus, "text/xml; charset=UTF-8", body);
  }

  QSslCertificate certificate_;
  QSslKey key_;
  mutable QMutex mutex_;
  QList<PayGateway::Step> script_;
  QList<PayGateway::Request> requests_;
  QList<std::pair<QPointer<QSslSocket>, PayGateway::Reply>> held_;
};

QString PayGateway::Request::field(const QString& name) const {
  for (const auto& [n, v] : fields)
    if (n == name) return v;
  return {};
}

QStringList PayGateway::Request::names() const {
  QStringList list;
  for (const auto& f : fields) list.append(f.first);
  return list;
}

PayGateway::PayGateway(Certificate certificate, bool trustAuthority) {
  const bool loopback = certificate == Certificate::Loopback;
  server_ = new PayGatewayServer(loopback ? paygatewaycerts::kLocalCertificate : paygatewaycerts::kOtherCertificate,
                                 loopback ? paygatewaycerts::kLocalKey : paygatewaycerts::kOtherKey);
  server_->moveToThread(&thread_);
  thread_.start();
  QMetaObject::invokeMethod(
      server_, [this] { server_->listen(QHostAddress::LocalHost, 0); }, Qt::BlockingQueuedConnection);
  if (trustAuthority) authority_ = std::make_unique<TrustedTestAuthority>();
}

PayGateway::~PayGateway() {
  QMetaObject::invokeMethod(
      server_,
      [this] {
        server_->releaseHeld();
        delete server_;
      },
      Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
  authority_.reset();
}

QString PayGateway::url() const { return u"https://127.0.0.1:%1/pay/gateway"_s.arg(server_->serverPort()); }

QString PayGateway::refusedUrl() { return u"https://127.0.0.1:%1/pay/gateway"_s.arg(unusedLoopbackPort()); }

PayGateway& PayGateway::then(Step step) {
  server_->addStep(std::move(step));
  return *this;
}

void PayGateway::release() {
  QMetaObject::invokeMethod(
      server_, [this] { server_->releaseHeld(); }, Qt::BlockingQueuedConnection);
}

QList<PayGateway::Request> PayGateway::requests() const { return server_->requests(); }

QString PayGateway::signatureOf(const Fields& fields) {
  Fields sorted;
  for (const auto& f : fields)
    if (f.first != u"sign"_s && !f.second.isEmpty()) sorted.append(f);
  std::sort(sorted.begin(), sorted.end());
  QString text;
  for (const auto& [name, value] : sorted) text += name + u'=' + value + u'&';
  text += u"key="_s + kKey;
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

PayGateway::Step PayGateway::paySuccess() {
  return [](const Request& r) {
    return signedReply({{u"status"_s, u"0"_s},
                        {u"result_code"_s, u"0"_s},
                        {u"mch_id"_s, r.field(u"mch_id"_s)},
                        {u"nonce_str"_s, u"gatewaynonce0000000000000000000a"_s},
                        {u"out_trade_no"_s, r.field(u"out_trade_no"_s)},
                        {u"total_fee"_s, r.field(u"total_fee"_s)},
                        {u"trade_type"_s, u"pay.weixin.micropay"_s},
                        {u"transaction_id"_s, u"7551000001202503041234567890"_s},
                        {u"out_transaction_id"_s, u"4200000001202503041234567890"_s},
                        {u"time_end"_s, u"20250304101530"_s}});
  };
}

PayGateway::Step PayGateway::statusFailed() {
  return [](const Request&) { return signedReply({{u"status"_s, u"500"_s}, {u"message"_s, u"系统错误"_s}}); };
}

PayGateway::Step PayGateway::payFailed(bool needQuery) {
  return [needQuery](const Request& r) {
    return signedReply({{u"status"_s, u"0"_s},
                        {u"result_code"_s, u"1"_s},
                        {u"need_query"_s, needQuery ? u"Y"_s : u"N"_s},
                        {u"err_code"_s, needQuery ? u"USERPAYING"_s : u"AUTHCODEEXPIRE"_s},
                        {u"err_msg"_s, needQuery ? u"需要用户输入支付密码"_s : u"授权码已过期"_s},
                        {u"out_trade_no"_s, r.field(u"out_trade_no"_s)},
                        {u"trade_type"_s, u"pay.weixin.micropay"_s}});
  };
}

PayGateway::Step PayGateway::queryState(const QString& tradeState) {
  return [tradeState](const Request& r) {
    return signedReply({{u"status"_s, u"0"_s},
                        {u"result_code"_s, u"0"_s},
                        {u"trade_state"_s, tradeState},
                        {u"out_trade_no"_s, r.field(u"out_trade_no"_s)},
                        {u"total_fee"_s, u"1250"_s}});
  };
}

PayGateway::Step PayGateway::badSignature() {
  return [](const Request& r) {
    Reply reply = paySuccess()(r);
    reply.badSignature = true;
    return reply;
  };
}

PayGateway::Step PayGateway::malformedXml() {
  return [](const Request&) {
    Reply reply;
    reply.rawBody = "<xml><status><![CDATA[0]]></status><result_code>0</xml>";
    return reply;
  };
}

PayGateway::Step PayGateway::missingStatus() {
  return [](const Request& r) {
    return signedReply({{u"result_code"_s, u"0"_s}, {u"out_trade_no"_s, r.field(u"out_trade_no"_s)}});
  };
}

PayGateway::Step PayGateway::http500() {
  return [](const Request&) {
    Reply reply;
    reply.httpStatus = 500;
    reply.rawBody = "internal error";
    return reply;
  };
}

PayGateway::Step PayGateway::held() {
  return [](const Request& r) {
    Reply reply = paySuccess()(r);
    reply.held = true;
    return reply;
  };
}
