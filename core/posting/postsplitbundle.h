#pragma once
// The split ("CF": one goods of the header leaves its warehouse, the lines' goods come into
// theirs) and the bundle ("KB": the lines' goods leave, the header goods comes in). The audit
// writes one movement-ledger row for the header and one per line, moves the stock rows, the
// goods' total stock and the month rows, walks the cost ledger, and books the amount by which
// the values that come in differ from those that leave as one expense row "成本差额".
//
// Both run inside the caller's transaction (a savepoint of their own) and throw
// PostingRefused before anything is written when the document, its handler or warehouse, the
// header goods, or a line's goods or warehouse is missing (the line is named).
#include <QString>

#include "core/posting/auditoccasion.h"

namespace posting {

// The occasion gives the log line its words (core/posting/auditoccasion.h).
void postSplit(const QString& docNo, AuditOccasion occasion = AuditOccasion::PendingAudited);
void postBundle(const QString& docNo, AuditOccasion occasion = AuditOccasion::PendingAudited);

}  // namespace posting
