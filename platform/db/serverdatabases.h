#pragma once
// The databases a PostgreSQL server keeps, handled through a connection to one of them: an
// account set's database made or dropped, a restored database swapped in for the one it
// replaces. A name is a plain lower-case name (letters, digits, underscores, at most 63
// characters, not starting with a digit); any other is refused before it reaches the server.
#include <QString>

namespace qdb {

class Database;

bool isServerDatabaseName(const QString& name);
bool serverDatabaseExists(Database& on, const QString& name);
// The workstations' sessions connected to the database, this connection aside (the server's
// own workers, such as a vacuum, not counted).
int otherConnectionsTo(Database& on, const QString& name);
// Makes an empty database owned by the connection's user, in UTF-8 with the C collation (text
// sorts by its bytes, as on the file).
void createServerDatabase(Database& on, const QString& name);
// Drops the database; a busy DbError when another session is connected to it (it stays).
void dropServerDatabase(Database& on, const QString& name);
void renameServerDatabase(Database& on, const QString& from, const QString& to);

}  // namespace qdb
