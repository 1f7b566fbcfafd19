// HTTPS POST: the loopback gateway's certificate is taken only when its authority is trusted
// and its name is the address's host; other addresses are refused before anything is sent.
#include <gtest/gtest.h>

#include "platform/net/httppost.h"
#include "tests/support/paygateway.h"

using namespace Qt::StringLiterals;

namespace {

qnet::HttpPost netPostTo(const QString& url) {
  qnet::HttpPost request;
  request.url = url;
  request.body = "\xEF\xBB\xBF<xml> </xml>";
  request.contentType = "text/xml; charset=UTF-8";
  request.connectTimeoutMs = 10000;
  request.readTimeoutMs = 10000;
  return request;
}

TEST(NetHttpPost, ATrustedGatewayWithItsOwnNameAnswers) {
  PayGateway gateway;
  const qnet::HttpAnswer answer = qnet::post(netPostTo(gateway.url()));
  EXPECT_TRUE(answer.ok) << answer.error.toStdString();
  EXPECT_EQ(answer.status, 200);
  EXPECT_TRUE(answer.body.contains("签名错误")) << answer.body.constData();  // an unsigned request
  EXPECT_EQ(gateway.requests().size(), 1);
}

TEST(NetHttpPost, APeerThatCannotBeVerifiedIsNeverSentTheBody) {
  const struct {
    const char* name;
    PayGateway::Certificate certificate;
    bool trusted;
  } cases[] = {{"authority not trusted", PayGateway::Certificate::Loopback, false},
               {"certificate of another name", PayGateway::Certificate::OtherName, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PayGateway gateway(c.certificate, c.trusted);
    const qnet::HttpAnswer answer = qnet::post(netPostTo(gateway.url()));
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.status, 0);
    EXPECT_TRUE(answer.error.startsWith(u"服务器证书未通过验证（"_s)) << answer.error.toStdString();
    EXPECT_TRUE(gateway.requests().isEmpty());
  }
}

TEST(NetHttpPost, OnlyHttpsAddressesAreReached) {
  for (const char* url : {"http://127.0.0.1:1/", "ftp://127.0.0.1/", "file:///etc/passwd", "", "https://"}) {
    const qnet::HttpAnswer answer = qnet::post(netPostTo(QString::fromLatin1(url)));
    EXPECT_FALSE(answer.ok) << url;
    EXPECT_EQ(answer.error, u"不是有效的https地址"_s) << url;
  }
}

TEST(NetHttpPost, ARefusedConnectionAndAnErrorStatusAreFailures) {
  const qnet::HttpAnswer refused = qnet::post(netPostTo(PayGateway::refusedUrl()));
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.error.startsWith(u"无法连接服务器（"_s)) << refused.error.toStdString();

  PayGateway gateway;
  gateway.then(PayGateway::http500());
  // A signed request, so that the gateway's script answers it.
  const QString sign = PayGateway::signatureOf({{u"a"_s, u"1"_s}});
  qnet::HttpPost request = netPostTo(gateway.url());
  request.body = "\xEF\xBB\xBF<xml> <a><![CDATA[1]]></a><sign><![CDATA[" + sign.toLatin1() + "]]></sign></xml>";
  const qnet::HttpAnswer error = qnet::post(request);
  EXPECT_FALSE(error.ok);
  EXPECT_EQ(error.status, 500);
  EXPECT_EQ(error.error, u"HTTP 500"_s);
}

}  // namespace
