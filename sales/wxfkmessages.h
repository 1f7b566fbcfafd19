#pragma once
// The messages of the mobile-payment gateway: the fields of a pay and a query request, their
// signature, the XML body sent, and the answer read back with its signature checked.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace wxfk {

// A request's fields in the order the body carries them.
using Fields = QList<std::pair<QString, QString>>;

inline const QString kPayService = QStringLiteral("unified.trade.micropay");
inline const QString kQueryService = QStringLiteral("unified.trade.query");

struct PayFields {
  QString authCode;
  QString mchId;
  QString nonce;
  QString body;
  QString outTradeNo;
  QString totalFee;
  QString mchCreateIp;
};

// The pay request's fields, "sign" not yet among them; a field whose value is empty is left
// out.
Fields payFields(const PayFields& pay);
// The query request's fields, "sign" not yet among them.
Fields queryFields(const QString& mchId, const QString& nonce, const QString& outTradeNo);

// The fields but "sign" and those without a value, sorted by name, joined as name=value with
// "&", then "&key=" + the key; the MD5 digest of its UTF-8 bytes in 32 upper-case hex digits.
QString signature(const Fields& fields, const QString& key);
QString signature(const QHash<QString, QString>& fields, const QString& key);

// The name of the first field whose value XML cannot carry (a NUL, another control character
// but tab and line breaks, an unpaired surrogate, U+FFFE, U+FFFF); empty when all can go.
QString fieldXmlCannotCarry(const Fields& fields);

// The UTF-8 signature bytes, then "<xml> ", one CDATA element per field followed by "sign",
// and "</xml>"; empty when a field cannot be carried (fieldXmlCannotCarry), so that nothing
// is sent.
QByteArray requestBody(const Fields& fields, const QString& key);

// An amount in yuan as whole fen: 12.5 -> "1250".
QString feeText(double yuan);

// Payment codes are digits, order numbers letters and digits: neither can close a CDATA
// section or carry markup into the body.
bool isPaymentCode(const QString& text);
bool isOrderNumber(const QString& text);

// An answer: the text of every child element of its root by name.
class Answer {
 public:
  // A body that is no well-formed XML reads as an answer without fields.
  static Answer parse(const QByteArray& body);

  QString field(const QString& name) const { return fields_.value(name); }
  bool wellFormed() const { return wellFormed_; }
  // Whether its "sign" is the signature of its other fields under the key.
  bool signedWith(const QString& key) const;

 private:
  QHash<QString, QString> fields_;
  bool wellFormed_ = false;
};

// The text of a query answer's trade state, empty for a state not known.
QString tradeStateText(const QString& state);

}  // namespace wxfk
