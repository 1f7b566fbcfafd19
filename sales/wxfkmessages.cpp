/*
 * Builds and signs the gateway's requests and reads its answers. payFields or queryFields lists
 * the fields, requestBody signs them and wraps them as XML, and Answer::parse turns a reply back
 * into fields that signedWith checks. Both directions use the same signature function, so a change
 * to it affects what is sent and what is accepted.
 */
#include "sales/wxfkmessages.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "core/requestfiles.h"

using namespace Qt::StringLiterals;

namespace wxfk {

namespace {

// Drops empty values and keeps the order of the rest, which is the order in the body.
Fields withoutEmpty(const Fields& fields) {
  Fields kept;
  for (const auto& f : fields)
    if (!f.second.isEmpty()) kept.append(f);
  return kept;
}

// The explicit test for empty text is needed because all_of is true for an empty range, and an
// empty code or number must not pass.
bool allOf(const QString& text, bool (*ok)(char16_t)) {
  return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [ok](QChar c) { return ok(c.unicode()); });
}

// Plain range comparisons keep to ASCII; QChar::isDigit would also accept digits of other scripts,
// such as full-width ones.
bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetterOrDigit(char16_t c) {
  return isAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

Fields payFields(const PayFields& pay) {
  return withoutEmpty({{u"auth_code"_s, pay.authCode},
                       {u"mch_id"_s, pay.mchId},
                       {u"nonce_str"_s, pay.nonce},
                       {u"body"_s, pay.body},
                       {u"out_trade_no"_s, pay.outTradeNo},
                       {u"total_fee"_s, pay.totalFee},
                       {u"service"_s, kPayService},
                       {u"mch_create_ip"_s, pay.mchCreateIp}});
}

Fields queryFields(const QString& mchId, const QString& nonce, const QString& outTradeNo) {
  return withoutEmpty(
      {{u"mch_id"_s, mchId}, {u"nonce_str"_s, nonce}, {u"out_trade_no"_s, outTradeNo}, {u"service"_s, kQueryService}});
}

// Given b=2, a=1, an empty c and the key K, the text digested is "a=1&b=2&key=K". Leaving out
// "sign" lets signedWith pass an answer's fields as they came.
QString signature(const Fields& fields, const QString& key) {
  QStringList pairs;
  for (const auto& [name, value] : fields)
    if (name != u"sign"_s && !value.isEmpty()) pairs.append(name + u'=' + value);
  // Names are ASCII and unique, so the pairs sort as their names do.
  std::sort(pairs.begin(), pairs.end(),
            [](const QString& a, const QString& b) { return a.left(a.indexOf(u'=')) < b.left(b.indexOf(u'=')); });
  const QByteArray text = (pairs.join(u'&') + u"&key="_s + key).toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper());
}

// A QHash has no fixed order, which does no harm because the list is sorted before it is digested.
QString signature(const QHash<QString, QString>& fields, const QString& key) {
  Fields list;
  for (auto it = fields.cbegin(); it != fields.cend(); ++it) list.append({it.key(), it.value()});
  return signature(list, key);
}

QString fieldXmlCannotCarry(const Fields& fields) {
  for (const auto& [name, value] : fields)
    if (!xmlCanCarry(value)) return name;
  return {};
}

QByteArray requestBody(const Fields& fields, const QString& key) {
  QStringList pairs;
  for (const auto& [name, value] : fields) pairs.append(name + u'=' + value);
  pairs.append(u"sign="_s + signature(fields, key));
  const QString xml = toXmlCdata(pairs);
  // Tested before the three leading bytes are added: with them the body would no longer be empty,
  // and postToGateway would send it.
  if (xml.isEmpty()) return {};
  return QByteArray("\xEF\xBB\xBF") + xml.toUtf8();
}

// Rounds instead of truncating, because the product can fall just short: 0.29 * 100 is
// 28.999999999999996, which must become 29 and not 28.
QString feeText(double yuan) { return QString::number(std::llround(yuan * 100.0)); }

bool isPaymentCode(const QString& text) { return allOf(text, isAsciiDigit); }
bool isOrderNumber(const QString& text) { return allOf(text, isAsciiLetterOrDigit); }

Answer Answer::parse(const QByteArray& body) {
  Answer answer;
  QXmlStreamReader xml(body);
  if (!xml.readNextStartElement()) return answer;
  QHash<QString, QString> fields;
  while (xml.readNextStartElement()) {
    const QString name = xml.name().toString();
    // Reading the text leaves the reader at the child's end tag, so the loop goes on with its next
    // sibling. Text of nested elements is joined in, and of two children with the same name the
    // later one wins.
    fields.insert(name, xml.readElementText(QXmlStreamReader::IncludeChildElements));
  }
  // Whatever follows the root must be well-formed too.
  while (!xml.atEnd()) xml.readNext();
  // Fields are handed over only after the whole body has been read without error, so a reply cut
  // off midway yields none of them.
  if (xml.hasError()) return answer;
  answer.fields_ = std::move(fields);
  answer.wellFormed_ = true;
  return answer;
}

// The comparison is case-sensitive, so a "sign" in lower-case hex does not match. An answer
// without fields fails at the empty "sign".
bool Answer::signedWith(const QString& key) const {
  const QString sign = field(u"sign"_s);
  return !sign.isEmpty() && sign == signature(fields_, key);
}

QString tradeStateText(const QString& state) {
  static const QHash<QString, QString> texts{
      {u"SUCCESS"_s, u"SUCCESS—支付成功"_s},
      {u"REFUND"_s, u"REFUND—转入退款"_s},
      {u"NOTPAY"_s, u"NOTPAY—未支付"_s},
      {u"CLOSED"_s, u"CLOSED—已关闭"_s},
      {u"REVOKED"_s, u"REVOKED—已冲正"_s},
      {u"USERPAYING"_s, u"USERPAYING—用户支付中"_s},
      {u"PAYERROR"_s, u"PAYERROR—支付失败(其他原因，如银行返回失败)"_s},
  };
  return texts.value(state);
}

}  // namespace wxfk
