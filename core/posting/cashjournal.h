#pragma once
// The cash and bank journal's own documents: pay-ins (XJ), pay-outs (XC) and transfers (XZ,
// two rows under one number), written pending into jxc_xjyh, audited into their accounts'
// running balances and taken back to pending; and the recompute of the running balances.
//
// Each routine runs in one transaction (a savepoint inside its caller's) and asks nothing.
// A write refused is a PostingRefused with the operator's text, before anything is written;
// the un-audit returns its verdict (core/posting/verdict.h).
#include <QString>

#include "core/posting/verdict.h"

// A pay-in or pay-out as entered: the amount as typed (a pay-out is stored negated).
struct CashEntry {
  QString date;  // "yyyy-MM-dd"
  QString handler;
  QString account;
  double amount = 0;
  QString note;  // stored as given
};

enum class CashEntryKind { PayIn, PayOut };

// Appends the pending row numbered for its date; with auditAtOnce (csShdj) it is audited in
// the same transaction. Returns its number.
QString addCashEntry(CashEntryKind kind, const CashEntry& entry, bool auditAtOnce);
// Rewrites the pending pay-in or pay-out row: date, handler, amount (with its kind's sign),
// account and note; its number and kind stay. Refused once it is audited or gone.
void modifyCashEntry(qint64 rowId, const CashEntry& entry);

struct CashTransfer {
  QString date;  // "yyyy-MM-dd"
  QString handler;
  QString source, target;
  double amount = 0;
  QString sourceNote, targetNote;
};
// The transfer's two pending rows under one number: the amount out of the source, into the
// target. Refused when the amount exceeds the source's current audited balance
// (cashBalance). With auditAtOnce both rows are audited in the same transaction.
QString addCashTransfer(const CashTransfer& transfer, bool auditAtOnce);

// Deletes every row of the pending document (both rows of a transfer). Refused when one of
// them is audited; false when no row carries the number.
bool deletePendingCashDocument(const QString& docNo);

// Audits every pending row of the number and recomputes each row's account from the row's
// date; false when none was pending.
bool auditCashDocument(const QString& docNo);

// Takes an audited pay-in, pay-out or transfer back to pending (its rows' running balance
// back to 0) and recomputes each account from its row's date. Refused for any other number
// and without right 14 of rcgl; asks the confirmation first.
posting::Verdict unCheckCashDocument(const QString& docNo, const posting::Consent& consent = {});

// Recomputes the running balances from the date on: of the named account, or of every
// account of jxc_yhzh in id order when the name is empty.
void recomputeCashBalances(const QString& account, const QString& fromDate);
