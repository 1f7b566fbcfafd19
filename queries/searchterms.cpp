/*
 * Turns filter widgets into text bounds, bound parameters and SQL conditions. Dates and months
 * become strings whose text order is their time order, so a plain comparison selects the range.
 * The condition builders write checked column names into the SQL and put the values into the
 * caller's params, which must be bound to the same statement.
 */
#include "queries/searchterms.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>

#include "core/sqlnames.h"
#include "core/textsafety.h"
#include "platform/db/likepattern.h"
#include "platform/os/clock.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

namespace queries {

PeriodBounds periodBounds(const QDateEdit* from, const QDateEdit* to) {
  // For 1 to 31 March 2024 this gives "2024-03-01" and "2024-03-31 23:59:59". A row stamped
  // "2024-03-31 15:20:00" sorts below the upper bound and is found; a bare "2024-03-31" would
  // leave it out.
  return {from->date().toString(u"yyyy-MM-dd"_s), to->date().toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s};
}

void setThisMonth(QDateEdit* from, QDateEdit* to) {
  const QDate today = qos::Clock::today();
  from->setDate(QDate(today.year(), today.month(), 1));
  to->setDate(today);
}

namespace {

// A month shows as the bound spells it: "03".
class MonthSpin : public QSpinBox {
 protected:
  QString textFromValue(int value) const override { return u"%1"_s.arg(value, 2, 10, QChar(u'0')); }
};

}  // namespace

// The names go in the order from-year, from-month, to-year, to-month; a missing one leaves an
// empty object name. The boxes have no parent until the caller adds them to a layout.
MonthPicker monthPicker(const QStringList& names) {
  auto spin = [&names](QSpinBox* box, int at, int low, int high) {
    box->setObjectName(names.value(at));
    box->setRange(low, high);
    return box;
  };
  return {spin(new QSpinBox, 0, 1900, 2100), spin(new MonthSpin, 1, 1, 12), spin(new QSpinBox, 2, 1900, 2100),
          spin(new MonthSpin, 3, 1, 12)};
}

// Pads the month to two digits, so year 2024 and month 3 give "2024-03". Without the zero "2024-3"
// would sort after "2024-12". The year range of the boxes keeps the year at four digits.
MonthBounds monthBounds(const MonthPicker& months) {
  auto bound = [](const QSpinBox* year, const QSpinBox* month) {
    return u"%1-%2"_s.arg(year->value()).arg(month->value(), 2, 10, QChar(u'0'));
  };
  return {bound(months.fromYear, months.fromMonth), bound(months.toYear, months.toMonth)};
}

// Day 31 serves short months too, since the bound is only compared as text: "2024-02-31 23:59:59"
// lies after each time on 29 February and before "2024-03-01".
PeriodBounds monthPeriod(const MonthBounds& months) { return {months.from, months.to + u"-31 23:59:59"_s}; }

void setThisMonth(const MonthPicker& months) {
  const QDate today = qos::Clock::today();
  for (QSpinBox* year : {months.fromYear, months.toYear}) year->setValue(today.year());
  for (QSpinBox* month : {months.fromMonth, months.toMonth}) month->setValue(today.month());
}

// The column is part of the SQL text and cannot be bound, so each part of a dotted name goes
// through plainName. The parameter names are fixed: a second call with the same params replaces
// the first bounds.
QString monthCondition(const QString& column, const MonthBounds& bounds, QVariantMap& params) {
  for (const QString& part : column.split(u'.')) plainName(part);
  params.insert(u"month1"_s, bounds.from);
  params.insert(u"month2"_s, bounds.to);
  return u"substr("_s + column + u", 1, 7) between :month1 and :month2"_s;
}

QLineEdit* filterEdit(const QString& name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  qui::refuseReservedPunctuation(edit);
  return edit;
}

QString filterText(const QLineEdit* edit) { return safeName(edit->text().trimmed()); }

// One parameter serves all columns: for columns a and b with param kw the result is "(a like :kw
// escape '\' or b like :kw escape '\')". The outer brackets let the caller join it with "and". The
// column list must not be empty, or only "()" is left.
QString containsAny(const QStringList& columns, const QString& param, const QString& text, QVariantMap& params) {
  plainName(param);
  QStringList terms;
  for (const QString& column : columns) {
    for (const QString& part : column.split(u'.')) plainName(part);
    terms << column + u" like :"_s + param + u" escape '\\'"_s;
  }
  params.insert(param, qdb::containsPattern(text));
  return u"("_s + terms.join(u" or "_s) + u")"_s;
}

// When safeText changes the text, a second search is joined on under param + "2". With param kw
// both kw and kw2 are then taken, so the caller must not use kw2 for anything else in the
// statement.
QString containsEither(const QStringList& columns, const QString& param, const QString& text, QVariantMap& params) {
  const QString asTyped = containsAny(columns, param, text, params);
  const QString shaped = safeText(text);
  if (shaped == text) return asTyped;
  return u"("_s + asTyped + u" or "_s + containsAny(columns, param + u'2', shaped, params) + u")"_s;
}

}  // namespace queries
