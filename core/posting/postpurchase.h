#pragma once
// Posting of audited purchase receipts (CJ) and purchase returns (CT): cash and bank journal,
// payables, invoice register, freight and packing expenses, movement ledger, stock per
// warehouse and per goods, the moving-average cost and the month rows of stock.
//
// Each posting runs in one transaction, or as a joined step of the audit's transaction that
// calls it (no savepoint: the audit commits it whole, and a posting that fails leaves the
// audit able only to roll back), so nothing is ever half posted. A header whose handler, supplier or
// warehouse is missing throws PostingRefused before anything is written.
#include <QString>

#include "core/posting/auditoccasion.h"

void postPurchaseReceipt(const QString& docNo);
// The occasion gives the return's log line its words: "增加采购退货单" for a return saved and
// audited at once, "审核采购退货单" for a pending one audited (the one-argument form).
void postPurchaseReturn(const QString& docNo);
void postPurchaseReturn(const QString& docNo, posting::AuditOccasion occasion);

// Books the difference between the amount due and the amount paid of a receipt into its
// lines before posting: on a price-difference line "00000000" (csXsjgts "1") or spread over
// the lines (csXsjgts "0").
void balancePurchaseDiscount(const QString& docNo, double due, double paid);
