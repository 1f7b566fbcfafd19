#pragma once
// The shape of an order kind on the document frame (a purchase order, a sales order): an order
// moves no stock and no money. Its audit only marks it audited and numbers its lines (id2 =
// id, which the line taken into a receipt or a sale keeps as id3); its un-audit only takes the
// mark back, after the question. A member names its kind.
#include "documents/documentrules.h"

namespace docs {

class OrderRules : public DocumentRules {
 public:
  void markAudited(const QString& docNo) override;
  void post(const QString&) override {}
  // Back to pending: the status, checker and check date, nothing else; taken orders too.
  posting::Verdict unaudit(const QString& docNo, const posting::Consent& consent) override;
};

}  // namespace docs
