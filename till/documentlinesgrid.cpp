/*
 * Builds the read-only view's columns for a till document's lines: captions first, then hidden
 * keys, number formats and widths, all addressed by the query's field names.
 */
#include "till/documentlinesgrid.h"

#include <QHeaderView>

#include "coreui/displayformat.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"

using namespace Qt::StringLiterals;

namespace till {

// The model's query has to deliver the seven captioned fields as well as id and gl_djh, since the
// steps below look columns up by these names.
qui::DataGrid* documentLinesGrid(const QString& name, qdb::QueryModel* model) {
  qui::DataGrid* grid = qui::captionedGrid(name, model,
                                           {{u"g_sn"_s, u"商品编号"_s},
                                            {u"g_name"_s, u"商品名称"_s},
                                            {u"pos_dj"_s, u"单价"_s},
                                            {u"pos_dzl"_s, u"折扣"_s},
                                            {u"zhdj"_s, u"折后单价"_s},
                                            {u"pos_sl"_s, u"数量"_s},
                                            {u"pos_zje"_s, u"金额"_s}});
  // Row id and document number come with the query but mean nothing to the cashier.
  for (const QString& hidden : {u"id"_s, u"gl_djh"_s}) grid->setColumnHidden(hidden, true);
  for (const QString& c : {u"pos_dj"_s, u"zhdj"_s, u"pos_zje"_s}) setMoneyColumnFormat(*grid, c);
  grid->setColumnDecimals(u"pos_dzl"_s, 2);
  setQtyColumnFormat(*grid, u"pos_sl"_s);
  grid->setCountColumn(u"g_sn"_s);
  grid->setColumnFitsContents(u"g_sn"_s);
  grid->horizontalHeader()->setStretchLastSection(true);
  // Tab passes the grid by; a click still gives it the focus.
  grid->setFocusPolicy(Qt::ClickFocus);
  return grid;
}

}  // namespace till
