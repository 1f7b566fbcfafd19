#include "stock/kccxqueries.h"

#include <QHash>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/transaction.h"
#include "queries/classpicker.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace stock {

namespace {

const QString kPriceDifferenceGoods = u"00000000"_s;

QString sqlOperator(QtyOperator op) {
  switch (op) {
    case QtyOperator::Equal:
      return u"="_s;
    case QtyOperator::AtLeast:
      return u">="_s;
    case QtyOperator::AtMost:
      return u"<="_s;
    case QtyOperator::NotEqual:
      return u"<>"_s;
    case QtyOperator::Above:
      return u">"_s;
    case QtyOperator::Below:
      return u"<"_s;
  }
  return u"="_s;
}

// The order clause of a sort column from the list, else refused.
QString orderBy(const QStringList& sortable, const QString& column, bool descending, const QString& fallback) {
  if (column.isEmpty()) return u" order by "_s + fallback;
  if (!sortable.contains(column)) throw StockQueryRefused(u"not a sort column of the list: "_s + column);
  return u" order by "_s + column + (descending ? u" desc"_s : QString()) + u", "_s + fallback;
}

QString joined(const QStringList& conditions) { return conditions.join(u" and "_s); }

}  // namespace

const QStringList& qtyOperatorTexts() {
  static const QStringList texts{QString(), u"="_s, u">="_s, u"<="_s, u"<>"_s, u">"_s, u"<"_s};
  return texts;
}

std::optional<QtyOperator> qtyOperatorOf(const QString& text) {
  static const QHash<QString, QtyOperator> ops{{u"="_s, QtyOperator::Equal},   {u">="_s, QtyOperator::AtLeast},
                                               {u"<="_s, QtyOperator::AtMost}, {u"<>"_s, QtyOperator::NotEqual},
                                               {u">"_s, QtyOperator::Above},   {u"<"_s, QtyOperator::Below}};
  if (text.isEmpty()) return std::nullopt;
  const auto it = ops.constFind(text);
  if (it == ops.constEnd()) throw StockQueryRefused(u"not an operator of the stock condition: "_s + text);
  return *it;
}

const QStringList& stockListSortColumns() {
  static const QStringList columns{u"g_sn"_s,    u"g_name"_s,     u"gc_name"_s, u"kcsl"_s,  u"kczsl"_s, u"xssl"_s,
                                   u"g_scjj"_s,  u"cbjj"_s,       u"g_sj"_s,    u"xszje"_s, u"kczje"_s, u"dw_name"_s,
                                   u"gg_name"_s, u"color_name"_s, u"g_sccs"_s,  u"g_jy"_s,  u"g_bz"_s};
  return columns;
}

void ensureStockListIndex() {
  execSql(
      u"create index if not exists [jxc_kcsp_stocklist] on [jxc_kcsp] ([g_sn], [ck_sn], [kc_sl], [kc_zsl], "
      "[kc_xssl], [kc_cbj])"_s);
}

QString stockListStatement(const StockListTerms& t, QVariantMap& params) {
  const bool oneWarehouse = !t.warehouse.isEmpty() && t.warehouse != u"-1"_s;
  params.insert(u"p"_s, t.priceDecimals);
  params.insert(u"v"_s, t.valueDecimals);
  params.insert(u"pd"_s, kPriceDifferenceGoods);
  // The goods in code order, each meeting its stock row of the warehouse, or all of its stock
  // rows summed: the average weighted by the book stock, the value by the physical stock.
  QString qty, bookQty, sold, average;
  if (oneWarehouse) {
    params.insert(u"warehouse"_s, t.warehouse);
    qty = u"k.kc_sl"_s;
    bookQty = u"k.kc_zsl"_s;
    sold = u"k.kc_xssl"_s;
    average = u"round(k.kc_cbj, :p)"_s;
  } else {
    qty = u"sum(k.kc_sl)"_s;
    bookQty = u"sum(k.kc_zsl)"_s;
    sold = u"sum(k.kc_xssl)"_s;
    average =
        u"coalesce(case when sum(k.kc_zsl) <> 0 then round(abs(sum(k.kc_zsl * k.kc_cbj) / sum(k.kc_zsl)), :p) end, "
        "max(a.g_pjjj))"_s;
  }
  // Summed over the warehouses, a goods' own columns are the one value of its group.
  const auto goods = [oneWarehouse](const QString& column) {
    return oneWarehouse ? u"a."_s + column : u"max(a.%1)"_s.arg(column);
  };
  QStringList where{u"a.g_sn <> :pd"_s};
  if (const QString c = queries::classCondition(u"a.gc_sn"_s, t.classSn, params); !c.isEmpty()) where << c;
  if (!t.key.isEmpty())
    where << queries::containsAny(
        {u"a.g_sn"_s, u"a.g_jm"_s, u"a.g_name"_s, u"a.gg_name"_s, u"a.g_sptm"_s, u"a.color_name"_s}, u"key"_s, t.key,
        params);
  if (!t.showDisabled) where << u"a.g_jy = 0"_s;
  if (t.bySupplier) {
    where << u"a.ghs_sn = :supplier"_s;
    params.insert(u"supplier"_s, t.supplierSn);
  }
  QStringList stockTerms;
  if (t.hideZero) {
    // Zero at the quantity decimals: a residue of binary sums is no stock.
    stockTerms << u"round("_s + qty + u", :qd) <> 0"_s;
    bindStockDecimals(params);
  }
  if (t.qtyOperator) {
    stockTerms << qty + u" "_s + sqlOperator(*t.qtyOperator) + u" :qty"_s;
    params.insert(u"qty"_s, t.qty);
  }
  if (oneWarehouse) where << stockTerms;
  QStringList columns{u"a.g_sn as g_sn"_s,
                      goods(u"g_name"_s) + u" as g_name"_s,
                      (oneWarehouse ? u"c.gc_name"_s : u"max(c.gc_name)"_s) + u" as gc_name"_s,
                      qty + u" as kcsl"_s,
                      bookQty + u" as kczsl"_s,
                      sold + u" as xssl"_s,
                      goods(u"g_scjj"_s) + u" as g_scjj"_s,
                      average + u" as cbjj"_s,
                      goods(u"g_sj"_s) + u" as g_sj"_s,
                      goods(u"g_sj"_s) + u" * "_s + qty + u" as xszje"_s};
  const QStringList goodsColumns{u"dw_name"_s, u"gg_name"_s, u"color_name"_s, u"g_sccs"_s, u"g_jy"_s,   u"g_bz"_s,
                                 u"g_jm"_s,    u"g_sptm"_s,  u"g_zdkc"_s,     u"g_pjjj"_s, u"ghs_sn"_s, u"gc_sn"_s};
  for (const QString& column : goodsColumns) columns << goods(column) + u" as "_s + column;
  QString rows =
      u"select %1 "
      // The class is met once per goods, before its stock rows, not once per stock row.
      "from jxc_goods a left join jxc_goodsclass c on c.gc_sn = a.gc_sn "
      "%2 jxc_kcsp k on k.g_sn = a.g_sn"_s.arg(columns.join(u", "_s), sqlDialect().joinInOrder());
  if (oneWarehouse) rows += u" and k.ck_sn = :warehouse"_s;
  rows += u" where "_s + joined(where);
  if (!oneWarehouse) {
    rows += u" group by a.g_sn"_s;
    if (!stockTerms.isEmpty()) rows += u" having "_s + joined(stockTerms);
  }
  // The value rounds the rounded average as a column of its own: a rounding of a rounding
  // written out costs the server a call of its rounding function per row instead of an
  // expression it works out in line.
  QStringList shown;
  const auto show = [&shown](const QString& column) { shown << u"s.%1 as %1"_s.arg(column); };
  for (const QString& column : {u"g_sn"_s, u"g_name"_s, u"gc_name"_s, u"kcsl"_s, u"kczsl"_s, u"xssl"_s, u"g_scjj"_s,
                                u"cbjj"_s, u"g_sj"_s, u"xszje"_s})
    show(column);
  shown << u"round(s.cbjj * s.kcsl, :v) as kczje"_s;
  for (const QString& column : goodsColumns) show(column);
  // The rows come in the order of the subquery, which reads the goods in code order without
  // sorting them again, unless they go by the value, which only the outer select has.
  const QString order = orderBy(stockListSortColumns(), t.sortColumn, t.descending, u"g_sn"_s);
  const bool byValue = t.sortColumn == u"kczje"_s;
  return u"select "_s + shown.join(u", "_s) + u" from ("_s + rows + (byValue ? QString() : order) +
         sqlDialect().subqueryFence() + u") s"_s + (byValue ? order : QString());
}

void collectHistoryRows(const HistoryTerms& t, const QString& operatorName) {
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from jxc_jxchz where a_name = :op"_s, {{u"op"_s, operatorName}});
  // Each goods' last row up to the bound is one backward step along the ledger's index of
  // goods, warehouse, date and id, and what the list shows of the row and of the goods' stock
  // row goes into the scratch row with it, so the list reads neither again: the server would
  // read the whole ledger to join its rows to the ids. The row's balance goes in hz_kc, its
  // value in hz_kczje, its average in hz_glkc, its warehouse in hz_txt2 and the warehouse's
  // name in hz_txt1; the stock row's physical and book stock in hz_rksl and hz_cksl. The stock
  // rows of the warehouse come from one pass over an index of the stock rows in goods order
  // (the warehouse term written so that it does not pick the warehouse's index, which would
  // need a sort), and the rows go in in that order: the list reads them back by id, already in
  // goods order.
  const QString lastRow = sqlDialect().firstRowJoin(
      u"jxc_goodslist"_s, u"l"_s, u"m"_s, u"m.g_sn = k.g_sn and m.ck_sn = :warehouse and m.gl_kdrq <= :bound"_s,
      u"m.gl_kdrq desc, m.id desc"_s);
  execSql(
      u"insert into jxc_jxchz (id2, a_name, g_sn, hz_kc, hz_kczje, hz_glkc, hz_txt2, hz_txt1, hz_rksl, hz_cksl) "
      "select l.id, :op, k.g_sn, l.gl_kc, l.gl_kczje, l.gl_pjjj, l.ck_sn, l.ck_name, k.kc_sl, k.kc_zsl "
      "from jxc_kcsp k %1 where %2 = :warehouse order by k.g_sn"_s.arg(lastRow,
                                                                       sqlDialect().withoutIndex(u"k.ck_sn"_s)),
      {{u"op"_s, operatorName}, {u"warehouse"_s, t.warehouse}, {u"bound"_s, t.day + u" 23:59:59"_s}});
  transaction.commit();
}

QString historyStatement(const HistoryTerms& t, const QString& operatorName, QVariantMap& params) {
  params.insert(u"op"_s, operatorName);
  params.insert(u"pd"_s, kPriceDifferenceGoods);
  QStringList where{u"h.a_name = :op"_s, u"a.g_jy = 0"_s, u"a.g_sn <> :pd"_s};
  if (const QString c = queries::classCondition(u"a.gc_sn"_s, t.classSn, params); !c.isEmpty()) where << c;
  if (!t.key.isEmpty())
    where << queries::containsAny(
        {u"a.g_sn"_s, u"a.g_name"_s, u"a.g_jm"_s, u"a.gg_name"_s, u"a.color_name"_s, u"h.hz_txt1"_s}, u"key"_s, t.key,
        params);
  const QString join = sqlDialect().joinInOrder();
  return u"select a.g_sn, a.g_name, c.gc_name, a.dw_name, a.gg_name, a.color_name, h.hz_glkc as gl_pjjj, "
         "h.hz_kc as gl_kc, h.hz_kczje as gl_kczje, a.g_pjjj, h.hz_rksl as kc_sl, h.hz_cksl as kc_zsl, "
         "h.hz_txt2 as ck_sn, h.hz_txt1 as ck_name "
         // From the scratch rows out: each meets its goods by its key.
         "from jxc_jxchz h %1 jxc_goods a on a.g_sn = h.g_sn left join jxc_goodsclass c on c.gc_sn = a.gc_sn "
         "where "_s.arg(join) +
         // The scratch rows were written in goods order (collectHistoryRows): their ids give
         // the goods order without sorting the wide rows again.
         joined(where) + u" order by h.id"_s;
}

const QStringList& goodsInfoSortColumns() {
  static const QStringList columns{u"g_sn"_s,       u"g_name"_s, u"gc_name"_s, u"dw_name"_s, u"gg_name"_s,
                                   u"color_name"_s, u"g_jj"_s,   u"g_sj"_s,    u"g_jy"_s,    u"g_bz"_s};
  return columns;
}

QString goodsInfoStatement(const GoodsInfoTerms& t, QVariantMap& params) {
  params.insert(u"pd"_s, kPriceDifferenceGoods);
  QStringList where{u"a.g_sn <> :pd"_s};
  if (!t.showDisabled) where << u"a.g_jy = 0"_s;
  if (const QString c = queries::classCondition(u"a.gc_sn"_s, t.classSn, params); !c.isEmpty()) where << c;
  if (!t.text.isEmpty())
    where << queries::containsAny({u"a.g_jm"_s, u"a.g_name"_s, u"a.g_sn"_s, u"a.gg_name"_s}, u"key"_s, t.text, params);
  return u"select * from (select a.g_sn, a.g_name, c.gc_name, a.dw_name, a.gg_name, a.color_name, a.g_jj, a.g_sj, "
         u"a.g_jy, a.g_bz, "
         "a.gc_sn, a.g_jm from jxc_goods a left join jxc_goodsclass c on c.gc_sn = a.gc_sn where "_s +
         joined(where) + u") a"_s + orderBy(goodsInfoSortColumns(), t.sortColumn, t.descending, u"g_sn"_s);
}

}  // namespace stock
