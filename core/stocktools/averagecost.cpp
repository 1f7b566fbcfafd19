/*
 * Overwrites a goods' average cost in the stock, goods and ledger tables within one transaction,
 * either for all warehouses at once or for one warehouse followed by a new overall average.
 */
#include "core/stocktools/averagecost.h"

#include "core/posting/postingdb.h"
#include "core/posting/postingsteps.h"
#include "platform/db/transaction.h"

namespace stocktools {

void setAverageCost(const QString& goodsSn, const QString& warehouseSn, double cost) {
  qdb::Transaction transaction(posting::db());
  const QVariantMap p{{QStringLiteral("n"), cost}, {QStringLiteral("g"), goodsSn}, {QStringLiteral("w"), warehouseSn}};
  if (warehouseSn == QLatin1String("-1")) {
    posting::run(QStringLiteral("update jxc_kcsp set kc_cbj=:n where g_sn=:g"), p);
    posting::run(QStringLiteral("update jxc_goods set g_pjjj=:n, g_cbj=:n where g_sn=:g"), p);
    // Grouping by ck_sn picks one row per warehouse; its value is rebuilt from its own balance, so
    // gl_kc 10 at cost 2.5 gives gl_kczje 25.
    posting::run(QStringLiteral("update jxc_goodslist set gl_pjjj=:n, gl_kczje=gl_kc*:n where id in "
                                "(select max(id) from jxc_goodslist where g_sn=:g group by ck_sn)"),
                 p);
  } else {
    posting::run(QStringLiteral("update jxc_kcsp set kc_cbj=:n where g_sn=:g and ck_sn=:w"), p);
    posting::run(QStringLiteral("update jxc_goodslist set gl_pjjj=:n, gl_kczje=gl_kc*:n where id="
                                "(select max(id) from jxc_goodslist where g_sn=:g and ck_sn=:w)"),
                 p);
    // Taken after the stock row update above, so that the average includes the new cost.
    const double average = posting::averageOverWarehouses(goodsSn);
    if (average > 0)
      posting::run(QStringLiteral("update jxc_goods set g_pjjj=:a, g_cbj=:a where g_sn=:g"),
                   {{QStringLiteral("a"), average}, {QStringLiteral("g"), goodsSn}});
  }
  transaction.commit();
}

}  // namespace stocktools
