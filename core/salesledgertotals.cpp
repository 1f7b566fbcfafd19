/*
 * Sums the ledger's sales and return rows in one query whose conditions grow with the arguments
 * given, their values bound as parameters.
 */
#include "core/salesledgertotals.h"

#include <QVariantMap>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

SalesLedgerTotals salesLedgerTotals(const QString& from, const QString& to, const QString& warehouse) {
  QString sql =
      u"select total(gl_zcb) as cost, total(gl_lr) as profit, total(gl_je) as net, total(gl_zje) as amount "
      "from jxc_goodslist where gl_flag in ('xs', 'xt')"_s;
  QVariantMap params;
  // Either bound adds both conditions, so a caller gives both or neither.
  if (!from.isEmpty() || !to.isEmpty()) {
    sql += u" and gl_kdrq >= :from and gl_kdrq <= :to"_s;
    params.insert(u"from"_s, from);
    params.insert(u"to"_s, to);
  }
  if (!warehouse.isEmpty() && warehouse != u"-1"_s) {
    sql += u" and ck_sn = :ck"_s;
    params.insert(u"ck"_s, warehouse);
  }
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, sql, params);
  // Filled by position, so the order must stay that of the struct's fields. total() gives 0, not
  // null, when no row matches.
  return {q.field(u"cost"_s).asNumber(), q.field(u"profit"_s).asNumber(), q.field(u"net"_s).asNumber(),
          q.field(u"amount"_s).asNumber()};
}
