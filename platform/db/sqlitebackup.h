#pragma once
// Copies of an SQLite file taken from an open connection, and the check of a file (backup.h).
#include <QString>
#include <QStringList>

#include "platform/os/progress.h"

struct sqlite3;

namespace qdb {

// Copies the connection's database into `target` by the engine's online backup, as
// backupDatabaseTo does.
void backupSqliteDatabase(sqlite3* source, const QString& target, const QString& key, const qos::Progress& progress);

// Leaves the file in the rollback journal's mode, as makeFileStandAlone does.
void standAloneSqliteFile(const QString& path, const QString& key);

// Re-encrypts a closed file under another key, as rekeyDatabaseFile does.
void rekeySqliteFile(const QString& path, const QString& key, const QString& newKey);

// The tables of a file opened read-only with the key, as tablesOfDatabaseFile gives them.
QStringList sqliteFileTables(const QString& path, const QString& key);

}  // namespace qdb
