#include "till/tenderedit.h"

#include <QDoubleSpinBox>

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

}  // namespace till
