#pragma once
// Expense (FY) and income (SR) records of jxc_yyfy as the operator enters them: written
// pending, audited into the cash and bank journal (one row of kind "费用付款" or "收入收款"
// under the record's number, unless the account is "不记入账户") and taken back to pending.
// Records that postings write under their own document's number are born audited and go
// with their document's un-audit, never here.
//
// Each routine runs in one transaction (a savepoint inside its caller's), reads the record's
// state again inside it and asks nothing. A write refused is a PostingRefused with the
// operator's text, before anything is written; the un-audit returns its verdict.
#include <QString>

#include "core/posting/verdict.h"

enum class ExpenseKind { Expense, Income };

inline const QString kNoAccount = QStringLiteral("不记入账户");

// A record as entered: the amount as typed (an expense is stored negated).
struct ExpenseEntry {
  QString date;  // "yyyy-MM-dd"
  QString type;  // the type's name, stored as it reads then
  QString handlerSn, deptSn;
  QString account;  // an account's name or kNoAccount
  double amount = 0;
  QString note;  // stored as given
};

// Appends the pending record numbered for its date (FY or SR); with auditAtOnce (csShdj) it
// is audited in the same transaction. Returns its number.
QString addExpenseRecord(ExpenseKind kind, const ExpenseEntry& entry, bool auditAtOnce);
// Rewrites the pending record's date, type, handler, department, account, amount (with its
// kind's sign) and remark; number, operator and kind stay. Refused once audited or gone.
void modifyExpenseRecord(qint64 id, const ExpenseEntry& entry);
// Deletes the pending record; refused once audited, false when it is gone.
bool deletePendingExpense(qint64 id);

// Audits the pending record: its journal row (kind, the handler's and department's names,
// the amount as stored) and the account's running balances from the record's date. False
// when it is no longer pending; refused when its account is no longer one of jxc_yhzh.
bool auditExpenseRecord(qint64 id);

// Takes an audited FY or SR record back to pending, removes its journal rows and recomputes
// their accounts. Refused for a record another document wrote and without right 13 of rcgl;
// asks the confirmation first.
posting::Verdict unCheckExpenseRecord(qint64 id, const posting::Consent& consent = {});
