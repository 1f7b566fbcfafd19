#pragma once
// Copies of an encrypted database file, taken from an open connection.
#include <QString>
#include <QStringList>

#include "platform/os/progress.h"

namespace qdb {

class Database;

// Writes a whole, consistent copy of the connection's database into `target`, keyed with
// `key` and with the source's page size. The engine's online backup copies one snapshot, so
// writes that other connections commit meanwhile are either wholly in the copy or not at all.
// The copy is written under a temporary name in the target's folder, opened once with the key
// and checked, and only then renamed to `target` (replacing a file of that name). Throws a
// file DbError naming the target when anything fails; no partial file is left behind.
// `progress` hears the pages copied and checked out of twice the database's pages.
void backupDatabaseTo(Database& source, const QString& target, const QString& key, const qos::Progress& progress = {});

// Makes a database file that a closed connection wrote stand alone, as a copy above does: no
// write-ahead log goes with it, so that it opens in a folder that can only be read. Throws a
// file DbError naming the file when it can't.
void makeFileStandAlone(const QString& path, const QString& key);

// Re-encrypts the whole of a database file that no connection holds open: it opens with `key`
// and afterwards with `newKey` alone. Throws a file DbError naming the file when the key does
// not open it or it can't be rewritten.
void rekeyDatabaseFile(const QString& path, const QString& key, const QString& newKey);

// Whether the file may be an encrypted database that another key opens: whole pages of the
// smallest size the engine writes, and not a plain database's header.
bool mayBeEncryptedDatabaseFile(const QString& path);

// Opens the file read-only with the key and returns the names of its tables. Throws a file
// DbError naming the file when it is missing, not a database, or the key does not open it.
QStringList tablesOfDatabaseFile(const QString& path, const QString& key);

}  // namespace qdb
