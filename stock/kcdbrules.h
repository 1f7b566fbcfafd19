#pragma once
// The stock transfer ("DB", 库存调拨) as a member of the document frame: its descriptor, its
// price rule and the rules its save and audit add to the frame's. Goods leave the source
// warehouse (ck_out) and enter the target (ck_in); the audit is the engine's postTransfer.
#include "documents/documentrules.h"

namespace stock {

const docs::DocumentKind& transferKind();

// The price rule of the transfer (csDbdj): "2" prices a new line at the goods' purchase price
// g_jj, anything else at its cost in the source warehouse on the transfer's date; "1" also
// values the line at the goods' sale price and shows the sale price in place of the unit price.
double transferUnitPrice(const QString& goodsSn, const QString& sourceSn, const QString& date);
bool valuesAtSalePrice();
// The unit price is shown (to operators who may see costs) wherever the sale price is not.
bool showsUnitPrice();
// The line amount: unit price × quantity, or the sale price × quantity under csDbdj "1";
// rounded to csJews decimals while document totals are rounded (csZjews).
double transferLineAmount(double unitPrice, double salePrice, double quantity);
// The goods' sale price g_sj, 0 when empty.
double goodsSalePrice(const QString& goodsSn);

// The first goods of the document whose lines need more than the book stock of its source
// warehouse (stockShortageMessage "DB"), empty when the stock covers them.
QString transferShortage(const QString& docNo);

class TransferRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return transferKind(); }
  // No target warehouse, or the target the source.
  QString refuseSave(const docs::SaveRequest& request) const override;
  // The source's shortage: refused, or asked while negative stock is allowed (csKc).
  docs::SaveVerdicts saveVerdicts(const QString& number, const docs::SaveRequest& request) const override;
  void post(const QString& docNo) override;
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

TransferRules& transferRules();

// The refusal of a transfer whose two warehouses are one.
QString sameWarehousesText();

}  // namespace stock
