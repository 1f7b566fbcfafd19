#pragma once
// The stock quantity and value of a warehouse, as the month rows hold them: the sums of
// kc_sl and of kc_sl × kc_cbj over the warehouse's jxc_kcsp rows, added up in id order.
//
// Every posting writes them, and summing a warehouse of some ten thousand goods costs more
// than the rest of a posting. So the connection keeps a copy of each summed warehouse's
// stock rows: triggers of its own (temporary, on this connection only) log the id of every
// stock row that this connection inserts, deletes or changes, and the next sum reads only
// those rows again. The copy is read afresh when another connection has committed, when the
// schema has changed, when a transaction that used the copy was rolled back, or when most of
// it changed; the sums it gives are the database's own, to the last bit.
#include <QString>

namespace posting {

struct WarehouseStock {
  double quantity = 0;
  double value = 0;
};

WarehouseStock warehouseStockTotals(const QString& warehouseSn);

// The same sums by one statement over the stock rows (what the copy must always equal).
WarehouseStock warehouseStockTotalsBySql(const QString& warehouseSn);

}  // namespace posting
