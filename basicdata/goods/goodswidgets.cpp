/*
 * Adds small widget groups to a layout the caller passes in and hands back the part the caller
 * still has to connect, fill or set.
 */
#include "basicdata/goods/goodswidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/builders.h"

namespace goodsui {

QPushButton* addButton(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& name) {
  QPushButton* b = qui::namedButton(parent, name, caption);
  row->addWidget(b);
  return b;
}

QHBoxLayout* addButtonRow(QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  // The stretch comes first and takes the spare width, which pushes buttons added later to the
  // right.
  row->addStretch();
  return row;
}

QLabel* addInfoLine(QWidget* parent, QBoxLayout* layout, const QString& caption) {
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  row->addWidget(new QLabel(caption, parent));
  auto* value = new QLabel(parent);
  row->addWidget(value, 1);
  return value;
}

}  // namespace goodsui
