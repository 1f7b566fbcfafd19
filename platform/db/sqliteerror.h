#pragma once
// The SQLite engine's failures as DbErrors.
#include <QString>

#include "platform/db/dberror.h"

struct sqlite3;

namespace qdb {

// The cause of an SQLite result code (extended codes too), with the system's error number
// for the errors of the file system: a write past the file-size limit is an I/O error to the
// engine but to the shop the same as a full disk.
DbError::Cause causeOfResult(int code, int systemErrno);

// Throws the connection's last error (or the code's, without one): a file error naming the
// file for the codes of the file (not a database, can't open, I/O, read-only, full, corrupt),
// otherwise a statement error with the engine's text and the context (the statement).
[[noreturn]] void throwSqliteError(sqlite3* db, int code, const QString& path, const QString& context);

}  // namespace qdb
