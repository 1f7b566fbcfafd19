#include "documents/formwidgets.h"

#include <QPushButton>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"

namespace docs {

QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

bool gridHasRows(const qui::DataGrid* grid) { return grid->query() && grid->query()->recordCount() > 0; }

}  // namespace docs
