#pragma once
// The statements of the goods sales statistics 商品销售统计 (TF_Spxstj): the sales and customer
// returns of a period line by line, per goods and per goods class (its first page); per
// supplier of the goods beside what was bought from that supplier, with the supplier's lines
// (按供货商统计); per customer or per customer and class, with the customer's lines and goods
// (按客户统计). One statement per view over the ledger's date index, every value bound.
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "statistics/ledgersums.h"

namespace statistics {

// The first page's filters.
struct SalesTerms {
  QString from, to;                  // "yyyy-MM-dd", "yyyy-MM-dd 23:59:59"
  QString classSn;                   // the class and its sub-classes; empty: all
  QString goodsText;                 // within the goods number, short code, name or specification
  QString warehouse;                 // a warehouse name; empty: all
  QString customerSn;                // empty: all
  QString dialogWarehouse, handler;  // names from the filter dialog; empty: all
  QString kind;                      // "xs" or "xt" alone; empty: both
};
enum class SalesView { Lines, Goods, Classes };
QString salesStatement(SalesView view, const SalesTerms& terms, QVariantMap& params);
// The ledger columns of the first page's lines, in the grid's order.
const QStringList& salesLineNames();

// The filters of the supplier and of the customer page.
struct PartnerTerms {
  QString from, to, classSn;
  QString partnerSn;  // the supplier or customer chosen; empty: every one
  QString region;     // the partner's region name; empty: all
  QString type;       // the supplier's type name, the customer's type number; empty: all
};
// Every supplier with its purchases (grouped by the rows' supplier) and the sales of the goods
// it supplies (grouped by the goods' supplier), the sell-through and margin on the total.
QString supplierStatement(const PartnerTerms& terms, QVariantMap& params);
// The sales, returns, receipts and purchase returns of the goods the supplier supplies.
QString supplierLinesStatement(const PartnerTerms& terms, const QString& supplierSn, QVariantMap& params);
const QStringList& supplierLineNames();

enum class CustomerView { Customers, CustomerClasses };
QString customerStatement(CustomerView view, const PartnerTerms& terms, QVariantMap& params);
// One customer's lines, and its goods with their supplier.
QString customerLinesStatement(const PartnerTerms& terms, const QString& customerSn, QVariantMap& params);
QString customerGoodsStatement(const PartnerTerms& terms, const QString& customerSn, QVariantMap& params);

// The sums of the customer page (xssl, je, taxje, zcb, xsje, xslr, lrl) and of a customer's
// goods (without the cost).
LedgerSums customerSums();
LedgerSums customerGoodsSums();

}  // namespace statistics
