#pragma once
// The entry boxes the member forms are made of: an amount, a whole number and a date, each
// named, without spin buttons (the operator types the value).
#include <QString>

class QDateEdit;
class QDoubleSpinBox;
class QSpinBox;
class QWidget;

namespace members {

// An amount of two decimals from −limit to limit, right-aligned, "￥" before it when asked.
QDoubleSpinBox* amountBox(QWidget* parent, const QString& name, double limit, bool currency = false);
// A whole number from 0 to highest.
QSpinBox* wholeNumberBox(QWidget* parent, const QString& name, int highest);
// A date shown "yyyy-MM-dd" with its calendar.
QDateEdit* dateBox(QWidget* parent, const QString& name);

}  // namespace members
