#include "core/posting/stocktotals.h"

#include "core/posting/filestockcopies.h"
#include "core/posting/postingdb.h"
#include "platform/db/database.h"

using namespace Qt::StringLiterals;

namespace posting {
namespace {

StockTotalsCache* cacheOfEngine(qdb::Engine engine) {
  switch (engine) {
    case qdb::Engine::Sqlite:
      return &fileStockCopies();
    case qdb::Engine::Postgres:
      break;
  }
  return nullptr;
}

}  // namespace

WarehouseStock warehouseStockTotalsBySql(const QString& warehouseSn) {
  const Row sums = firstRow(u"select ifnull(sum(kc_sl),0), ifnull(sum(kc_sl*kc_cbj),0) from jxc_kcsp where ck_sn=:w"_s,
                            {{u"w"_s, warehouseSn}});
  return WarehouseStock{num(sums[0]), num(sums[1])};
}

WarehouseStock warehouseStockTotals(const QString& warehouseSn) {
  if (StockTotalsCache* cache = cacheOfEngine(db().engine())) return cache->totals(warehouseSn);
  return warehouseStockTotalsBySql(warehouseSn);
}

}  // namespace posting
