/*
 * Turns stored numbers into cell texts. A number is rounded to a fixed count of significant digits
 * and written out without an exponent, while a date serial is split into whole days and seconds.
 * Serials outside the accepted range fall back to the plain number's text.
 */
#include "platform/excel/celltext.h"

#include <QDateTime>

#include <cmath>

namespace qexcel {

namespace {
constexpr int kSignificantDigits = 15;
}

QString numberText(double value) {
  if (!std::isfinite(value)) return {};
  if (value == 0) return QStringLiteral("0");

  // "d.dddddddddddddde±x": the 15 significant digits and the decimal exponent.
  const QString scientific = QString::number(std::fabs(value), 'e', kSignificantDigits - 1);
  const qsizetype e = scientific.indexOf(QLatin1Char('e'));
  const QString digits = scientific.left(e).remove(QLatin1Char('.'));
  const int exponent = scientific.mid(e + 1).toInt();

  // 12.5 has exponent 1, so two digits go before the point; 0.05 has exponent -2, so point is -1
  // and one zero follows "0.".
  const int point = exponent + 1;  // digits before the decimal point
  QString text;
  if (point <= 0)
    text = QStringLiteral("0.") + QString(-point, QLatin1Char('0')) + digits;
  else if (point >= digits.size())
    text = digits + QString(point - digits.size(), QLatin1Char('0'));
  else
    text = digits.left(point) + QLatin1Char('.') + digits.mid(point);

  // Without a point the trailing zeros belong to the number, as in 1000000000000000, and must
  // stay.
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  if (text == QLatin1String("0")) return text;
  return value < 0 ? QLatin1Char('-') + text : text;
}

QString numberText(const QString& stored) {
  bool ok = false;
  const double value = stored.trimmed().toDouble(&ok);
  return ok ? numberText(value) : QString();
}

QString dateText(double serial, bool date1904) {
  if (!std::isfinite(serial) || serial < 0 || serial > 2958466) return numberText(serial);
  // Rounding before the split carries into the day: 1.999999 becomes 172800 seconds, which is day
  // 2 at midnight.
  const qint64 totalSeconds = std::llround(serial * 86400.0);
  const qint64 days = totalSeconds / 86400;
  // The 1900 system counts a 29 February 1900 that never was, so serials before it are one
  // day later than the epoch 1899-12-30 would make them.
  const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, days < 60 ? 31 : 30);
  const int seconds = static_cast<int>(totalSeconds % 86400);
  const QTime time = QTime(0, 0).addSecs(seconds);
  // 0.5 gives "12:00:00", but a serial that rounds to 0 seconds still gets a date.
  if (days == 0 && seconds > 0 && !date1904) return time.toString(QStringLiteral("HH:mm:ss"));
  const QString date = epoch.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
  return seconds == 0 ? date : date + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace qexcel
