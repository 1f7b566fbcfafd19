#pragma once
// The customer return ("XT") as a member of the document frame: its descriptor, the rules its
// save and audit add to the frame's, and the whole-sale return (every line of an audited sale
// copied into the return, the sale marked ls_th = 1 with the return's number in ls_fdmc).
// Header amounts are stored negated, lines positive.
#include "documents/documentrules.h"
#include "documents/wholereturn.h"

namespace sales {

const docs::DocumentKind& saleReturnKind();

// Values the return's save reads from SaveRequest::values.
inline const QString kSourceSale = QStringLiteral("sale");  // the sale returned whole; empty for a free return

class SaleReturnRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return saleReturnKind(); }
  // A sale returned whole by another return already.
  QString refuseSave(const docs::SaveRequest& request) const override;
  // Marks the sale returned whole by this return.
  void afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) override;
  void post(const QString& docNo) override;
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

// The whole-sale return: from jxc_lsxsd / jxc_lsxssp into jxc_xsthsp.
const docs::WholeReturnKind& wholeSaleReturn();
bool saleReturnedWhole(const QString& saleNo);
// Releases the sale the return of that number returned whole (inside the caller's transaction).
void releaseSaleReturnedWhole(const QString& returnNo);

}  // namespace sales
