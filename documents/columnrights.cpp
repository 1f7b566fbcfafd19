/*
 * Decides from the operator's rights and the system settings whether a need is met, and hides or
 * frees grid columns accordingly.
 */
#include "documents/columnrights.h"

#include <QHash>

#include "core/sysparams.h"
#include "platform/ui/datagrid.h"

namespace docs {

bool needsMet(const ColumnNeeds& needs) {
  if (needs.costRight && !canSeeCost) return false;
  if (needs.priceRight && !canSeePrice) return false;
  for (const QString* setting : needs.settings)
    if (!strToBool(*setting)) return false;
  return !needs.holds || needs.holds();
}

void applyColumnRights(qui::DataGrid& grid, const ColumnRights& rights, KindGrid which) {
  // Results are gathered per column before the grid is touched: a column named by two rows, one
  // met and one not, ends as false and is withheld whatever the rows' order.
  QHash<QString, bool> shown;
  for (const ColumnRight& right : rights) {
    if (!right.grids.testFlag(which)) continue;
    const bool met = needsMet(right.needs);
    for (const QString& column : right.columns) {
      auto it = shown.find(column);
      if (it == shown.end())
        shown.insert(column, met);
      else
        *it = *it && met;
    }
  }
  for (auto it = shown.cbegin(); it != shown.cend(); ++it) grid.setColumnWithheld(it.key(), !it.value());
}

}  // namespace docs
