#pragma once
// The schema of a database on the PostgreSQL server, from the same table definitions as the
// file's: the extension the text columns use, the SQL functions the data module registers on
// the file (and the aggregate the file's engine has built in), every table and its indexes.
#include <QStringList>

namespace qdb {
class Database;
}

// The statements that create the functions, in order; each replaces the one it finds.
QStringList serverFunctionStatements();
// Brings the functions of a server database that an earlier version made to the definitions
// above, once: a database that holds them as defined is left alone.
void refreshServerFunctions(qdb::Database& db);
// What a server database needs before its tables: the extension of the text columns, then the
// functions; each statement keeps what it finds.
QStringList serverPreambleStatements();
// The statements that make an empty server database hold the whole schema (without the
// default rows), in order.
QStringList serverSchemaStatements();
