/*
 * Gets the row writer from the connection's backend, so constructing a BulkInsert on a closed
 * connection throws.
 */
#include "platform/db/bulkinsert.h"

#include "platform/db/backend.h"
#include "platform/db/database.h"

namespace qdb {

BulkInsert::BulkInsert(Database& db, const QString& table, const QStringList& columns)
    : impl_(db.backend().bulkInsert(table, columns)) {}

BulkInsert::~BulkInsert() = default;

}  // namespace qdb
