#pragma once
// The program's own functions on an SQLite connection.
struct sqlite3;

namespace qdb {

struct SqlFunction;

// Registers the function on the connection; it must outlive the connection.
void installSqliteFunction(sqlite3* db, const SqlFunction& function);

}  // namespace qdb
