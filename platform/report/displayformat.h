#pragma once
#include <QDateTime>
#include <QString>

#include "platform/report/reporttemplate.h"

namespace qreport {

// A number through a printf-like format: "%W.Pf" fixed with P decimals, "%W.Pn" the same with
// thousands separators, "%d" a whole number, each rounded as amounts are
// (qnum::roundHalfAway); text around the conversion is kept and W pads on the left. A format
// without a conversion prints the number with two decimals.
QString formatNumber(double value, const QString& format);

// A date or time through a day-style pattern: yyyy yy, m mm mmm mmmm (the minutes when right
// after h or hh), d dd ddd dddd, h hh, n nn (minutes), s ss, zzz, am/pm; quoted text is kept.
QString formatDateTime(const QDateTime& value, const QString& format);

// A memo's value as displayed: a number or date through its format, nothing for a zero number
// when zeros are hidden; a value that is not a number or date prints as it is.
QString displayValue(const QString& value, DisplayKind kind, const QString& format, bool hideZeros);

}  // namespace qreport
