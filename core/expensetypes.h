#pragma once
// The types of expense and income records (jxc_fylx): a name, a direction (0 expense, 1
// income) and a remark. Records keep the name of their type as it read when they were
// entered, so a renamed type leaves them as they are. Names are unique whatever their
// direction, compared as stored (trimmed, shaped by safeText) and, as the name column
// compares, letter case aside; "费用" and "收入" are built in and never deleted.
//
// Each write runs in one transaction and checks its rules inside it; a refusal is a
// PostingRefused with the operator's text, and nothing is written then.
#include <QString>

// Adds the type; returns its id, 0 (nothing written) for an empty name.
qint64 addExpenseType(const QString& name, const QString& note, bool income);
// Renames the type and rewrites its remark; its direction stays. False for an empty name.
bool modifyExpenseType(qint64 id, const QString& name, const QString& note);

// Why the type can't be deleted (built in, or a record of exactly its name exists); empty
// when it can.
QString expenseTypeDeleteRefusal(qint64 id);
// Deletes the type.
void deleteExpenseType(qint64 id);
