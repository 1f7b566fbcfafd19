#pragma once
// The goods loan ("JH", 客户借货) as a member of the document frame: its descriptor and the
// rules its save and audit add to the frame's. A loan names a customer, the warehouse the goods
// leave and a handler; each line holds a quantity at the warehouse's cost when it was entered,
// a daily rent per unit, a deposit and the account the deposit went into. Returns and
// conversions ("HH") live in the loan's own tables (jh_flag "hh"), always audited.
#include "documents/documentrules.h"

namespace relations {

const docs::DocumentKind& loanKind();

// The first goods of the loan that needs more than the book stock of its warehouse
// (stockShortageMessage "JH"), empty when the stock covers it.
QString loanShortage(const QString& docNo);

class LoanRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return loanKind(); }
  // The warehouse's shortage: refused, or asked while negative stock is allowed (csKc).
  docs::SaveVerdicts saveVerdicts(const QString& number, const docs::SaveRequest& request) const override;
  // A loan saved with its audit logs its save as a pending one does.
  void afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) override;
  void post(const QString& docNo) override;
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

LoanRules& loanRules();

// Whole days from the loan's date to today, the loan day counted as the first.
double daysLent(const QString& loanDate);

}  // namespace relations
