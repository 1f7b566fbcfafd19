#pragma once
// Audited purchase orders taken into a purchase receipt: the frame's order import
// (documents/orderimport) on the purchase order's descriptor. The receipt's save marks the
// order taken (j_qk = 1).
#include "documents/orderimport.h"

namespace purchasing {

const docs::OrderImportKind& purchaseOrderImport();

// Called by the receipt's save, inside its transaction.
void markOrderTaken(const QString& orderNo);

}  // namespace purchasing
