#pragma once
#include <QString>
#include <QVariant>

namespace qdb {

// One field value of a query row, read as the forms read it: text, number, integer, flag.
class Field {
 public:
  Field() = default;
  explicit Field(QVariant value) : value_(std::move(value)) {}

  bool isNull() const { return !value_.isValid() || value_.isNull(); }
  // Text as shown: empty for null, whole numbers without decimals, others in up to
  // 15 significant digits.
  QString asText() const;
  // Number; null and text that is no number read as 0.
  double asNumber() const;
  qint64 asInteger() const;
  // A flag: any value other than 0, null or empty text is true.
  bool asBool() const;
  const QVariant& value() const { return value_; }

  // The text form of a number, as asText() gives it.
  static QString numberText(double v);
  // The number a text holds, as asNumber() reads a text: 0 when it holds none.
  static double textNumber(QStringView text);

 private:
  QVariant value_;
};

}  // namespace qdb
