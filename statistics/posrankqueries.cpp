#include "statistics/posrankqueries.h"

#include "core/dbo.h"

#include "platform/db/likepattern.h"
#include "statistics/tillterms.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

const QString kRankingSums =
    u"sum(gl.gl_sl) as sl, sum(gl.gl_zje) as zje, sum(gl.gl_lr) as lr, "
    "case when sum(gl.gl_zje) <> 0 then round(sum(gl.gl_lr) * 100.0 / sum(gl.gl_zje), 2) else 0 end as lrl"_s;

// The till's posted rows (gl) of the period in their warehouse (w), with the joins given.
QString tillRows(const queries::PeriodBounds& period, QVariantMap& params, const QString& joins = {}) {
  return u" from jxc_goodslist gl join jxc_ckxx w on w.ck_sn = gl.ck_sn"_s + joins +
         u" where gl.gl_flag in ('xs', 'xt') and gl.gl_fdmc = '99' and "_s +
         periodCondition(u"gl.gl_kdrq"_s, period, params) + ownWarehousesOnly(u"w.ck_sn"_s, params);
}

}  // namespace

QString rankingByGoodsStatement(const queries::PeriodBounds& period, const QString& goodsText, QVariantMap& params) {
  // The goods' own name: a gift's ledger rows carry its name with the gift tag.
  QString sql = u"select gl.g_sn, ifnull(max(g.g_name), max(gl.g_name)) as gname, "_s + kRankingSums +
                tillRows(period, params, u" left join jxc_goods g on g.g_sn = gl.g_sn"_s);
  if (!goodsText.isEmpty())
    sql += u" and "_s + queries::containsAny({u"gl.g_sn"_s, u"gl.g_name"_s, u"gl.g_jm"_s}, u"k"_s, goodsText, params);
  // Grouped by the goods' code as an expression: the goods index would otherwise serve the
  // grouping and the whole ledger be read in its order, not the period's rows by date.
  return sql + u" group by "_s + sqlDialect().withoutIndex(u"gl.g_sn"_s) + u" order by gl.g_sn"_s;
}

QString rankingByCashierStatement(const queries::PeriodBounds& period, const QString& cashier, QVariantMap& params) {
  QString rows = tillRows(period, params);
  if (!cashier.isEmpty()) {
    params.insert(u"a"_s, cashier);
    rows += u" and gl.a_name = :a"_s;
  }
  // The operator's number is looked up: two operator rows of one name must not double a row.
  return u"select (select max(a.a_sn) from jxc_admin a where a.a_name = t.a_name) as a_sn, t.a_name, t.sl, t.zje, "
         "t.lr, t.lrl from (select gl.a_name as a_name, "_s +
         kRankingSums + rows +
         u" group by gl.a_name) t where exists (select 1 from jxc_admin a where a.a_name = t.a_name) "
         "order by t.lrl desc, a_sn"_s;
}

QString rankingByClassStatement(const queries::PeriodBounds& period, const QString& classSn, QVariantMap& params) {
  QString sql = u"select g.gc_sn, max(c.gc_name) as gcname, "_s + kRankingSums +
                tillRows(period, params,
                         u" join jxc_goods g on g.g_sn = gl.g_sn join jxc_goodsclass c on c.gc_sn = g.gc_sn"_s);
  if (!classSn.isEmpty()) {
    params.insert(u"gc"_s, qdb::startsWithPattern(classSn));
    sql += u" and g.gc_sn like :gc escape '\\'"_s;
  }
  return sql + u" group by g.gc_sn order by lrl desc, g.gc_sn"_s;
}

}  // namespace statistics
