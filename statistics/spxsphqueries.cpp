/*
 * Turns a RankView and its RankTerms into one SQL statement and the values bound to it. Six of the
 * views collect their conditions in a LedgerRows and pass through rankedBy, which sorts by xssl,
 * largest first; slowSellers writes its own statement, because it compares purchases, sales and
 * stock. The goods, class and slow-seller views filter by the chosen warehouse, the others by
 * inOwnWarehouses. rankGoodsStatement stands apart and reads the goods table without the ledger.
 */
#include "statistics/spxsphqueries.h"

#include "core/posting/postingsteps.h"
#include "queries/searchterms.h"
#include "statistics/ledgersums.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

const QStringList kRankedSales{u"xs"_s, u"xt"_s};
// Alias a is the ledger and b the joined goods table, so the two lists match the same text against
// different copies of the goods' data.
const QStringList kGoodsColumns{u"b.g_sn"_s, u"b.g_jm"_s, u"b.g_name"_s, u"b.gg_name"_s};
const QStringList kLedgerGoodsColumns{u"a.g_sn"_s, u"a.g_jm"_s, u"a.g_name"_s, u"a.gg_name"_s};

// The key "-1" becomes an empty string, which stands for all warehouses.
QString rankWarehouse(const RankTerms& t) { return t.warehouse == u"-1"_s ? QString() : t.warehouse; }

// Goods in use other than the price-difference goods.
void rankableGoods(LedgerRows& rows) {
  // A null g_jy counts as 0, so such goods stay in the ranking.
  rows.whereJoined(u"ifnull(b.g_jy, 0) = 0"_s).where(u"a.g_sn <> "_s + rows.bind(posting::kPriceDifferenceGoods));
}

QString rankedBy(const LedgerRows& rows, LedgerGrouping grouping, const LedgerSums& sums, QVariantMap& params) {
  // Replaces whatever the caller had in params, so all conditions must be bound to rows before
  // this call.
  params = rows.params();
  // Overrides any order set in the grouping; the sums must therefore yield a column named xssl.
  grouping.order = u"xssl desc"_s;
  return groupedStatement(rows, grouping, sums);
}

// One goods on the customer page: its number or name whole, or its specification holding the
// text.
LedgerRows oneGoodsRows(const RankTerms& t) {
  LedgerRows rows(kRankedSales, t.from, t.to);
  rows.inOwnWarehouses();
  const QString whole = rows.bind(t.goodsText);
  QVariantMap values;
  // containsAny writes its value to a separate map under :spec. The value is then bound through
  // rows and the placeholder renamed to match, so that rows.params() covers the whole condition.
  const QString spec = queries::containsAny({u"a.gg_name"_s}, u"spec"_s, t.goodsText, values);
  rows.where(u"(a.g_sn = "_s + whole + u" or a.g_name = "_s + whole + u" or "_s +
             QString(spec).replace(u":spec"_s, rows.bind(values.value(u"spec"_s))) + u")"_s);
  return rows;
}

QString slowSellers(const RankTerms& t, QVariantMap& params) {
  LedgerRows rows({u"cj"_s, u"ct"_s, u"xs"_s, u"xt"_s}, t.from, t.to);
  rows.containing(kLedgerGoodsColumns, t.goodsText).equal(u"a.ck_sn"_s, rankWarehouse(t));
  rankableGoods(rows);
  params = rows.params();
  // These conditions serve twice: inside total() to split the quantities, and in the having clause
  // to drop goods that lack either a purchase or a sale line.
  const QString bought = u"a.gl_flag in ('cj', 'ct')"_s;
  const QString sold = u"a.gl_flag in ('xs', 'xt')"_s;
  // Each goods bought and sold in the period, its purchases and sales from the ledger alone,
  // then its name and stock.
  const QString perGoods =
      u"select a.g_sn, total(case when %1 then a.gl_sl end) as cgsl, total(case when %2 then a.gl_sl end) as xssl "
      "from "_s.arg(bought, sold) +
      rows.ledgerSource() + u" group by "_s + unordered(u"a.g_sn"_s) +
      u" having sum(case when %1 then 1 else 0 end) > 0 and sum(case when %2 then 1 else 0 end) > 0"_s.arg(bought,
                                                                                                           sold);
  // Sets sales against purchases plus stock: 10 sold with 80 bought and 20 in stock is 10 against
  // 100. The smallest share comes first, equal shares go by goods number, and absent stock counts
  // as 0.
  return u"select g_sn, g_name, cgsl, xssl, g_kc, "_s + shareOf(u"xssl"_s, u"(cgsl + g_kc)"_s) +
         u" as zzbl from (select a.g_sn, b.g_name, a.cgsl, a.xssl, ifnull(b.g_kc, 0) as g_kc from ("_s + perGoods +
         u") a "_s + rows.joinedSource() + u") s order by zzbl, g_sn"_s;
}

}  // namespace

QString rankStatement(RankView view, const RankTerms& t, QVariantMap& params) {
  switch (view) {
    case RankView::Goods:
    case RankView::ClassGoods: {
      LedgerRows rows(kRankedSales, t.from, t.to);
      rows.equal(u"a.ck_sn"_s, rankWarehouse(t)).containing(kGoodsColumns, t.goodsText);
      rankableGoods(rows);
      if (view == RankView::Goods)
        return rankedBy(rows, {u"a.g_sn"_s, {u"a.g_sn"_s, u"max(b.g_name) as g_name"_s, u"max(b.g_kc) as g_kc"_s}},
                        rankSums(false, true), params);
      rows.inClass(t.classSn);
      return rankedBy(
          rows,
          {u"a.g_sn"_s,
           {u"a.g_sn"_s, u"max(b.g_name) as g_name"_s, u"max(c.gc_name) as gc_name"_s, u"max(b.g_kc) as g_kc"_s},
           {u"join jxc_goodsclass c on c.gc_sn = b.gc_sn"_s}},
          rankSums(false, true), params);
    }
    case RankView::CustomerTypes:
    case RankView::CustomerRegions: {
      // Both columns go out as kt_name, so the type and region lists read the same field.
      const QString column = view == RankView::CustomerTypes ? u"k.kt_name"_s : u"k.z_name"_s;
      LedgerRows rows = oneGoodsRows(t);
      rows.join(u"join jxc_khxx k on k.kh_sn = a.ghs_sn"_s);
      return rankedBy(rows, {column, {column + u" as kt_name"_s}}, rankSums(false, false), params);
    }
    case RankView::CustomerNames:
      // Grouped by the name on the ledger line, so customers sharing a name share a row.
      return rankedBy(oneGoodsRows(t), {u"a.ghs_name"_s, {u"a.ghs_name as khname"_s}}, rankSums(false, true), params);
    case RankView::GoodsCustomers: {
      LedgerRows rows(kRankedSales, t.from, t.to);
      rows.inOwnWarehouses().containing(kLedgerGoodsColumns, t.goodsText);
      return rankedBy(rows,
                      {u"a.g_sn, a.ghs_sn"_s,
                       {u"max(a.g_sn) as gsn"_s, u"max(a.g_name) as gname"_s, u"max(a.ghs_name) as khname"_s}},
                      rankSums(false, true), params);
    }
    case RankView::SlowSellers:
      return slowSellers(t, params);
  }
  return {};
}

QString rankGoodsStatement(const QString& text, QVariantMap& params) {
  // Adds to params and keeps what is already there, unlike rankStatement. The left join keeps
  // goods that have no class.
  params.insert(u"diff"_s, posting::kPriceDifferenceGoods);
  QString sql =
      u"select g.g_sn, g.g_name, c.gc_name, g.dw_name, g.gg_name, g.color_name, g.g_bz from jxc_goods g left join "
      "jxc_goodsclass c on c.gc_sn = g.gc_sn where ifnull(g.g_jy, 0) = 0 and g.g_sn <> :diff"_s;
  if (!text.isEmpty())
    sql += u" and "_s +
           queries::containsAny({u"g.g_sn"_s, u"g.g_jm"_s, u"g.g_name"_s, u"g.gg_name"_s}, u"goods"_s, text, params);
  return sql + u" order by g.g_sn"_s;
}

}  // namespace statistics
