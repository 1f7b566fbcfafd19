/*
 * Builds the money boxes and amount labels of the till's dialogs; amountLabel takes its type from
 * tenderFont, while the boxes keep the font they inherit.
 */
#include "till/tenderedit.h"

#include <QDoubleSpinBox>
#include <QLabel>

#include "platform/ui/builders.h"

using namespace Qt::StringLiterals;

namespace till {

QDoubleSpinBox* tenderEdit(QWidget* parent, const QString& name, double limit) {
  auto* e = qui::named(new QDoubleSpinBox(parent), name);
  e->setButtonSymbols(QAbstractSpinBox::NoButtons);
  e->setAlignment(Qt::AlignRight);
  e->setPrefix(u"￥"_s);
  e->setDecimals(2);
  e->setRange(-limit, limit);
  e->setGroupSeparatorShown(true);
  e->setMinimumWidth(160);
  return e;
}

QFont tenderFont(const QFont& base) {
  QFont big = base;
  // A pixel size replaces the base font's point size, so the amounts stay equally tall whatever
  // the base.
  big.setPixelSize(22);
  big.setBold(true);
  return big;
}

QLabel* amountLabel(QWidget* parent, const QString& name) {
  QLabel* l = qui::namedLabel(parent, name);
  l->setFont(tenderFont(parent->font()));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

}  // namespace till
