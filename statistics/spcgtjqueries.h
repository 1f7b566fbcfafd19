#pragma once
// The statements of the goods purchase statistics 商品采购统计 (TF_Spcgtj): the purchase
// receipts and purchase returns of a period line by line, per goods and per goods class. One
// statement per view over the ledger's date index, every value bound.
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "statistics/ledgersums.h"

namespace statistics {

struct PurchaseTerms {
  QString from, to;   // "yyyy-MM-dd", "yyyy-MM-dd 23:59:59"
  QString classSn;    // the class and its sub-classes; empty: all
  QString goodsText;  // within the goods number, short code, name or specification
  // The filter dialog's, for one statistic: the supplier picked, else the suppliers whose
  // number, short code or name holds the text; the handler's name; "cj" or "ct" alone; a
  // warehouse key. Empty: no condition.
  QString supplierSn, supplierText, handler, kind, warehouse;
};
enum class PurchaseView { Lines, Goods, Classes };
// The lines and the goods take every term; the classes only the period, the class and the
// warehouses the operator is bound to.
QString purchaseStatement(PurchaseView view, const PurchaseTerms& terms, QVariantMap& params);
const QStringList& purchaseLineNames();
// The goods of the purchases: each goods' number, greatest name, unit, specification, colour
// and supplier (gname, dwname, ggname, colorname, ghsname) beside its purchaseSums().
LedgerGrouping purchaseGoodsGrouping();

}  // namespace statistics
