// The gateway's messages: the signature vectors of a pay and a query request, the body with
// its signature bytes and CDATA fields, fees in fen, the values refused before sending, and
// an answer's signature over all its elements but sign.
#include <gtest/gtest.h>

#include "sales/wxfkgateway.h"
#include "sales/wxfkmessages.h"

using namespace Qt::StringLiterals;

namespace {

// The expected digests below are literals worked out over this key and nonce, so changing either
// one makes the literal comparisons fail.
const QString kWxfkTestKey = u"testkey0123456789"_s;
const QString kWxfkNonce = u"abcdefghijklmnopqrstuvwxyz012345"_s;

// The initialiser is positional: code, merchant, nonce, body, order, fee in fen, address. Just the
// body varies; with its default text the fields hash to the 04E4… digest that several tests
// compare with, so the other six values have to stay as they are.
wxfk::Fields wxfkVectorPay(const QString& body = u"测试店"_s) {
  return wxfk::payFields(
      {u"130000000000000001"_s, u"100000001"_s, kWxfkNonce, body, u"XS25030410001"_s, u"1250"_s, u"127.0.0.1"_s});
}

TEST(WxfkMessages, SignaturesOfThePayAndTheQueryRequest) {
  EXPECT_EQ(wxfk::signature(wxfkVectorPay(), kWxfkTestKey), u"04E40EDFA8905B049074C0FE90821445"_s);
  EXPECT_EQ(wxfk::signature(wxfk::queryFields(u"100000001"_s, kWxfkNonce, u"XS25030410001"_s), kWxfkTestKey),
            u"649574AC79F43DCEB7CAFA72D37EDD19"_s);
  // The order the fields come in does not matter, a sign among them is not signed.
  wxfk::Fields shuffled = wxfkVectorPay();
  // The same literal is expected after the reversal as before it, so the signing has to put the
  // fields into an order of its own.
  std::reverse(shuffled.begin(), shuffled.end());
  shuffled.append({u"sign"_s, u"ANYTHING"_s});
  EXPECT_EQ(wxfk::signature(shuffled, kWxfkTestKey), u"04E40EDFA8905B049074C0FE90821445"_s);
}

TEST(WxfkMessages, ThePayBodyCarriesItsFieldsInOrderAsCdataAfterTheSignatureBytes) {
  const QByteArray body = wxfk::requestBody(wxfkVectorPay(), kWxfkTestKey);
  // An ASSERT, because the comparison after it cuts off three bytes and makes sense only if they
  // are the signature bytes.
  ASSERT_TRUE(body.startsWith("\xEF\xBB\xBF<xml> <auth_code><![CDATA[130000000000000001]]></auth_code>"));
  // The whole text is compared, down to the space after <xml> and the place of sign as the last
  // element, so a change of layout shows even when the signature still fits.
  EXPECT_EQ(QString::fromUtf8(body.mid(3)),
            u"<xml> <auth_code><![CDATA[130000000000000001]]></auth_code><mch_id><![CDATA[100000001]]></mch_id>"
            "<nonce_str><![CDATA[abcdefghijklmnopqrstuvwxyz012345]]></nonce_str><body><![CDATA[测试店]]></body>"
            "<out_trade_no><![CDATA[XS25030410001]]></out_trade_no><total_fee><![CDATA[1250]]></total_fee>"
            "<service><![CDATA[unified.trade.micropay]]></service><mch_create_ip><![CDATA[127.0.0.1]]>"
            "</mch_create_ip><sign><![CDATA[04E40EDFA8905B049074C0FE90821445]]></sign></xml>"_s);
}

TEST(WxfkMessages, AnEmptyCompanyNameLeavesBodyOutOfTheSignatureAndTheRequest) {
  // With a null body payFields leaves the field out altogether, rather than carrying it with an
  // empty value.
  const wxfk::Fields fields = wxfkVectorPay(QString());
  for (const auto& f : fields) EXPECT_NE(f.first, u"body"_s);
  EXPECT_FALSE(wxfk::requestBody(fields, kWxfkTestKey).contains("<body>"));
  wxfk::Fields withEmpty = fields;
  // Here the empty field is put in by hand. The digest must come out the same, so signature()
  // itself skips empty values and does not rely on payFields having dropped them.
  withEmpty.append({u"body"_s, QString()});
  EXPECT_EQ(wxfk::signature(withEmpty, kWxfkTestKey), wxfk::signature(fields, kWxfkTestKey));
}

// A value XML cannot carry is named, and no body is built with it: an empty one is never sent.
TEST(WxfkMessages, AValueXmlCannotCarryIsNamedAndGivesNoBody) {
  EXPECT_EQ(wxfk::fieldXmlCannotCarry(wxfkVectorPay()), QString());
  // A NUL, a low surrogate without its high half and the noncharacter U+FFFE: three different ways
  // to fall outside the characters XML 1.0 allows. Each one is the body's value, so "body" is the
  // name expected back.
  for (const QString& bad : {u"测试"_s + QChar(0), u"店"_s + QChar(0xDC00), QString(QChar(0xFFFE))}) {
    const wxfk::Fields fields = wxfkVectorPay(bad);
    EXPECT_EQ(wxfk::fieldXmlCannotCarry(fields), u"body"_s);
    EXPECT_TRUE(wxfk::requestBody(fields, kWxfkTestKey).isEmpty());
  }
  // An empty array is what requestBody() gives for a refused value. postToGateway() turns it into
  // an error of its own, so a caller that goes straight on still sends nothing.
  const qnet::HttpAnswer none = wxfk::postToGateway({});
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.error, u"请求内容无效，未发送"_s);
}

TEST(WxfkMessages, FeesAreWholeFen) {
  // The amounts are picked for binary rounding. 19.99 × 100 lands just under 1999 as a double, so
  // cutting off the fraction would give 1998; 0.1 + 0.2 is slightly more than 0.3 and still has to
  // give 30.
  const struct {
    double yuan;
    const char* fen;
  } cases[] = {{12.5, "1250"}, {0.01, "1"}, {19.99, "1999"}, {0.1 + 0.2, "30"}, {1234567.89, "123456789"}};
  for (const auto& c : cases) EXPECT_EQ(wxfk::feeText(c.yuan), QString::fromLatin1(c.fen)) << c.yuan;
}

TEST(WxfkMessages, CodesAreDigitsAndOrderNumbersLettersAndDigits) {
  // A payment code passes as an order number too, but not the other way round. The last row holds
  // full-width digits, which Unicode counts as digits: both checks have to accept ASCII characters
  // alone.
  const struct {
    const char* text;
    bool code;
    bool order;
  } cases[] = {{"130000000000000001", true, true},
               {"XS25030410001", false, true},
               {"", false, false},
               {"1300]]>", false, false},
               {"XS-1", false, false},
               {"12 34", false, false},
               {"１２３", false, false}};
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(wxfk::isPaymentCode(text), c.code) << c.text;
    EXPECT_EQ(wxfk::isOrderNumber(text), c.order) << c.text;
  }
}

// An answer signed over every element it holds, one the client does not read among them.
QByteArray wxfkSignedAnswer(const QString& tamperedFee = {}) {
  // err_msg is empty on purpose: it appears in the XML as an element but adds nothing to the
  // signature, so the reader has to skip it just as the signer does.
  const wxfk::Fields fields{{u"status"_s, u"0"_s},
                            {u"result_code"_s, u"0"_s},
                            {u"total_fee"_s, u"1250"_s},
                            {u"coupon_fee"_s, u"0"_s},
                            {u"err_msg"_s, QString()}};
  // Signed over the true values before the XML is written. A tamperedFee changes only the text
  // shown, so a fee of 1 travels under the signature made for 1250.
  const QString sign = wxfk::signature(fields, kWxfkTestKey);
  QString xml = u"<xml>"_s;
  for (const auto& [name, value] : fields) {
    const QString shown = name == u"total_fee"_s && !tamperedFee.isEmpty() ? tamperedFee : value;
    xml += u'<' + name + u"><![CDATA["_s + shown + u"]]></"_s + name + u'>';
  }
  return (xml + u"<sign>"_s + sign + u"</sign></xml>"_s).toUtf8();
}

TEST(WxfkMessages, AnAnswerIsSignedOverAllItsElementsButSign) {
  const wxfk::Answer answer = wxfk::Answer::parse(wxfkSignedAnswer());
  ASSERT_TRUE(answer.wellFormed());
  EXPECT_EQ(answer.field(u"total_fee"_s), u"1250"_s);
  // An element the answer does not hold reads as an empty string, the same as one that is there
  // but empty.
  EXPECT_EQ(answer.field(u"trade_state"_s), QString());
  EXPECT_TRUE(answer.signedWith(kWxfkTestKey));
  EXPECT_FALSE(answer.signedWith(u"otherkey"_s));
  EXPECT_FALSE(wxfk::Answer::parse(wxfkSignedAnswer(u"1"_s)).signedWith(kWxfkTestKey));
  // With the signature bytes before it, as the gateway may send it.
  EXPECT_TRUE(wxfk::Answer::parse("\xEF\xBB\xBF" + wxfkSignedAnswer()).signedWith(kWxfkTestKey));
}

TEST(WxfkMessages, AnAnswerThatIsNoXmlHasNoFields) {
  // The first and the last body hold a readable status of 0 before the fault: an unclosed root,
  // and a second root after the end. Fields met before the error must be dropped, or a broken
  // answer would read as status 0.
  for (const QByteArray& body : {QByteArray("<xml><status>0</status>"), QByteArray("not xml"), QByteArray(),
                                 QByteArray("<xml><status>0</status></xml><extra>")}) {
    const wxfk::Answer answer = wxfk::Answer::parse(body);
    EXPECT_FALSE(answer.wellFormed()) << body.constData();
    EXPECT_EQ(answer.field(u"status"_s), QString());
    EXPECT_FALSE(answer.signedWith(kWxfkTestKey));
  }
}

}  // namespace
