/*
 * Builds display masks for money and quantities and writes numbers through them. The three mask
 * builders return an empty mask for a decimals value out of range, and maskedOrPlain takes that as
 * the cue to print the bare number. formatByMask rounds first, then picks the section by the
 * rounded value's sign, and formatSection lays out the digits of a value that is no longer
 * negative.
 */
#include "core/numberformat.h"

#include <QStringList>

#include "core/amounts.h"
#include "core/sysparams.h"

namespace {

bool validDecimals(int decimals) { return decimals >= 0 && decimals <= 6; }

QString pointAndZeros(int decimals) { return decimals > 0 ? QStringLiteral(".") + QString(decimals, u'0') : QString(); }

// One section of a mask applied to a non-negative value.
QString formatSection(double value, const QString& section) {
  // Grids format every number shown through their column's mask at each repaint: the
  // pattern's place is found by a plain scan.
  const auto isPatternChar = [](QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; };
  qsizetype first = -1, last = -1;
  for (qsizetype i = 0; i < section.size(); ++i)
    if (isPatternChar(section.at(i))) {
      if (first < 0) first = i;
      last = i;
    }
  if (first < 0) return section;
  const QString prefix = section.left(first);
  const QString suffix = section.mid(last + 1);
  const QString pattern = section.mid(first, last - first + 1);

  const qsizetype point = pattern.indexOf(u'.');
  const QString wholePattern = point < 0 ? pattern : pattern.left(point);
  const QString fractionPattern = point < 0 ? QString() : pattern.mid(point + 1);
  const bool grouped = wholePattern.contains(u',');
  const int minWhole = static_cast<int>(wholePattern.count(u'0'));
  const int minFraction = static_cast<int>(fractionPattern.count(u'0'));
  const int maxFraction = minFraction + static_cast<int>(fractionPattern.count(u'#'));

  // Produces the most digits the mask allows; zeros past the required ones are then cut, so 1.5
  // under "0.0#" goes from "1.50" to "1.5".
  QString digits = QString::number(value, 'f', maxFraction);
  QString whole = digits.section(u'.', 0, 0);
  QString fraction = maxFraction > 0 ? digits.section(u'.', 1, 1) : QString();
  while (fraction.size() > minFraction && fraction.endsWith(u'0')) fraction.chop(1);
  if (whole == u"0" && minWhole == 0) whole.clear();
  while (whole.size() < minWhole) whole.prepend(u'0');
  // Grouping follows the zero padding so that padded digits are counted too. Going from the right
  // keeps earlier positions valid: "1234567" becomes "1234,567", then "1,234,567".
  if (grouped)
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u',');
  return prefix + whole + (fraction.isEmpty() ? QString() : QStringLiteral(".") + fraction) + suffix;
}

}  // namespace

QString moneyDisplayFormat(int decimals) {
  if (!validDecimals(decimals)) return {};
  const QString sign = strToBool(csCs003) ? QStringLiteral("#") : QStringLiteral("￥");
  const QString body = sign + QStringLiteral(",0") + pointAndZeros(decimals);
  return body + QStringLiteral(";-") + body;
}

QString moneySummaryFormat(int decimals) {
  if (!validDecimals(decimals)) return {};
  const QString body = QStringLiteral("#,0") + pointAndZeros(decimals);
  return body + QStringLiteral(";-") + body;
}

QString qtyDisplayFormat(int decimals) {
  if (!validDecimals(decimals)) return {};
  const QString body = QStringLiteral("#0") + pointAndZeros(decimals);
  return body + QStringLiteral(";-") + body;
}

QString formatByMask(double value, const QString& mask) {
  const QStringList sections = mask.split(u';');
  int decimals = 0;
  if (const qsizetype point = sections.first().indexOf(u'.'); point >= 0)
    for (qsizetype i = point + 1; i < sections.first().size() && QStringLiteral("0#").contains(sections.first().at(i));
         ++i)
      ++decimals;
  // Rounding comes before the sign test, so -0.001 at two decimals takes the positive section and
  // gets no minus from the mask. -0.5 under "#0.00;-#0.00" takes "-#0.00" and gives "-0.50".
  const double rounded = qnum::roundHalfAway(value, decimals);
  if (rounded < 0 && sections.size() > 1) return formatSection(-rounded, sections.at(1));
  if (rounded < 0) return QStringLiteral("-") + formatSection(-rounded, sections.first());
  return formatSection(rounded, sections.first());
}

namespace {

// Decimals outside 0 to 6 have no mask: the number in its shortest form then.
QString maskedOrPlain(double value, const QString& mask) {
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
  return mask.isEmpty() ? QString::number(value, 'g', 15) : formatByMask(value, mask);
}

}  // namespace

QString moneyText(double value) { return maskedOrPlain(value, moneySummaryFormat(moneyDecimals)); }

QString qtyText(double value) { return maskedOrPlain(value, qtyDisplayFormat(qtyDecimals)); }
