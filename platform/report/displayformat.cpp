/*
 * Turns a memo's stored text into the text it displays. displayValue parses the text as a number
 * or a date, according to the kind, and passes what it finds to formatNumber or formatDateTime;
 * text that does not parse comes out unchanged. Number separators do not depend on the system's
 * language, while month and day names do.
 */
#include "platform/report/displayformat.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "platform/numeric/decimalround.h"

namespace qreport {

namespace {

QString groupedFixed(double value, int decimals, bool grouped) {
  // The C locale fixes point and comma on every system. It leaves out group separators by default,
  // so the option is set both ways: 1234.5 with two decimals gives 1,234.50 or 1234.50.
  QLocale c(QLocale::C);
  c.setNumberOptions(grouped ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
  return c.toString(value, 'f', decimals);
}

std::optional<double> numberOf(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<QDateTime> dateTimeOf(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
  if (!dt.isValid()) {
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd H:mm:ss", "yyyy/MM/dd HH:mm:ss", "yyyy/M/d H:mm:ss"}) {
      dt = QDateTime::fromString(t, QString::fromLatin1(f));
      if (dt.isValid()) break;
    }
  }
  if (!dt.isValid()) {
    // Reached only when no form with a time fits; the date then gets midnight as its time.
    for (const char* f : {"yyyy-MM-dd", "yyyy/MM/dd", "yyyy/M/d", "yyyy-M-d"}) {
      const QDate d = QDate::fromString(t, QString::fromLatin1(f));
      if (d.isValid()) return QDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
  }
  return dt;
}

// Counts at least 1, so the caller's loop moves on at each step.
int runLength(const QString& f, int i) {
  const QChar c = f.at(i).toLower();
  int n = 1;
  while (i + n < f.size() && f.at(i + n).toLower() == c) ++n;
  return n;
}

}  // namespace

QString formatNumber(double value, const QString& format) {
  // Only the first conversion in the format is replaced; its groups are flags, width, precision
  // and type.
  static const QRegularExpression conv(QStringLiteral("%([-0]*)(\\d*)(?:\\.(\\d+))?([fFnNdDeEgG])"));
  const QRegularExpressionMatch m = conv.match(format);
  if (!m.hasMatch()) return groupedFixed(qnum::roundHalfAway(value, 2), 2, false);
  const QString flags = m.captured(1);
  const int width = m.captured(2).toInt();
  const QChar type = m.captured(4).at(0).toLower();
  int decimals = m.captured(3).isEmpty() ? 2 : m.captured(3).toInt();
  QString body;
  if (type == QLatin1Char('d')) {
    body = groupedFixed(qnum::roundHalfAway(value, 0), 0, false);
  } else if (type == QLatin1Char('e') || type == QLatin1Char('g')) {
    body = QString::number(value, type.toLatin1(), m.captured(3).isEmpty() ? 6 : decimals);
  } else {
    decimals = std::min(decimals, 15);
    body = groupedFixed(qnum::roundHalfAway(value, decimals), decimals, type == QLatin1Char('n'));
  }
  if (body.size() < width) {
    // Zeros in front of a minus sign would split it from its digits, so negatives get spaces:
    // under %05d, 42 gives 00042, and -42 gives two spaces and -42.
    if (flags.contains(QLatin1Char('-')))
      body = body.leftJustified(width);
    else if (flags.contains(QLatin1Char('0')) && !body.startsWith(QLatin1Char('-')))
      body = body.rightJustified(width, QLatin1Char('0'));
    else
      body = body.rightJustified(width);
  }
  // The match positions belong to the untouched format, so the number goes in before %% is
  // reduced: 12.34 through %.1f%% gives 12.3%.
  QString out = format;
  out.replace(m.capturedStart(), m.capturedLength(), body);
  return out.replace(QLatin1String("%%"), QLatin1String("%"));
}

QString formatDateTime(const QDateTime& value, const QString& format) {
  const QDate d = value.date();
  const QTime t = value.time();
  const QLocale names = QLocale::system();
  QString out;
  bool afterHour = false;
  for (int i = 0; i < format.size();) {
    const QChar c = format.at(i);
    const QChar lc = c.toLower();
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      // An unclosed quote runs to the end of the format.
      const int end = format.indexOf(c, i + 1);
      out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
      i = end < 0 ? format.size() : end + 1;
      continue;
    }
    // Tested ahead of the letter runs, or the m of am/pm would print as a month or as minutes.
    if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
      out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
      i += 5;
      continue;
    }
    const int n = runLength(format, i);
    auto twoOrOne = [&](int v) {
      return n >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v);
    };
    if (lc == QLatin1Char('y')) {
      out += n >= 3 ? QString::number(d.year()) : QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
    } else if (lc == QLatin1Char('m') && afterHour) {
      out += twoOrOne(t.minute());
    } else if (lc == QLatin1Char('m')) {
      out += n >= 4   ? names.monthName(d.month())
             : n == 3 ? names.monthName(d.month(), QLocale::ShortFormat)
                      : twoOrOne(d.month());
    } else if (lc == QLatin1Char('d')) {
      out += n >= 4   ? names.dayName(d.dayOfWeek())
             : n == 3 ? names.dayName(d.dayOfWeek(), QLocale::ShortFormat)
                      : twoOrOne(d.day());
    } else if (lc == QLatin1Char('h')) {
      out += twoOrOne(t.hour());
    } else if (lc == QLatin1Char('n')) {
      out += twoOrOne(t.minute());
    } else if (lc == QLatin1Char('s')) {
      out += twoOrOne(t.second());
    } else if (lc == QLatin1Char('z')) {
      out += n >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
    } else {
      out += format.mid(i, n);
    }
    // Only letters change the flag, so in hh:mm the colon leaves it set and mm prints minutes; in
    // hh:ss mm the s clears it and mm is the month.
    if (lc.isLetter()) afterHour = lc == QLatin1Char('h');
    i += n;
  }
  return out;
}

QString displayValue(const QString& value, DisplayKind kind, const QString& format, bool hideZeros) {
  const std::optional<double> number = numberOf(value);
  switch (kind) {
    case DisplayKind::Numeric:
      if (!number) return value;
      // Compares the printed forms, so 0.004 under %.2f is hidden too, as it would show 0.00.
      if (hideZeros && formatNumber(0, format) == formatNumber(*number, format)) return {};
      return formatNumber(*number, format);
    case DisplayKind::DateTime:
      if (hideZeros && number && *number == 0) return {};
      if (const auto dt = dateTimeOf(value)) return formatDateTime(*dt, format);
      return value;
    case DisplayKind::Text:
      break;
  }
  return hideZeros && number && *number == 0 ? QString() : value;
}

}  // namespace qreport
