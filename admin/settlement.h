#pragma once
// Data settlement: everything dated on or before a cut-off date is summed into jxc_nj,
// deleted, and the ledgers are compressed into one carry-forward row per goods and warehouse,
// partner or account. Dates are compared by their date part ("yyyy-MM-dd"), so a document of
// the cut-off day stored with its time goes together with its ledger rows.
#include <QString>

// The text every carry-forward row carries.
inline const QString kCarryForwardText = QStringLiteral("数据结算结转");

// True when a settlement with a cut-off on or after the date exists already.
bool settledAlready(const QString& cutOff);

// Runs the whole settlement in one transaction: it commits whole or, on any error, rolls
// back and rethrows, leaving every document and ledger row in place. `today` is the day
// written as the settlement's day.
void settleData(const QString& cutOff, const QString& today);
