#pragma once
// The sales order ("XD") as a member of the document frame, on the frame's order shape
// (documents/orderrules.h): a customer's order moves no stock and no money; its audit marks it
// and numbers its lines for the import into a sale, which marks it taken (ls_qk).
#include "documents/orderrules.h"

namespace sales {

const docs::DocumentKind& salesOrderKind();

class SalesOrderRules : public docs::OrderRules {
 public:
  const docs::DocumentKind& kind() const override { return salesOrderKind(); }
  // The contract made for the order is linked to its customer and number.
  void afterHeaderInsert(const QString& docNo, const docs::SaveRequest& request) override;
};

}  // namespace sales
