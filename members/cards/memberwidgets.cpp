/*
 * Creates bare entry boxes as children of the given parent, which by Qt's ownership deletes them;
 * starting values, signals and layout are left to the caller.
 */
#include "members/cards/memberwidgets.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include "platform/ui/builders.h"

using namespace Qt::StringLiterals;

namespace members {

QDoubleSpinBox* amountBox(QWidget* parent, const QString& name, double limit, bool currency) {
  auto* box = qui::named(new QDoubleSpinBox(parent), name);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  box->setAlignment(Qt::AlignRight);
  box->setDecimals(2);
  // The range reaches below zero, so negative amounts can be typed. QDoubleSpinBox rounds its
  // bounds to the decimals in force: a limit of 99.999 becomes 100.00.
  box->setRange(-limit, limit);
  if (currency) {
    box->setPrefix(u"￥"_s);
    box->setGroupSeparatorShown(true);
  }
  return box;
}

QSpinBox* wholeNumberBox(QWidget* parent, const QString& name, int highest) {
  auto* box = qui::named(new QSpinBox(parent), name);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  box->setAlignment(Qt::AlignRight);
  box->setRange(0, highest);
  return box;
}

QDateEdit* dateBox(QWidget* parent, const QString& name) {
  auto* date = qui::named(new QDateEdit(parent), name);
  date->setDisplayFormat(u"yyyy-MM-dd"_s);
  date->setCalendarPopup(true);
  return date;
}

}  // namespace members
