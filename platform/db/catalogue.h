#pragma once

namespace qdb {

class Database;

// Whether the database holds any table at all (a file or server database just made holds none).
bool holdsAnyTable(Database& db);

}  // namespace qdb
