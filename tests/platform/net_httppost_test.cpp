// HTTPS POST: the loopback gateway's certificate is taken only when its authority is trusted
// and its name is the address's host; other addresses are refused before anything is sent,
// plain http but where the caller allows it; a server that never answers is given up.
#include <gtest/gtest.h>

#include "platform/net/httppost.h"
#include "tests/support/paygateway.h"
#include "tests/support/smsgateway.h"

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

// Plain http is reached only when the caller allows it; other schemes stay refused, and an
// https address is still verified.
TEST(NetHttpPost, PlainHttpIsReachedOnlyWhenTheCallerAllowsIt) {
  SmsGateway plain;
  const QString url = u"http://"_s + plain.host() + u"/shortMessage?"_s;
  qnet::HttpPost request = netPostTo(url);
  request.contentType = "application/x-www-form-urlencoded";
  request.body = "username=shop&passwd=pw";
  const qnet::HttpAnswer refused = qnet::post(request);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, u"不是有效的https地址"_s);
  EXPECT_TRUE(plain.requests().isEmpty());

  request.allowPlainHttp = true;
  const qnet::HttpAnswer answer = qnet::post(request);
  EXPECT_TRUE(answer.ok) << answer.error.toStdString();
  ASSERT_EQ(plain.requests().size(), 1);
  EXPECT_EQ(plain.requests().first().target, "/shortMessage?");
  EXPECT_EQ(plain.requests().first().body, "username=shop&passwd=pw");

  for (const char* other : {"ftp://127.0.0.1/", "file:///etc/passwd", "http://"}) {
    qnet::HttpPost elsewhere = netPostTo(QString::fromLatin1(other));
    elsewhere.allowPlainHttp = true;
    EXPECT_EQ(qnet::post(elsewhere).error, u"不是有效的http或https地址"_s) << other;
  }
  PayGateway untrusted(PayGateway::Certificate::Loopback, false);
  qnet::HttpPost verified = netPostTo(untrusted.url());
  verified.allowPlainHttp = true;
  EXPECT_TRUE(qnet::post(verified).error.startsWith(u"服务器证书未通过验证（"_s));
  EXPECT_TRUE(untrusted.requests().isEmpty());
}

// The whole request is given up once the time-outs have passed, however the server waits.
TEST(NetHttpPost, AServerThatNeverAnswersIsGivenUp) {
  SmsGateway silent;
  silent.hold();
  qnet::HttpPost request = netPostTo(u"http://"_s + silent.host() + u"/"_s);
  request.allowPlainHttp = true;
  request.connectTimeoutMs = 300;
  request.readTimeoutMs = 300;
  const qnet::HttpAnswer answer = qnet::post(request);
  EXPECT_FALSE(answer.ok);
  EXPECT_TRUE(answer.error.startsWith(u"服务器应答超时（"_s)) << answer.error.toStdString();
  EXPECT_FALSE(answer.error.contains(u"xml"_s)) << "nothing of the body";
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
