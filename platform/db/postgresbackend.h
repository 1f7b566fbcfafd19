#pragma once
// A database kept by a PostgreSQL server behind a connection: the backend of a shop whose
// workstations share one database over its network.
#include <QString>
#include <memory>

#include "platform/db/backend.h"
#include "platform/db/serveraddress.h"

namespace qdb {

class BusyWait;

// Connects to the server's database at the address; waits for the writers' lock by `wait`.
// Throws a connection DbError naming the database's place when the server can't be reached,
// refuses the user or its password, or keeps no such database.
std::unique_ptr<Backend> openPostgresServer(const ServerAddress& address, BusyWait& wait);

// Where a server's database is, as errors, the log and the program name it (never with the
// password): "postgresql://user@host:port/database".
QString serverPlace(const ServerAddress& address);

}  // namespace qdb
