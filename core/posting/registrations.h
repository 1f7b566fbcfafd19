#pragma once
// Audit and un-audit of the registrations of jxc_ysyfk_dj: amounts owed (YS by customers, YF
// to suppliers) and receipts and payments (SK, FK). An audit copies the registration into
// the partner ledger jxc_ysyfk (a receipt or payment also into the cash and bank journal)
// and recomputes the running balances from its date; an un-audit removes those rows and
// recomputes again. Each runs in one transaction (a savepoint inside its caller's), reads
// the registration's state inside it, never asks anything and returns whether it changed
// the registration: an audited one is not audited again, a pending one not un-audited.
// A registration that is gone, or whose partner or handler is gone, is refused with
// PostingRefused and nothing is written.
#include <QString>

bool auditRegistration(const QString& docNo);
bool unauditRegistration(const QString& docNo);
