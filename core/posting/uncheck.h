#pragma once
// Un-audit: takes an audited document back to pending and removes everything its posting
// wrote. The routine of a document's kind (by the first two characters of its number) returns
// its verdict (core/posting/verdict.h): done, untouched, refused with the text to show, or the
// question to answer Yes before it is called again with that consent.
//
// Each routine first checks its rights and blocking rules and puts its questions; only then
// does it change anything, all in one transaction that also writes the log line. With the
// confirmation consented (the walk of "全部取消") the per-document confirmation is not put.
#include <QString>

#include "core/posting/verdict.h"

// Purchase and sales documents.
posting::Verdict unCheckPurchaseReceipt(const QString& docNo, const posting::Consent& consent = {});  // CJ
posting::Verdict unCheckPurchaseReturn(const QString& docNo, const posting::Consent& consent = {});   // CT
posting::Verdict unCheckSale(const QString& docNo, const posting::Consent& consent = {});             // XS
posting::Verdict unCheckSaleReturn(const QString& docNo, const posting::Consent& consent = {});       // XT
posting::Verdict unCheckExchange(const QString& docNo, const posting::Consent& consent = {});         // XH

// The audited return that cancel-inbound wrote over the open remainder of the receipt (its
// ledger rows carry the receipt lines' id2), or empty; while it stands the receipt stays
// audited. The same for the customer return that cancel-issue writes over a sale.
QString cancelInboundReturnOf(const QString& receiptNo);
QString cancelIssueReturnOf(const QString& saleNo);

// Stock and goods-loan documents.
posting::Verdict unCheckTransfer(const QString& docNo, const posting::Consent& consent = {});      // DB
posting::Verdict unCheckStocktake(const QString& docNo, const posting::Consent& consent = {});     // PD
posting::Verdict unCheckSplit(const QString& docNo, const posting::Consent& consent = {});         // CF
posting::Verdict unCheckBundle(const QString& docNo, const posting::Consent& consent = {});        // KB
posting::Verdict unCheckLoss(const QString& docNo, const posting::Consent& consent = {});          // BS
posting::Verdict unCheckOverflow(const QString& docNo, const posting::Consent& consent = {});      // BY
posting::Verdict unCheckCustomerLoan(const QString& docNo, const posting::Consent& consent = {});  // JH
posting::Verdict unCheckLoanReturn(const QString& docNo, const posting::Consent& consent = {});    // HH

// The signature every un-audit routine shares.
using UncheckRoutine = posting::Verdict (*)(const QString& docNo, const posting::Consent& consent);

// The un-audit routine of the number's kind by its first two letters (the thirteen kinds
// above); null for any other number.
UncheckRoutine uncheckRoutineFor(const QString& docNo);
