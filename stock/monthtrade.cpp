/*
 * Builds the one SQL statement that sets each month's stock beside its net purchases and sales.
 * The stock months lead and the ledger sums are joined to them, so a month with trade but no stock
 * row doesn't appear. The caller must run the text with the params filled here, as the conditions
 * name them.
 */
#include "stock/monthtrade.h"

#include "core/dbo.h"
#include "core/globals.h"
#include "core/schema/indexes.h"
#include "core/warehousescope.h"

using namespace Qt::StringLiterals;

namespace stock {

QString monthTradeStatement(const queries::MonthBounds& months, const QString& warehouse, QVariantMap& params,
                            const QString& afterMonth) {
  const queries::PeriodBounds days = queries::monthPeriod(months);
  params.insert(u"month1"_s, months.from);
  params.insert(u"month2"_s, months.to);
  params.insert(u"day1"_s, days.from);
  params.insert(u"day2"_s, days.to);
  const bool one = !warehouse.isEmpty() && warehouse != u"-1"_s;
  // warehouse and op are bound only when a condition names them; at most one of the two is
  // present.
  if (one) params.insert(u"warehouse"_s, warehouse);
  const bool bound = !one && boundToOwnWarehouses();
  if (bound) params.insert(u"op"_s, curOperatorSn);
  // The column is passed in because the stock part joins two tables that both have ck_sn and needs
  // the prefix j.
  auto inWarehouses = [&](const QString& column) {
    if (one) return u" and "_s + column + u" = :warehouse"_s;
    return bound ? u" and "_s + warehouseScopeCondition(column, u"op"_s) : QString();
  };
  // The ledger's months from its date index alone, which holds every column summed: summed by
  // day in the index's order first, then the days by month.
  const QString ledgerMonths = u"gl_kdrq >= :day1 and gl_kdrq <= :day2"_s + inWarehouses(u"ck_sn"_s);
  struct Sum {
    QString of, name;
  };
  // The inner query sums by day under the new names and the outer one sums those names again. The
  // first seven characters of the day give yyyy-MM, the form of js_rq it is joined on.
  const auto ledgerSums = [&](const QString& kinds, const QList<Sum>& sums) {
    QStringList byDay, byMonth;
    for (const Sum& sum : sums) {
      byDay << u"sum(%1) as %2"_s.arg(sum.of, sum.name);
      byMonth << u"sum(%1) as %1"_s.arg(sum.name);
    }
    return u"(select substr(gl_kdrq, 1, 7) as yf, "_s + byMonth.join(u", "_s) + u" from (select gl_kdrq, "_s +
           byDay.join(u", "_s) + u" from "_s + sqlDialect().indexedBy(u"jxc_goodslist"_s, ledgerDateIndex()) +
           u" where gl_flag in ("_s + kinds + u") and "_s + ledgerMonths + u" group by gl_kdrq) d group by yf)"_s;
  };
  // With 120 before tax and a profit of 30, xscb is 90 and lrl is 30 * 100 / 120 = 25. A month
  // without sales has no xsje3 to compare, so lrl falls to 0 while the other sales figures stay
  // empty.
  return u"select s.js_rq, "_s + (afterMonth.isEmpty() ? QString() : afterMonth + u", "_s) +
         u"s.sl, s.zje, p.cgsl, p.cgje3, p.cgtaxje3, p.cgje, x.xssl, x.xsje3, x.xstaxje3, x.xsje, x.xscb, x.xslr, "
         "case when x.xsje3 > 0 then round(x.xslr * 100.0 / x.xsje3, 2) else 0 end as lrl from "
         "(select j.js_rq, sum(j.js_sl) as sl, round(sum(j.js_zje), 2) as zje from jxc_kcjs j "
         "join jxc_ckxx w on w.ck_sn = j.ck_sn where j.js_rq between :month1 and :month2"_s +
         inWarehouses(u"j.ck_sn"_s) + u" group by j.js_rq) s left join "_s +
         ledgerSums(u"'cj', 'ct'"_s, {{u"gl_sl"_s, u"cgsl"_s},
                                      {u"gl_je"_s, u"cgje3"_s},
                                      {u"gl_taxje"_s, u"cgtaxje3"_s},
                                      {u"gl_zje"_s, u"cgje"_s}}) +
         u" p on p.yf = s.js_rq left join "_s +
         ledgerSums(u"'xs', 'xt'"_s, {{u"gl_sl"_s, u"xssl"_s},
                                      {u"gl_je"_s, u"xsje3"_s},
                                      {u"gl_taxje"_s, u"xstaxje3"_s},
                                      {u"gl_zje"_s, u"xsje"_s},
                                      {u"gl_lr"_s, u"xslr"_s},
                                      {u"gl_je - gl_lr"_s, u"xscb"_s}}) +
         u" x on x.yf = s.js_rq order by s.js_rq desc"_s;
}

}  // namespace stock
