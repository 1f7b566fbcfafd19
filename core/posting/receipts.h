#pragma once
// Posting of audited receipt (SK) and payment (FK) documents of jxc_ysyfk_dj into the
// receivables and payables ledger and the cash and bank journal. Each runs in one
// transaction (a savepoint inside the caller's) and throws PostingRefused, leaving nothing,
// when the document, its handler or its partner can't be found.
#include <QString>

void postCustomerReceipt(const QString& docNo);
void postSupplierPayment(const QString& docNo);
