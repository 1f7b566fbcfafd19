#pragma once
// Posting of audited sales (XS) and customer returns (XT): cash and bank journal,
// receivables, invoice register, freight and packing expenses of sales, movement ledger with
// the component rows of composite goods, stock per warehouse and per goods, the cost walk
// and the month rows of stock.
//
// Each posting runs in one transaction, or as a joined step of the audit's transaction that
// calls it (no savepoint: the audit commits it whole, and a posting that fails leaves the
// audit able only to roll back), so nothing is ever half posted. A header whose handler, customer or
// warehouse is missing throws PostingRefused before anything is written, as does a return that
// takes back more of a sale's line than is left of it (core/posting/returnablesale).
#include <QString>

void postSale(const QString& docNo);
// A till sale: `paidFromStoredValue` is the part of its paid amount the member's card paid. The
// card's top-up booked that money into cash already, so the sale's cash row leaves it out.
void postTillSale(const QString& docNo, double paidFromStoredValue);
void postSaleReturn(const QString& docNo);

// The sale's counterpart of balancePurchaseDiscount.
void balanceSaleDiscount(const QString& docNo, double due, double paid);
