#pragma once
// Data settlement: everything dated on or before a cut-off date is summed into jxc_nj,
// deleted, and the ledgers are compressed into one carry-forward row per goods and warehouse,
// partner or account. Dates are compared by their date part ("yyyy-MM-dd"), so a document of
// the cut-off day stored with its time goes together with its ledger rows.
#include <QString>

#include "platform/os/progress.h"

// The text every carry-forward row carries.
inline const QString kCarryForwardText = QStringLiteral("数据结算结转");

// True when a settlement with a cut-off on or after the date exists already.
bool settledAlready(const QString& cutOff);

// Why the cut-off can't be settled, or empty: audited purchase receipts dated on or before it
// whose goods are not all taken in or cancelled, or audited sales whose goods are not all issued
// or cancelled (two-stock mode). Deleted, nothing would be left to move those goods or cancel
// them, and the warehouse would stay apart from its book stock for good; the message names them.
QString settlementRefusal(const QString& cutOff);

// Runs the whole settlement in one transaction: it commits whole or, on any error, rolls
// back and rethrows, leaving every document and ledger row in place. `today` is the day
// written as the settlement's day. Throws PostingRefused with settlementRefusal's message
// before anything is written. A receipt or payment registered after the cut-off against a
// document the settlement removes no longer names it (gl_djh2), as no carry-forward row names
// a document. `progress` hears the rows of the tables gone through out of all of them.
void settleData(const QString& cutOff, const QString& today, const qos::Progress& progress = {});
