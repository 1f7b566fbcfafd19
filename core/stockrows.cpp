/*
 * Reads single stock quantities and keeps one month row per warehouse in step with its stock. Both
 * ensureStockRows overloads go through completeStockRows, which first inserts the missing rows and
 * then has updateStockSnapshot fill in the totals. That order matters because the snapshot only
 * updates and never inserts.
 */
#include "core/stockrows.h"

#include <QStringList>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/postingdb.h"
#include "core/posting/stocktotals.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

QString stockQty(const QString& warehouseSn, const QString& goodsSn) {
  const QString qty = queryValue(
      QStringLiteral("select kc_sl from jxc_kcsp where ck_sn = :warehouse and g_sn = :goods"),
      {{QStringLiteral("warehouse"), warehouseSn}, {QStringLiteral("goods"), goodsSn}});
  return qty.isEmpty() ? QStringLiteral("0") : qty;
}

namespace {

QStringList warehouses() {
  QStringList sns;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, QStringLiteral("select distinct ck_sn from jxc_ckxx order by ck_sn"));
  for (q.first(); !q.eof(); q.next()) sns << q.field(0).asText();
  q.close();
  return sns;
}

// ensureStockRows; the warehouses whose month rows it refreshed.
QStringList completeStockRows(const QString& period) {
  const QVariantMap month{{QStringLiteral("period"), period}};
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Only warehouses without a "00000000" row get one, with zero amounts, so the warehouse's sums
  // stay as they were.
  execSql(
      QStringLiteral("insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_cbj, kc_zsl, kc_xssl) "
                     "select '00000000', c.ck_sn, 0, 0, 0, 0 from jxc_ckxx c where not exists "
                     "(select 1 from jxc_kcsp k where k.ck_sn = c.ck_sn and k.g_sn = '00000000')"));
  // New month rows start at zero; js_sl and js_zje get their real values from the snapshots below,
  // while existing rows keep their other columns.
  execSql(QStringLiteral("insert into jxc_kcjs (ck_sn, js_rq, js_sl, js_zje, js_xssl, js_xsje, js_cgsl, js_cgje, "
                         "js_xslr, js_xscb) "
                         "select c.ck_sn, :period, 0, 0, 0, 0, 0, 0, 0, 0 from jxc_ckxx c where not exists "
                         "(select 1 from jxc_kcjs j where j.ck_sn = c.ck_sn and j.js_rq = :period)"),
          month);
  // Already existing month rows are refreshed too, not just those inserted above.
  const QStringList listed = warehouses();
  for (const QString& warehouse : listed) updateStockSnapshot(warehouse, period);
  transaction.commit();
  return listed;
}

}  // namespace

void ensureStockRows(const QString& period) { completeStockRows(period); }

void ensureStockRows(const QString& period, const QString& warehouseSn) {
  // A listed warehouse was refreshed inside completeStockRows; another one is refreshed here,
  // after that transaction has committed. If it has no month row for the period, the update
  // changes nothing.
  if (!completeStockRows(period).contains(warehouseSn)) updateStockSnapshot(warehouseSn, period);
}

void updateStockSnapshot(const QString& warehouseSn, const QString& period) {
  const posting::WarehouseStock stock = posting::warehouseStockTotals(warehouseSn);
  execSql(QStringLiteral("update jxc_kcjs set js_sl = :sl, js_zje = :zje where ck_sn = :warehouse and js_rq = :period"),
          {{QStringLiteral("sl"), roundQty(stock.quantity)},
           {QStringLiteral("zje"), roundStockValue(stock.value)},
           {QStringLiteral("warehouse"), warehouseSn},
           {QStringLiteral("period"), period}});
}
