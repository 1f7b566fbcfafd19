/*
 * Builds the SQL text and bound values for the sales, supplier and customer views; nothing is run
 * here. Filters become a LedgerRows, which gathers joins, conditions and bindings, and that goes
 * into a list of lines or a grouped sum. Each builder hands back the SQL and writes its bindings
 * into params, so the two must be used together. params is replaced, not added to, so a caller's
 * own bindings have to go in afterwards.
 */
#include "statistics/spxstjqueries.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

// Sales and customer returns are read together so that the sums come out net; this relies on
// returns standing in the ledger as negative figures.
const QStringList kSaleFlags{u"xs"_s, u"xt"_s};

// An empty kind takes both flags, "xs" or "xt" just the one. The warehouse name is tested for the
// page's box and again for the dialog's, so the two filters narrow each other instead of one
// replacing the other.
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
  // The SQL refers to the names bound in rows, so their values must travel with it.
  params = rows.params();
  return groupedStatement(rows, g, s);
}

// Both joins are inner: a ledger row whose customer or warehouse is no longer on file drops out of
// the sums. The customer join also provides the region and type columns filtered below.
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
  // customerSn takes the place of t.partnerSn here, and the region and type of t play no part,
  // since one customer is already fixed by number.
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

// Serves the customer's lines as well as the supplier's, so a change to the names or their order
// shows in both lists.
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
    // The left join keeps goods whose supplier is gone, with no supplier name. Names are taken
    // with max() because a group may hold several spellings of one goods and must still give one
    // row.
    case SalesView::Goods:
      return grouped(rows,
                     {u"a.g_sn"_s,
                      {u"a.g_sn"_s, u"max(a.g_name) as gname"_s, u"max(s.ghs_name) as ghsname"_s},
                      {u"left join jxc_ghsxx s on s.ghs_sn = b.ghs_sn"_s}},
                     saleSums(), params);
    // This join is inner, so goods without a known class are missing here and the classes can add
    // up to less than the goods view.
    case SalesView::Classes:
      return grouped(rows,
                     {u"b.gc_sn"_s,
                      {u"b.gc_sn"_s, u"max(c.gc_name) as gcname"_s},
                      {u"join jxc_goodsclass c on c.gc_sn = b.gc_sn"_s}},
                     saleSums(), params);
  }
  return {};
}

// Purchases and sales are two halves of a union, each leaving the other's columns null, and the
// outer query adds them up per supplier. With 10 bought and 4 sold, the rows (10, null) and (null,
// 4) merge into one with jhsl 10 and xssl 4, and xswcl is worked out from those totals.
QString supplierStatement(const PartnerTerms& t, QVariantMap& params) {
  // A purchase counts for the row's own supplier, a sale for the goods' supplier; goods whose
  // supplier is gone count for none. The purchases are summed per supplier straight from the
  // date index, each row's goods looked up among the goods that count (a set made once); the
  // sales per goods first, then per the goods' supplier.
  LedgerRows bought({u"cj"_s, u"ct"_s}, t.from, t.to, u"p"_s);
  bought.join(u"join jxc_ghsxx gs on gs.ghs_sn = b.ghs_sn"_s).inClass(t.classSn).inOwnWarehouses();
  LedgerRows sold({u"xs"_s, u"xt"_s}, t.from, t.to, u"s"_s);
  sold.join(u"join jxc_ghsxx gs on gs.ghs_sn = b.ghs_sn"_s).inClass(t.classSn).inOwnWarehouses();
  params = bought.params();
  // Both sets of bindings land in one map, where a repeated name would overwrite the first value;
  // hence the different "p" and "s" given to the two LedgerRows.
  params.insert(sold.params());
  QStringList conditions;
  // These conditions apply to the outer supplier list, not to the sums inside. The column and
  // parameter names are literals from the calls below; the user's value is only ever bound.
  auto condition = [&](const char* column, const QString& value, const char* name) {
    if (value.isEmpty()) return;
    conditions << u"s.%1 = :%2"_s.arg(QLatin1String(column), QLatin1String(name));
    params.insert(QLatin1String(name), value);
  };
  condition("ghs_sn", t.partnerSn, "supplier");
  condition("z_name", t.region, "region");
  condition("gt_name", t.type, "type");
  const QString countedGoods = u"select b.g_sn from jxc_goods b "_s + bought.joinedSource({}, false);
  // A union matches columns by position and takes their names from its first select, so the
  // purchases must come first and both halves keep the same six columns in the same order.
  const QString purchases =
      u"select a.ghs_sn as sn, total(a.gl_sl) as jhsl, total(a.gl_zje) as jhje, null as xssl, null as xsje, "
      "null as xslr from "_s +
      bought.ledgerSource() + u" and "_s + unordered(u"a.g_sn"_s) + u" in ("_s + countedGoods + u") group by "_s +
      unordered(u"a.ghs_sn"_s);
  const QString sales =
      u"select b.ghs_sn, null, null, total(a.sl), total(a.zje), total(a.lr) from (select a.g_sn, "
      "total(a.gl_sl) as sl, total(a.gl_zje) as zje, total(a.gl_lr) as lr from "_s +
      sold.ledgerSource() + u" group by "_s + unordered(u"a.g_sn"_s) + u") a "_s + sold.joinedSource() +
      u" group by "_s + unordered(u"b.ghs_sn"_s);
  // The left join keeps suppliers without any movement in the period, and ifnull shows their
  // figures as 0.
  return u"select s.ghs_sn, s.ghs_name, ifnull(m.jhsl, 0) as jhsl, ifnull(m.jhje, 0) as jhje, "
         "ifnull(m.xssl, 0) as xssl, ifnull(m.xsje, 0) as xsje, "_s +
         shareOf(u"m.xssl"_s, u"m.jhsl"_s) + u" as xswcl, ifnull(m.xslr, 0) as xslr, "_s +
         shareOf(u"m.xslr"_s, u"m.xsje"_s) +
         u" as lrl from jxc_ghsxx s left join (select a.sn, total(a.jhsl) as jhsl, total(a.jhje) as jhje, "
         "total(a.xssl) as xssl, total(a.xsje) as xsje, total(a.xslr) as xslr from ("_s +
         purchases + u" union all "_s + sales + u") a group by a.sn) m on m.sn = s.ghs_sn"_s +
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
  // Changes this copy alone; other callers of customerSums() keep its own caption.
  sums.totalCaption = u"销售总额"_s;
  const LedgerRows rows = customerRows(terms);
  if (view == CustomerView::Customers)
    return grouped(rows, {u"a.ghs_sn"_s, {u"a.ghs_sn as kh_sn"_s, u"max(a.ghs_name) as khname"_s}}, sums, params);
  // Grouped by customer and class: a customer who bought from two classes has two rows here and
  // one in the Customers view. Goods without a known class drop out through the inner join.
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

// The supplier join is inner, unlike the one in the goods view of salesStatement, so goods without
// a known supplier are not listed.
QString customerGoodsStatement(const PartnerTerms& terms, const QString& customerSn, QVariantMap& params) {
  return grouped(oneCustomersRows(terms, customerSn),
                 {u"a.g_sn"_s,
                  {u"a.g_sn"_s, u"max(a.g_name) as gname"_s, u"max(s.ghs_name) as ghsname"_s},
                  {u"join jxc_ghsxx s on s.ghs_sn = b.ghs_sn"_s}},
                 customerGoodsSums(), params);
}

}  // namespace statistics
