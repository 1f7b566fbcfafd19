#pragma once
// Posting of audited loss (BS) and overflow (BY) documents: one movement-ledger row per line
// ("bs" out of the warehouse, "by" into it, at the line's price), the warehouse's stock rows,
// the goods' total stock, the month row of the warehouse, the cost walk from the document's
// date, and the document's value as an expense ("费用") or income ("收入") row of jxc_yyfy.
//
// Each posting runs in one transaction, a savepoint inside the audit that calls it. A document
// that is not there, whose warehouse or handler is gone, or whose lines name a goods that is
// gone or hold a quantity that is not above 0 is refused (PostingRefused) before anything is
// written: no line is left out of the posting.
#include <QString>

#include "core/posting/auditoccasion.h"

// The occasion gives the log line its words (core/posting/auditoccasion.h).
void postLoss(const QString& docNo, posting::AuditOccasion occasion = posting::AuditOccasion::PendingAudited);
void postOverflow(const QString& docNo, posting::AuditOccasion occasion = posting::AuditOccasion::PendingAudited);
