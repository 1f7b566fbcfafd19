/*
 * Rows go into the ledger by SQL and are read back by the id addRow returns. No running balance is
 * worked out here, so a row holds what the test gave it until the code under test rewrites it.
 */
#include "tests/stock/stocktools.h"

#include "core/dbo.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

// The amount keeps the sign of qty: −4 at 3 gives −12.
qint64 StockToolsTest::addRow(const LedgerRow& r) {
  execSql(
      u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, ck_sn, ck_name, ghs_name, gl_sl, gl_dj, "
      "gl_zje, gl_sqsl, gl_sqje, gl_pjjj, gl_kc, gl_kczje) values (:flag, :djh, :rq, :g, "
      "(select g_name from jxc_goods where g_sn = :g), :w, (select ck_name from jxc_ckxx where ck_sn = :w), :party, "
      ":sl, :dj, :zje, :sqsl, :sqje, :pjjj, :kc, :kczje)"_s,
      {{u"flag"_s, r.flag},
       {u"djh"_s, r.number},
       {u"rq"_s, r.date},
       {u"g"_s, r.goods},
       {u"w"_s, r.warehouse},
       {u"party"_s, r.party},
       {u"sl"_s, r.qty},
       {u"dj"_s, r.price},
       {u"zje"_s, r.qty * r.price},
       {u"sqsl"_s, r.stored[0]},
       {u"sqje"_s, r.stored[1]},
       {u"pjjj"_s, r.stored[2]},
       {u"kc"_s, r.stored[3]},
       {u"kczje"_s, r.stored[4]}});
  // The greatest id is the new row's only while ids ascend and nothing else inserts in between.
  return queryValue(u"select max(id) from jxc_goodslist"_s).toLongLong();
}

StockToolsTest::Running StockToolsTest::running(qint64 id) {
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, u"select gl_sqsl, gl_sqje, gl_pjjj, gl_kc, gl_kczje from jxc_goodslist where id = :id"_s,
            {{u"id"_s, id}});
  Running r{};
  if (q.isEmpty()) {
    // Fails the test without stopping it; the caller gets five zeros.
    ADD_FAILURE() << "no ledger row " << id;
    return r;
  }
  // The select's column order must stay that of Running.
  for (int i = 0; i < 5; ++i) r[size_t(i)] = q.value(0, i).toDouble();
  return r;
}

QStringList StockToolsTest::snapshot() {
  QStringList rows;
  qdb::Query q(&F_DataModule->ADOConn);
  for (const QString& sql : {u"select * from jxc_goodslist order by id"_s, u"select * from jxc_kcsp order by id"_s,
                             u"select * from jxc_goods order by id"_s}) {
    openQuery(q, sql);
    for (int r = 0; r < q.recordCount(); ++r) {
      QStringList cells;
      // Null and empty text look alike here.
      for (int c = 0; c < q.columnCount(); ++c) cells << q.value(r, c).toString();
      rows << cells.join(u'|');
    }
  }
  return rows;
}

// A result that is no number reads as 0.
double StockToolsTest::number(const QString& sql, const QVariantMap& params) {
  return queryValue(sql, params).toDouble();
}
