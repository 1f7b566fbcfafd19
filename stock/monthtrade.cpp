#include "stock/monthtrade.h"

#include "core/globals.h"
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
  if (one) params.insert(u"warehouse"_s, warehouse);
  const bool bound = !one && boundToOwnWarehouses();
  if (bound) params.insert(u"op"_s, curOperatorSn);
  auto inWarehouses = [&](const QString& column) {
    if (one) return u" and "_s + column + u" = :warehouse"_s;
    return bound ? u" and "_s + warehouseScopeCondition(column, u"op"_s) : QString();
  };
  // The ledger's months through its date index.
  const QString ledgerMonths = u"gl_kdrq >= :day1 and gl_kdrq <= :day2"_s + inWarehouses(u"ck_sn"_s);
  return u"select s.js_rq, "_s + (afterMonth.isEmpty() ? QString() : afterMonth + u", "_s) +
         u"s.sl, s.zje, p.cgsl, p.cgje3, p.cgtaxje3, p.cgje, x.xssl, x.xsje3, x.xstaxje3, x.xsje, x.xscb, x.xslr, "
         "case when x.xsje3 > 0 then round(x.xslr * 100.0 / x.xsje3, 2) else 0 end as lrl from "
         "(select j.js_rq, sum(j.js_sl) as sl, round(sum(j.js_zje), 2) as zje from jxc_kcjs j "
         "join jxc_ckxx w on w.ck_sn = j.ck_sn where j.js_rq between :month1 and :month2"_s +
         inWarehouses(u"j.ck_sn"_s) +
         u" group by j.js_rq) s left join (select substr(gl_kdrq, 1, 7) as yf, sum(gl_sl) as cgsl, "
         "sum(gl_je) as cgje3, sum(gl_taxje) as cgtaxje3, sum(gl_zje) as cgje from jxc_goodslist "
         "where gl_flag in ('cj', 'ct') and "_s +
         ledgerMonths +
         u" group by yf) p on p.yf = s.js_rq left join (select substr(gl_kdrq, 1, 7) as yf, sum(gl_sl) as xssl, "
         "sum(gl_je) as xsje3, sum(gl_taxje) as xstaxje3, sum(gl_zje) as xsje, sum(gl_lr) as xslr, "
         "sum(gl_je - gl_lr) as xscb from jxc_goodslist where gl_flag in ('xs', 'xt') and "_s +
         ledgerMonths + u" group by yf) x on x.yf = s.js_rq order by s.js_rq desc"_s;
}

}  // namespace stock
