#pragma once
// The purchase return ("CT") as a member of the document frame: its descriptor and the rules
// its save and audit add to the frame's. Header amounts are stored negated, lines positive.
#include "documents/documentrules.h"

namespace purchasing {

const docs::DocumentKind& returnKind();

// Values the return's save reads from SaveRequest::values.
inline const QString kSourceReceipt = QStringLiteral("receipt");  // the receipt returned whole; empty for a free return

class ReturnRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return returnKind(); }
  // A receipt returned whole by another return already.
  QString refuseSave(const docs::SaveRequest& request) const override;
  // The stock shortage in the warehouse the goods leave: refused, or asked while negative
  // stock is allowed (csKc).
  docs::SaveVerdicts saveVerdicts(const QString& number, const docs::SaveRequest& request) const override;
  // Marks the receipt returned whole by this return.
  void afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) override;
  void post(const QString& docNo) override;
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

// The shortage of the return's lines in its warehouse, as stockShortageMessage words it
// ("CT"); a goods without a stock row there counts as stock 0.
QString returnShortage(const QString& docNo, const QString& warehouseSn);

}  // namespace purchasing
