#pragma once
// Posting of an audited stock transfer ("DB"): the goods leave the source warehouse and enter
// the target at the price of the line (the source's cost when it was entered). Each line
// writes two ledger rows "db", the incoming ones ("调拨入库", target warehouse) first, then
// the outgoing ones ("调拨出库", source, quantities and amounts negative); each moves its
// warehouse's physical and book stock (a target without a stock row of the goods gets one at
// the line's price), the cost walk runs once per goods and warehouse from the transfer's date,
// and each warehouse's month row of the transfer's month takes what moved. The goods' total stock
// g_kc and its counters stay as they are: a transfer changes where the stock is, not how much.
#include <QString>

#include "core/posting/auditoccasion.h"

namespace posting {

// Books the transfer, inside the caller's transaction (a savepoint of its own). Throws
// PostingRefused before anything is written when the header, a warehouse, the handler or a
// goods is missing, and, while negative stock is forbidden (csKc off), when the source's book
// stock does not cover the lines (a goods without a stock row there has none).
// The occasion gives the log line its words (core/posting/auditoccasion.h).
void postTransfer(const QString& docNo, AuditOccasion occasion = AuditOccasion::PendingAudited);

}  // namespace posting
