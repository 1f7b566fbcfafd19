#pragma once
// "取消盘点之后的全部单据": every document booked after the last audited stocktaking is taken
// back to pending through its kind's un-audit routine, the newest first, so that no un-audit
// meets a later document the walk is about to remove; each document is one transaction. The
// operator consented up front, so no routine puts its own question; a refusal leaves its
// document audited and is counted as not undone. The sheet itself stays audited.
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

#include "core/posting/uncheck.h"

namespace posting {

struct StocktakeSheet {
  QString docNo;
  QString date;
  qint64 lastRow = 0;  // the id of the sheet's last ledger row, 0 without one
};

// The last audited sheet: the greatest pd_rq, then the greatest id.
std::optional<StocktakeSheet> lastAuditedStocktake();

// The numbers of the ledger rows whose kind is neither "pd" nor "qc" and whose gl_kdrq sorts
// after the date text, or falls on that day and was booked after the sheet's last ledger row
// (sheetRow, when not 0): documents dates carry no time, and a document of the sheet's own day
// audited after the count changed what it counted. Each once, the document booked last first.
QStringList documentsBookedAfter(const QString& date, qint64 sheetRow = 0);

// The un-audit routine of the number's kind by its first two letters; null for a kind the
// walk leaves alone.
UncheckRoutine cascadeRoutineFor(const QString& docNo);

struct CascadeOutcome {
  int collected = 0;  // documents found after the sheet
  int undone = 0;     // of them, the ones taken back
  QList<Verdict> verdicts;
  // The error that stopped the walk (a full disk …) and the document it stopped at; the
  // documents taken back before it stay taken back.
  std::exception_ptr failure;
  QString failedDocNo;
};

// Takes back every document booked after the date (and after the sheet's last row, as
// documentsBookedAfter), the newest first. An error in one document's un-audit, which leaves
// that document as it was, stops the walk there: the older ones stay audited.
CascadeOutcome unauditBookedAfter(const QString& date, qint64 sheetRow = 0);

}  // namespace posting
