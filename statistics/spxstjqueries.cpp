#include "statistics/spxstjqueries.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

const QStringList kSaleFlags{u"xs"_s, u"xt"_s};

LedgerRows salesRows(const SalesTerms& t) {
  LedgerRows rows(t.kind.isEmpty() ? kSaleFlags : QStringList{t.kind}, t.from, t.to);
  rows.inClass(t.classSn)
      .containing({u"a.g_sn"_s, u"a.g_jm"_s, u"a.g_name"_s, u"a.gg_name"_s}, t.goodsText)
      .equal(u"a.ck_name"_s, t.warehouse)
      .equal(u"a.ghs_sn"_s, t.customerSn)
      .equal(u"a.ck_name"_s, t.dialogWarehouse)
      .equal(u"a.u_name"_s, t.handler);
  return rows;
}

// The sales page's sums and the customer page's, merged with the grouping's own columns.
QString grouped(const LedgerRows& rows, const LedgerGrouping& g, const LedgerSums& s, QVariantMap& params) {
  params = rows.params();
  return groupedStatement(rows, g, s);
}

LedgerRows customerRows(const PartnerTerms& t) {
  LedgerRows rows(kSaleFlags, t.from, t.to);
  rows.join(u"join jxc_khxx k on k.kh_sn = a.ghs_sn"_s)
      .join(u"join jxc_ckxx w on w.ck_sn = a.ck_sn"_s)
      .inClass(t.classSn)
      .inOwnWarehouses()
      .equal(u"a.ghs_sn"_s, t.partnerSn)
      .equal(u"k.z_name"_s, t.region)
      .equal(u"k.kt_sn"_s, t.type);
  return rows;
}

// One customer's rows: the page's class and period, scoped.
LedgerRows oneCustomersRows(const PartnerTerms& t, const QString& customerSn) {
  LedgerRows rows(kSaleFlags, t.from, t.to);
  rows.inClass(t.classSn).inOwnWarehouses();
  // No customer chosen (an empty grid): no rows at all.
  rows.where(u"a.ghs_sn = "_s + rows.bind(customerSn));
  return rows;
}

}  // namespace

const QStringList& salesLineNames() {
  static const QStringList names{u"gl_djh"_s,   u"gl_kdrq"_s,  u"ghs_name"_s,  u"g_sn"_s,   u"g_name"_s, u"dw_name"_s,
                                 u"gl_cbj"_s,   u"gl_dj"_s,    u"gl_sl"_s,     u"gl_zcb"_s, u"gl_je"_s,  u"gl_tax"_s,
                                 u"gl_taxdj"_s, u"gl_taxje"_s, u"gl_zje"_s,    u"gl_lr"_s,  u"lrl"_s,    u"u_name"_s,
                                 u"ck_name"_s,  u"gg_name"_s,  u"color_name"_s};
  return names;
}

const QStringList& supplierLineNames() {
  static const QStringList names{
      u"gl_djh"_s,  u"gl_kdrq"_s,    u"g_sn"_s,     u"g_name"_s,   u"gl_cbj"_s,   u"gl_dj"_s,  u"gl_sl"_s, u"gl_zcb"_s,
      u"gl_je"_s,   u"gl_tax"_s,     u"gl_taxdj"_s, u"gl_taxje"_s, u"gl_zje"_s,   u"gl_lr"_s,  u"lrl"_s,   u"dw_name"_s,
      u"gg_name"_s, u"color_name"_s, u"ck_name"_s,  u"u_name"_s,   u"ghs_name"_s, u"gl_flag"_s};
  return names;
}

QString salesStatement(SalesView view, const SalesTerms& terms, QVariantMap& params) {
  const LedgerRows rows = salesRows(terms);
  switch (view) {
    case SalesView::Lines:
      params = rows.params();
      return listedStatement(rows, salesLineNames());
    case SalesView::Goods:
      return grouped(rows,
                     {u"a.g_sn"_s,
                      {u"a.g_sn"_s, u"max(a.g_name) as gname"_s, u"max(s.ghs_name) as ghsname"_s},
                      {u"left join jxc_ghsxx s on s.ghs_sn = b.ghs_sn"_s}},
                     saleSums(), params);
    case SalesView::Classes:
      return grouped(rows,
                     {u"b.gc_sn"_s,
                      {u"b.gc_sn"_s, u"max(c.gc_name) as gcname"_s},
                      {u"join jxc_goodsclass c on c.gc_sn = b.gc_sn"_s}},
                     saleSums(), params);
  }
  return {};
}

QString supplierStatement(const PartnerTerms& t, QVariantMap& params) {
  // One pass over the period's purchases and sales: a purchase counts for the row's own
  // supplier, a sale for the goods' supplier; goods whose supplier is gone count for none.
  LedgerRows moved({u"cj"_s, u"ct"_s, u"xs"_s, u"xt"_s}, t.from, t.to);
  moved.join(u"join jxc_ghsxx gs on gs.ghs_sn = b.ghs_sn"_s).inClass(t.classSn).inOwnWarehouses();
  params = moved.params();
  QStringList conditions;
  auto condition = [&](const char* column, const QString& value, const char* name) {
    if (value.isEmpty()) return;
    conditions << u"s.%1 = :%2"_s.arg(QLatin1String(column), QLatin1String(name));
    params.insert(QLatin1String(name), value);
  };
  condition("ghs_sn", t.partnerSn, "supplier");
  condition("z_name", t.region, "region");
  condition("gt_name", t.type, "type");
  // The ledger's sums per goods, and per supplier of its purchases, from the ledger alone.
  const QString bought = u"a.gl_flag in ('cj', 'ct')"_s;
  const QString perGoods =
      u"select a.g_sn, case when %1 then 1 else 0 end as bought, case when %1 then a.ghs_sn end as ghs_sn, "
      "total(case when %1 then a.gl_sl end) as jhsl, total(case when %1 then a.gl_zje end) as jhje, "
      "total(case when %1 then null else a.gl_sl end) as xssl, total(case when %1 then null else a.gl_zje end) "
      "as xsje, total(case when %1 then null else a.gl_lr end) as xslr from "_s.arg(bought) +
      moved.ledgerSource() + u" group by "_s + unordered(u"a.g_sn"_s) + u", 2, 3"_s;
  return u"select s.ghs_sn, s.ghs_name, ifnull(m.jhsl, 0) as jhsl, ifnull(m.jhje, 0) as jhje, "
         "ifnull(m.xssl, 0) as xssl, ifnull(m.xsje, 0) as xsje, "_s +
         shareOf(u"m.xssl"_s, u"m.jhsl"_s) + u" as xswcl, ifnull(m.xslr, 0) as xslr, "_s +
         shareOf(u"m.xslr"_s, u"m.xsje"_s) +
         u" as lrl from jxc_ghsxx s left join (select case when a.bought = 1 then a.ghs_sn else b.ghs_sn end as sn, "
         "total(a.jhsl) as jhsl, total(a.jhje) as jhje, total(a.xssl) as xssl, total(a.xsje) as xsje, "
         "total(a.xslr) as xslr from ("_s +
         perGoods + u") a "_s + moved.joinedSource() + u" group by 1) m on m.sn = s.ghs_sn"_s +
         (conditions.isEmpty() ? QString() : u" where "_s + conditions.join(u" and "_s)) + u" order by s.ghs_sn"_s;
}

QString supplierLinesStatement(const PartnerTerms& t, const QString& supplierSn, QVariantMap& params) {
  LedgerRows rows({u"xs"_s, u"xt"_s, u"cj"_s, u"ct"_s}, t.from, t.to);
  rows.inClass(t.classSn).inOwnWarehouses();
  // The supplier's goods first, then their rows through the goods index.
  rows.where(u"a.g_sn in (select g.g_sn from jxc_goods g where g.ghs_sn = "_s + rows.bind(supplierSn) + u")"_s);
  params = rows.params();
  return listedStatement(rows, supplierLineNames());
}

LedgerSums customerSums() { return rankSums(true, true); }

LedgerSums customerGoodsSums() { return rankSums(false, true); }

QString customerStatement(CustomerView view, const PartnerTerms& terms, QVariantMap& params) {
  LedgerSums sums = customerSums();
  sums.totalCaption = u"销售总额"_s;
  const LedgerRows rows = customerRows(terms);
  if (view == CustomerView::Customers)
    return grouped(rows, {u"a.ghs_sn"_s, {u"a.ghs_sn as kh_sn"_s, u"max(a.ghs_name) as khname"_s}}, sums, params);
  return grouped(rows,
                 {u"a.ghs_sn, b.gc_sn"_s,
                  {u"a.ghs_sn as kh_sn"_s, u"max(a.ghs_name) as khname"_s, u"b.gc_sn"_s, u"max(c.gc_name) as gcname"_s},
                  {u"join jxc_goodsclass c on c.gc_sn = b.gc_sn"_s}},
                 sums, params);
}

QString customerLinesStatement(const PartnerTerms& terms, const QString& customerSn, QVariantMap& params) {
  const LedgerRows rows = oneCustomersRows(terms, customerSn);
  params = rows.params();
  return listedStatement(rows, supplierLineNames());
}

QString customerGoodsStatement(const PartnerTerms& terms, const QString& customerSn, QVariantMap& params) {
  return grouped(oneCustomersRows(terms, customerSn),
                 {u"a.g_sn"_s,
                  {u"a.g_sn"_s, u"max(a.g_name) as gname"_s, u"max(s.ghs_name) as ghsname"_s},
                  {u"join jxc_ghsxx s on s.ghs_sn = b.ghs_sn"_s}},
                 customerGoodsSums(), params);
}

}  // namespace statistics
