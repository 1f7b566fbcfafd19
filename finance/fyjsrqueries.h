#pragma once
// The lists of the expenses and income window: the pending records, the audited records and
// their sums per type and department. A record is listed with its handler and department
// rows only (one whose handler or department is gone is not). Typed values reach the
// statements only as bound parameters.
#include "finance/xjyhqueries.h"

namespace finance {

struct ExpenseFilter {
  QString from, to;  // the period's bounds as the list compares them
  QString type;      // a type's name; empty: every type
  QString deptSn;    // empty: every department
};

// Pending records of the period, by id.
JournalStatement pendingRecords(const ExpenseFilter& filter);
// Audited expense and income records of the period, newest first.
JournalStatement auditedRecords(const ExpenseFilter& filter);
// Per type (by its id) and department: the sum of the audited records of exactly the type's
// name (fyje) with the type's remark; records of a name no type bears are left out.
JournalStatement recordTotals(const ExpenseFilter& filter);

}  // namespace finance
