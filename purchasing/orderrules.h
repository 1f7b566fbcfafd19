#pragma once
// The purchase order ("CD") as a member of the document frame, on the frame's order shape
// (documents/orderrules.h): it moves no stock and no money.
#include "documents/orderrules.h"

namespace purchasing {

const docs::DocumentKind& orderKind();

class OrderRules : public docs::OrderRules {
 public:
  const docs::DocumentKind& kind() const override { return orderKind(); }
};

}  // namespace purchasing
