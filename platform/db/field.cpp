/*
 * Turns a database value into the text, number, integer or flag a form asks for, with an empty or
 * zero result for null. Integers and flags mostly go through asNumber(), which parses text by
 * textNumber().
 */
#include "platform/db/field.h"

#include <cmath>

namespace qdb {

QString Field::numberText(double v) {
  // Under 1e15 a whole number prints through qint64, so 12.0 gives "12"; 1e15 itself prints as
  // "1e+15".
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(static_cast<qint64>(v));
  return QString::number(v, 'g', 15);
}

QString Field::asText() const {
  if (isNull()) return {};
  if (value_.typeId() == QMetaType::Double) return numberText(value_.toDouble());
  return value_.toString();
}

double Field::textNumber(QStringView text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : 0;
}

double Field::asNumber() const {
  if (isNull()) return 0;
  if (value_.typeId() == QMetaType::QString) return textNumber(value_.toString());
  bool ok = false;
  const double v = value_.toDouble(&ok);
  return ok ? v : 0;
}

qint64 Field::asInteger() const {
  if (isNull()) return 0;
  // Returned directly, because a double would lose digits beyond 2^53.
  if (value_.typeId() == QMetaType::LongLong) return value_.toLongLong();
  return static_cast<qint64>(std::llround(asNumber()));
}

bool Field::asBool() const {
  if (isNull()) return false;
  if (value_.typeId() == QMetaType::QString) {
    const QString t = value_.toString().trimmed();
    if (t.isEmpty()) return false;
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return false;
    return asNumber() != 0;
  }
  return asNumber() != 0;
}

}  // namespace qdb
