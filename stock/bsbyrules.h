#pragma once
// The loss ("商品报损", BS) and overflow ("商品报溢", BY) documents: two kinds of one shape,
// entered on one tab of TF_Bsby. A document names one warehouse and a handler; its lines hold
// a goods, a quantity above 0, the warehouse's cost price when the line was added and the
// amount at that price. The audit posts through core/posting/postlossoverflow, the un-audit is
// the engine's unCheckLoss / unCheckOverflow.
#include "documents/documentrules.h"

namespace stock {

const docs::DocumentKind& lossKind();
const docs::DocumentKind& overflowKind();
// The kind whose prefix the number bears (BS or BY); the loss for any other number.
const docs::DocumentKind& lossOverflowKindOf(const QString& docNo);

class LossOverflowRules : public docs::DocumentRules {
 public:
  explicit LossOverflowRules(const docs::DocumentKind& kind) : kind_(kind) {}
  const docs::DocumentKind& kind() const override { return kind_; }
  void post(const QString& docNo) override;
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;

 private:
  const docs::DocumentKind& kind_;
};

LossOverflowRules& lossRules();
LossOverflowRules& overflowRules();

// The kind's word, "报损" or "报溢" ("商品" + word is its caption).
QString lossOverflowWord(const docs::DocumentKind& kind);

// The select list of the lines of either kind over the line s and the goods g, under the
// names both kinds share: sl, dj, zje and dnote for the quantity, price, amount and remark.
QString lossOverflowLineColumns(const docs::DocumentKind& kind);

}  // namespace stock
