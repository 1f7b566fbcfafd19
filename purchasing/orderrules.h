#pragma once
// The purchase order ("CD") as a member of the document frame. An order moves no stock and
// no money: its audit only marks it audited (and numbers its lines for the import into a
// receipt), its un-audit only takes the mark back.
#include "documents/documentrules.h"

namespace purchasing {

const docs::DocumentKind& orderKind();

class OrderRules : public docs::DocumentRules {
 public:
  const docs::DocumentKind& kind() const override { return orderKind(); }
  void markAudited(const QString& docNo) override;
  void post(const QString&) override {}
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

// Takes an audited order back to pending: its status, checker and check date, nothing else.
}  // namespace purchasing
