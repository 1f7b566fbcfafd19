#pragma once
// The stock quantity and value of a warehouse, as the month rows hold them: the sums of
// kc_sl and of kc_sl × kc_cbj over the warehouse's jxc_kcsp rows, added up in id order.
//
// Every posting writes them, and summing a warehouse of some ten thousand goods costs more
// than the rest of a posting. So the connection's engine may keep a cache that gives the same
// sums, to the last bit, for less (StockTotalsCache): each engine's connection keeps a copy of
// each summed warehouse's stock rows (filestockcopies.h, serverstockcopies.h).
#include <QString>

namespace posting {

struct WarehouseStock {
  double quantity = 0;
  double value = 0;
};

// The sums, through the cache of the shop connection's engine where it keeps one.
WarehouseStock warehouseStockTotals(const QString& warehouseSn);

// The same sums by one statement over the stock rows (what a cache must always equal).
WarehouseStock warehouseStockTotalsBySql(const QString& warehouseSn);

// An engine's own way to the sums of the shop connection (posting::db()).
class StockTotalsCache {
 public:
  virtual ~StockTotalsCache() = default;
  virtual WarehouseStock totals(const QString& warehouseSn) = 0;
};

}  // namespace posting
