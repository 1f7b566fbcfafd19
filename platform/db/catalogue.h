#pragma once
#include <QString>
#include <QStringList>

namespace qdb {

class Database;

// Whether the database holds any table at all (a file or server database just made holds none).
bool holdsAnyTable(Database& db);
// The names of the database's tables (not its views), sorted by their bytes.
QStringList tableNames(Database& db);
// The names of the indexes made on the table, sorted by their bytes; the engine's own index of
// the table's key is not one of them.
QStringList indexNames(Database& db, const QString& table);

}  // namespace qdb
