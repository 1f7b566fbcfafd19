#pragma once
// The terms a query form's search is made of: the period's bounds as the date columns are
// compared, the filter fields' text, and a contains-search over several columns. Whatever an
// operator typed reaches a statement only as a bound value, its "%", "_" and "\" escaped.
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QDateEdit;
class QLineEdit;
class QSpinBox;

namespace queries {

// From "yyyy-MM-dd" to "yyyy-MM-dd 23:59:59": compared as text with a date column that holds
// "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss", inclusive at both ends, so the end day is whole.
struct PeriodBounds {
  QString from;
  QString to;
};
PeriodBounds periodBounds(const QDateEdit* from, const QDateEdit* to);
// The first of the current month to today, the period a list opens on.
void setThisMonth(QDateEdit* from, QDateEdit* to);

// The month pair of a monthly view: a year (1900 to 2100) and a month (1 to 12) for the first
// and the last month. Its bounds are "yyyy-MM", compared inclusive with the first seven
// characters of a date column.
struct MonthPicker {
  QSpinBox* fromYear;
  QSpinBox* fromMonth;
  QSpinBox* toYear;
  QSpinBox* toMonth;
};
struct MonthBounds {
  QString from;
  QString to;
};
// The four spin edits under their names, the months shown with two digits.
MonthPicker monthPicker(const QStringList& names);
MonthBounds monthBounds(const MonthPicker& months);
// The months as a period of date texts, "yyyy-MM" … "yyyy-MM-31 23:59:59": every date text of
// those months lies within it, compared as text, so a ledger reads them through its date index.
PeriodBounds monthPeriod(const MonthBounds& months);
// Both bounds on the current month.
void setThisMonth(const MonthPicker& months);
// "substr(column, 1, 7) between :month1 and :month2", the bounds in params.
QString monthCondition(const QString& column, const MonthBounds& bounds, QVariantMap& params);

// A filter field: it refuses the reserved punctuation as typed or pasted.
QLineEdit* filterEdit(const QString& name);
// The field's text as searches take it: trimmed, in the form names, codes, numbers and notes are
// stored (safeName, which keeps "." "-" "(" ")" "/" "+"), so it meets them as they were typed.
QString filterText(const QLineEdit* edit);

// "(a like :p escape '\' or b like :p escape '\' …)" over the columns (plain names, checked),
// with the parameter's value to bind under `param` in params.
QString containsAny(const QStringList& columns, const QString& param, const QString& text, QVariantMap& params);
// The same over columns that hold free text stored through safeText, or rows written either way
// (notes older versions shaped): each column is compared with the text as given and, where it
// differs, as safeText shapes it (under `param` + "2").
QString containsEither(const QStringList& columns, const QString& param, const QString& text, QVariantMap& params);

}  // namespace queries
