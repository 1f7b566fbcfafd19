#include "statistics/yyfxqueries.h"

#include <QList>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/schema/indexes.h"
#include "platform/db/query.h"
#include "statistics/ledgersums.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

// A kind of document as the figures read it: its header with the status, date and warehouse
// columns, its lines by number with their quantity and amount (none for a transfer).
struct DocumentKind {
  const char* header;
  const char* number;
  const char* status;
  const char* date;
  const char* warehouse;
  const char* lines;
  const char* lineNumber;
  const char* qty;
  const char* amount;
};

// In the order of BusinessFigures' documents.
const DocumentKind kKinds[] = {
    {"jxc_jhd", "j_sn", "j_status", "j_jhrq", "ck_sn", "jxc_jhsp", "j_sn", "jh_sl", "jh_zje"},
    {"jxc_thd", "gl_djh", "th_status", "th_thrq", "ck_sn", "jxc_thsp", "gl_djh", "th_sl", "th_zje"},
    {"jxc_lsxsd", "gl_djh", "ls_status", "ls_xsrq", "ck_sn", "jxc_lsxssp", "gl_djh", "ls_sl", "ls_zje"},
    {"jxc_xsthd", "gl_djh", "th_status", "th_xsrq", "ck_sn", "jxc_xsthsp", "gl_djh", "th_sl", "th_zje"},
    {"jxc_kcdbd", "gl_djh", "db_status", "db_dbrq", "ck_out", "jxc_dbsp", "gl_djh", "db_sl", nullptr},
    {"jxc_bsd", "gl_djh", "bs_status", "bs_bsrq", "ck_sn", "jxc_bssp", "gl_djh", "bs_sl", "bs_zje"},
    {"jxc_byd", "gl_djh", "by_status", "by_byrq", "ck_sn", "jxc_bysp", "gl_djh", "by_sl", "by_zje"},
};

// Each kind's documents, one row per header with its lines' sums (one pass over the lines of
// each header through the lines' number index), then counted and summed.
QString documentsStatement(bool oneWarehouse) {
  QStringList parts;
  int k = 0;
  for (const DocumentKind& d : kKinds) {
    auto lineSum = [](const char* column) { return column ? u"total(l.%1)"_s.arg(QLatin1String(column)) : u"0"_s; };
    QString part =
        u"select %1 as k, count(*) as n, total(qty) as qty, total(amount) as amount from (select %2 as qty, "
        "%3 as amount from %4 h left join %5 l on l.%6 = h.%7 where h.%8 = 1 and h.%9 >= :from and "
        "h.%9 <= :to"_s.arg(QString::number(k++), lineSum(d.qty), lineSum(d.amount), QLatin1String(d.header),
                            QLatin1String(d.lines), QLatin1String(d.lineNumber), QLatin1String(d.number),
                            QLatin1String(d.status), QLatin1String(d.date));
    if (oneWarehouse) part += u" and h.%1 = :ck"_s.arg(QLatin1String(d.warehouse));
    parts << part + u" group by h.id) d"_s;
  }
  return parts.join(u" union all "_s);
}

// Each side's rows in the period of partners not forbidden: its payment kind counted, what
// was due and what was paid summed.
const char* const kPartnerLedgers =
    "select 0 as k, total(case when y.k_djlx = 'FK' then 1 else 0 end) as n, total(y.k_yfje) as due, "
    "total(y.k_sfje) as paid from jxc_ysyfk y "
    "join jxc_ghsxx p on p.ghs_sn = y.k_ghskh where y.k_type = 'ghs' and ifnull(p.ghs_forbid, 0) = 0 "
    "and y.k_rq >= :from and y.k_rq <= :to "
    "union all select 1, total(case when y.k_djlx = 'SK' then 1 else 0 end), total(y.k_yfje), total(y.k_sfje) "
    "from jxc_ysyfk y "
    "join jxc_khxx p on p.kh_sn = y.k_ghskh where y.k_type = 'kh' and ifnull(p.kh_forbid, 0) = 0 "
    "and y.k_rq >= :from and y.k_rq <= :to";

}  // namespace

double marginPercent(double profit, double total) {
  return qnum::exactlyZero(total) ? 0 : qnum::roundHalfAway(profit * 100 / total, 2);
}

BusinessFigures businessFigures(const QString& from, const QString& to, const QString& warehouse) {
  const bool one = warehouse != u"-1"_s && !warehouse.isEmpty();
  QVariantMap period{{u"from"_s, from}, {u"to"_s, to}};
  QVariantMap params = period;
  if (one) params.insert(u"ck"_s, warehouse);
  BusinessFigures f;
  qdb::Query q(&F_DataModule->ADOConn);

  openQuery(q, documentsStatement(one), params);
  DocumentTotals* documents[] = {&f.purchases, &f.purchaseReturns, &f.sales,    &f.saleReturns,
                                 &f.transfers, &f.losses,          &f.overflows};
  for (int r = 0; r < q.recordCount(); ++r) {
    DocumentTotals& d = *documents[q.value(r, u"k"_s).toInt()];
    d = {q.value(r, u"n"_s).toDouble(), q.value(r, u"qty"_s).toDouble(), q.value(r, u"amount"_s).toDouble()};
  }

  QVariantMap stockParams;
  if (one) stockParams.insert(u"ck"_s, warehouse);
  // The goods in use as a test the server can count: taking them for a few, it walked the
  // stock rows goods by goods.
  openQuery(q,
            u"select total(k.kc_sl) as sl, round(total(k.kc_sl * k.kc_cbj), 2) as zje from jxc_kcsp k "
            "join jxc_goods g on g.g_sn = k.g_sn where (g.g_jy is null or g.g_jy = 0) and g.g_sn <> '00000000'"_s +
                (one ? u" and k.ck_sn = :ck"_s : QString()),
            stockParams);
  f.stockQty = q.field(u"sl"_s).asNumber();
  f.stockValue = q.field(u"zje"_s).asNumber();

  openQuery(q, QString::fromUtf8(kPartnerLedgers), period);
  for (int r = 0; r < q.recordCount(); ++r) {
    PartnerLedgerTotals& side = q.value(r, u"k"_s).toInt() == 0 ? f.suppliers : f.customers;
    side = {q.value(r, u"n"_s).toDouble(), q.value(r, u"due"_s).toDouble(), q.value(r, u"paid"_s).toDouble()};
  }

  f.salesLedger = salesLedgerTotals(from, to, warehouse);
  return f;
}

QString dailyAnalysisStatement(const QString& from, const QString& to, QVariantMap& params) {
  params = {{u"from"_s, from}, {u"to"_s, to}};
  auto of = [](const char* kinds, const char* column) {
    return u"total(case when gl_flag in (%1) then %2 else 0 end)"_s.arg(QLatin1String(kinds), QLatin1String(column));
  };
  const char* purchases = "'cj', 'ct'";
  const char* sales = "'xs', 'xt'";
  const QString xsje = of(sales, "gl_je"), xslr = of(sales, "gl_lr");
  return u"select gl_kdrq, "_s + of(purchases, "gl_sl") + u" as cgsl, "_s + of(purchases, "gl_je") + u" as cgje, "_s +
         of(purchases, "gl_taxje") + u" as cgtaxje, "_s + of(purchases, "gl_zje") + u" as cgzje, "_s +
         of(sales, "gl_sl") + u" as xssl, "_s + xsje + u" as xsje, "_s + of(sales, "gl_taxje") + u" as xstaxje, "_s +
         of(sales, "gl_zje") + u" as xszje, "_s + xsje + u" - "_s + xslr + u" as xscb, "_s + xslr + u" as xslr, "_s +
         shareOf(xslr, xsje) +
         // The days in the order of the ledger's date index, which holds every column summed.
         u" as lrl from "_s + sqlDialect().indexedBy(u"jxc_goodslist"_s, ledgerDateIndex()) +
         u" where gl_flag in ('cj', 'ct', 'xs', 'xt') and gl_kdrq >= :from and gl_kdrq <= :to group by gl_kdrq "
         "order by gl_kdrq"_s;
}

}  // namespace statistics
