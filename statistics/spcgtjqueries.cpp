/*
 * Turns the purchase terms into one SQL statement and its bound values. purchaseRows collects
 * conditions and bindings in a LedgerRows, and purchaseStatement then lists or groups those rows
 * according to the view, so the three views share the period, class and warehouse conditions.
 */
#include "statistics/spcgtjqueries.h"

#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

LedgerRows purchaseRows(PurchaseView view, const PurchaseTerms& t) {
  const bool narrowed = view != PurchaseView::Classes;
  // An empty kind reads receipts and returns together. For the classes a kind of "ct" is ignored
  // and both are still read.
  LedgerRows rows(narrowed && !t.kind.isEmpty() ? QStringList{t.kind} : QStringList{u"cj"_s, u"ct"_s}, t.from, t.to);
  rows.inClass(t.classSn).inOwnWarehouses();
  if (!narrowed) return rows;
  rows.containing({u"a.g_sn"_s, u"a.g_jm"_s, u"a.g_name"_s, u"a.gg_name"_s}, t.goodsText)
      .equal(u"a.u_name"_s, t.handler)
      .equal(u"a.ck_sn"_s, t.warehouse);
  // A picked supplier number wins over typed text, which is looked at when no number is set.
  if (!t.supplierSn.isEmpty()) {
    rows.equal(u"a.ghs_sn"_s, t.supplierSn);
  } else if (!t.supplierText.isEmpty()) {
    QVariantMap values;
    const QString matched = queries::containsAny({u"s.ghs_sn"_s, u"s.ghs_jm"_s, u"s.ghs_name"_s}, u"supplier"_s,
                                                 t.supplierText, values);
    // The text's value is bound again through rows, and what bind() returns replaces :supplier, so
    // it travels with the other parameters. replace() changes its string in place, hence the copy
    // of the const matched.
    rows.where(u"a.ghs_sn in (select s.ghs_sn from jxc_ghsxx s where "_s +
               QString(matched).replace(u":supplier"_s, rows.bind(values.value(u"supplier"_s))) + u")"_s);
  }
  return rows;
}

}  // namespace

const QStringList& purchaseLineNames() {
  static const QStringList names{u"gl_djh"_s,     u"gl_kdrq"_s,  u"ghs_name"_s, u"g_sn"_s,   u"g_name"_s,
                                 u"ck_name"_s,    u"dw_name"_s,  u"gl_dj"_s,    u"gl_sl"_s,  u"gl_je"_s,
                                 u"gl_tax"_s,     u"gl_taxdj"_s, u"gl_taxje"_s, u"gl_zje"_s, u"gg_name"_s,
                                 u"color_name"_s, u"u_name"_s};
  return names;
}

LedgerGrouping purchaseGoodsGrouping() {
  // Grouping is by the number alone: goods bought from suppliers A and B give one row, showing B.
  return {u"a.g_sn"_s,
          {u"a.g_sn"_s, u"max(a.g_name) as gname"_s, u"max(a.dw_name) as dwname"_s, u"max(a.gg_name) as ggname"_s,
           u"max(a.color_name) as colorname"_s, u"max(a.ghs_name) as ghsname"_s}};
}

QString purchaseStatement(PurchaseView view, const PurchaseTerms& terms, QVariantMap& params) {
  const LedgerRows rows = purchaseRows(view, terms);
  params = rows.params();
  switch (view) {
    case PurchaseView::Lines:
      return listedStatement(rows, purchaseLineNames());
    case PurchaseView::Goods:
      return groupedStatement(rows, purchaseGoodsGrouping(), purchaseSums());
    case PurchaseView::Classes:
      return groupedStatement(rows,
                              {u"b.gc_sn"_s,
                               {u"b.gc_sn"_s, u"max(c.gc_name) as gcname"_s},
                               {u"join jxc_goodsclass c on c.gc_sn = b.gc_sn"_s}},
                              purchaseSums());
  }
  return {};
}

}  // namespace statistics
