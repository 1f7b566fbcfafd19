#pragma once
// The stocktaking sheet (PD) as a kind of the document frame: a warehouse, a handler and the
// counted quantity of each goods; its audit makes the count the stock of record
// (core/posting/poststocktake.h) and its un-audit puts back the stock each line recorded.
#include "documents/documentrules.h"

namespace stock {

const docs::DocumentKind& stocktakeKind();

class StocktakeRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return stocktakeKind(); }
  // A sheet dated before another sheet, or counting goods that moved after its day.
  docs::SaveVerdicts saveVerdicts(const QString& number, const docs::SaveRequest& request) const override;
  // Refused when a counted goods moved after the sheet's day (the count would overwrite it).
  void post(const QString& docNo) override;
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

StocktakeRules& stocktakeRules();

}  // namespace stock
