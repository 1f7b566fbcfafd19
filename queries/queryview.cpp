/*
 * Turns a QueryView into settings on a grid. viewGrid creates the grid, gives it the model and
 * hands it to applyView, which goes through the columns and sets caption, format, sum and
 * visibility for each, then the settings that concern the whole grid. The rights are read while
 * applyView runs, so a change in them shows only after it is run again.
 */
#include "queries/queryview.h"

#include "core/columns.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "platform/ui/datagrid.h"

using namespace Qt::StringLiterals;

namespace queries {

namespace {

bool mayShow(Figure figure) {
  switch (figure) {
    case Figure::Cost:
      return canSeeCost;
    case Figure::SalePrice:
      return canSeePrice;
    case Figure::Profit:
      return canSeeCost && canSeePrice;
    case Figure::SaleTax:
      return canShowPrice(csHs, u"xs"_s);
    case Figure::PurchaseTax:
      return canShowPrice(csHs, u"cj"_s);
    case Figure::Plain:
      break;
  }
  return true;
}

// Sets a column's format and, when it is summed, the matching format of its sum. The decimals
// passed in matter only to Mask; money and quantity go through their own setters, and a summed
// text column gets 0 decimals.
void formatColumn(qui::DataGrid& grid, const ViewColumn& c, int decimals) {
  switch (c.format) {
    case ColumnFormat::Money:
      setMoneyColumnFormat(grid, c.name);
      if (c.summed) setMoneySummaryFormat(grid, c.name);
      break;
    case ColumnFormat::Quantity:
      setQtyColumnFormat(grid, c.name);
      if (c.summed) setQtySummaryFormat(grid, c.name);
      break;
    case ColumnFormat::Mask: {
      // The lambda holds its own copy of the mask, because the grid goes on using it after the
      // view's column may be gone.
      const QString mask = c.mask;
      auto format = [mask](double v) { return formatByMask(v, mask); };
      grid.setColumnFormat(c.name, decimals, format);
      if (c.summed) grid.addSum(c.name, decimals, format);
      break;
    }
    case ColumnFormat::Text:
      if (c.summed) grid.addSum(c.name, 0);
      break;
  }
}

}  // namespace

void applyView(qui::DataGrid& grid, const QueryView& view) {
  // The loop below adds the sums anew, so those of an earlier run must go first.
  grid.clearSums();
  for (const ViewColumn& c : view.columns) {
    grid.setCaption(c.name, c.caption);
    formatColumn(grid, c, c.decimals >= 0 ? c.decimals : view.decimals);
    // Set in both directions, so a column withheld on one run comes back on the next if the right
    // has been granted.
    grid.setColumnWithheld(c.name, !mayShow(c.figure));
    if (c.fitsContents) grid.setColumnFitsContents(c.name);
  }
  for (const QString& column : view.hidden) grid.setColumnHidden(column, true);
  if (!view.countColumn.isEmpty()) grid.setCountColumn(view.countColumn);
  // The rule name carries the column name, so several red columns each have a rule of their own.
  for (const QString& column : view.redWhenNonZero)
    grid.setColourRule(u"nonzero:"_s + column, grid.nonZeroCells(column), Qt::red);
  if (!view.bands.isEmpty()) qui::setBands(grid, view.bands);
}

// The grid has no parent yet; the layout or widget it is added to takes ownership.
qui::DataGrid* viewGrid(const QString& name, qdb::QueryModel* model, const QueryView& view) {
  auto* grid = new qui::DataGrid;
  grid->setObjectName(name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setQueryModel(model);
  applyView(*grid, view);
  return grid;
}

}  // namespace queries
