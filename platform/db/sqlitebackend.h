#pragma once
// The encrypted SQLite file (SQLCipher) behind a connection: the first backend.
#include <QString>
#include <memory>

#include "platform/db/backend.h"

namespace qdb {

class BusyWait;

// Opens (or creates) the file with the key and checks that the key opens it: an existing
// file with its raw key derived here (rawkey.h), else with the passphrase, at 4 KiB pages or
// the former 1 KiB; a new file with the passphrase at 4 KiB. A writable file is put into WAL
// mode, and one opened with a raw key gets its checkpointer thread. Waits for another
// connection's lock by `wait`. Throws a file DbError naming the file when it can't be opened
// or is not ours.
std::unique_ptr<Backend> openSqliteFile(const QString& path, const QString& key, BusyWait& wait);

}  // namespace qdb
