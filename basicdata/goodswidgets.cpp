/*
 * Builds the small pieces of layout and captioning that the goods forms repeat. Each layout
 * builder appends to the layout it is given, so the order of the calls is the order on screen.
 */
#include "basicdata/goodswidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/datagrid.h"

namespace goodsui {

QPushButton* addButton(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& name) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  row->addWidget(b);
  return b;
}

QHBoxLayout* addButtonRow(QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  // The stretch goes in first, so buttons added to the row later are pushed to the right edge.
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

void setCaptions(qui::DataGrid& grid, std::initializer_list<std::pair<const char*, const char*>> captions) {
  for (const auto& [column, caption] : captions) grid.setCaption(QLatin1String(column), QString::fromUtf8(caption));
}

}  // namespace goodsui
