/*
 * Gives a warehouse's stock quantity and value through the cache of the connection's engine, or by
 * one SQL statement where the engine has none.
 */
#include "core/posting/stocktotals.h"

#include "core/posting/filestockcopies.h"
#include "core/posting/postingdb.h"
#include "core/posting/serverstockcopies.h"
#include "platform/db/database.h"

using namespace Qt::StringLiterals;

namespace posting {
namespace {

StockTotalsCache* cacheOfEngine(qdb::Engine engine) {
  switch (engine) {
    case qdb::Engine::Sqlite:
      return &fileStockCopies();
    case qdb::Engine::Postgres:
      return &serverStockCopies();
  }
  return nullptr;
}

}  // namespace

WarehouseStock warehouseStockTotalsBySql(const QString& warehouseSn) {
  const qdb::Dialect& d = dialect();
  // Both sums ask for id order because the order of adding doubles can change the last bits, which
  // the caches must match. sum() over no rows is null, which ifnull turns into 0.
  const Row sums = firstRow(u"select ifnull(sum(%1),0), ifnull(sum(%2),0) from jxc_kcsp where ck_sn=:w"_s.arg(
                                d.inOrder(u"kc_sl"_s, u"id"_s), d.inOrder(u"kc_sl*kc_cbj"_s, u"id"_s)),
                            {{u"w"_s, warehouseSn}});
  return WarehouseStock{num(sums[0]), num(sums[1])};
}

WarehouseStock warehouseStockTotals(const QString& warehouseSn) {
  if (StockTotalsCache* cache = cacheOfEngine(db().engine())) return cache->totals(warehouseSn);
  return warehouseStockTotalsBySql(warehouseSn);
}

}  // namespace posting
