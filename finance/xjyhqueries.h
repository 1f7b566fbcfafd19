#pragma once
// The lists of the cash and bank journal window: the pending rows, the audited rows and the
// audited movement and closing balance per account. Typed values reach the statements only
// as bound parameters.
#include <QString>
#include <QVariantMap>

namespace finance {

struct JournalFilter {
  QString from, to;  // the period's bounds as the list compares them
  QString account;   // empty: every account
  QString key;       // trimmed and shaped (safeText); empty: no condition
};

struct JournalStatement {
  QString sql;
  QVariantMap params;
};

// Pending rows dated from .. to, newest first.
JournalStatement pendingRows(const JournalFilter& filter);
// Audited rows dated from .. to, by account, date and id.
JournalStatement auditedRows(const JournalFilter& filter);
// One row per account with audited rows in the period: their movement (sfje) and the balance
// after the account's last audited row up to the period's end (ljje, no keyword condition).
JournalStatement accountTotals(const JournalFilter& filter);

}  // namespace finance
