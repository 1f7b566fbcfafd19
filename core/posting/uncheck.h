#pragma once
// Un-audit: takes an audited document back to pending and removes everything its posting
// wrote. A list form clears unCheckResult, calls the routine of the document's kind (by the
// first two characters of its number) and refreshes when unCheckResult reads "ok".
//
// Each routine first checks its rights and blocking rules and asks its questions (through the
// prompt service); only then does it change anything, all in one transaction that also writes
// the log line. With openParam "kcpd" the per-document confirmation is not asked.
#include <QString>

// "ok" after a completed un-audit; left as the caller set it otherwise.
inline QString unCheckResult;

// Purchase and sales documents.
void unCheckPurchaseReceipt(const QString& docNo);  // CJ
void unCheckPurchaseReturn(const QString& docNo);   // CT
void unCheckSale(const QString& docNo);             // XS
void unCheckSaleReturn(const QString& docNo);       // XT
void unCheckExchange(const QString& docNo);         // XH

// The audited return that cancel-inbound wrote over the open remainder of the receipt (its
// ledger rows carry the receipt lines' id2), or empty; while it stands the receipt stays
// audited. The same for the customer return that cancel-issue writes over a sale.
QString cancelInboundReturnOf(const QString& receiptNo);
QString cancelIssueReturnOf(const QString& saleNo);

// Stock and goods-loan documents.
void unCheckTransfer(const QString& docNo);      // DB
void unCheckStocktake(const QString& docNo);     // PD
void unCheckSplit(const QString& docNo);         // CF
void unCheckBundle(const QString& docNo);        // KB
void unCheckLoss(const QString& docNo);          // BS
void unCheckOverflow(const QString& docNo);      // BY
void unCheckCustomerLoan(const QString& docNo);  // JH
void unCheckLoanReturn(const QString& docNo);    // HH
