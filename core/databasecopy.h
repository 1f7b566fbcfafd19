#pragma once
// A shop's whole database copied into another database, of the same engine or the other: a
// server's backup written as the file a backup is, a backup restored onto a server, a shop
// with one computer moved onto a server. The target gets the schema of today's table
// definitions in its engine's terms (its text columns compare without case, its indexes) and
// every row of every table the source holds, ids and auto-number counters kept.
#include <QString>

#include "platform/os/progress.h"

namespace qdb {
class Database;
}

namespace core {

// Makes every table of the schema with its indexes, and no row, in the empty target
// (on a server the text columns' extension and the program's functions first), in the
// transaction the caller holds on it.
void createShopSchema(qdb::Database& target);

// Copies the rows of every table of the schema that the source holds into the target made by
// createShopSchema, the columns both have (a source of an earlier version lacks some: they
// stay null or at their default), in one read of the source that sees one state of it
// throughout, inside the transaction the caller holds on the target. `progress` hears the
// rows copied out of the source's rows.
void copyShopRows(qdb::Database& source, qdb::Database& target, const qos::Progress& progress = {});

}  // namespace core
