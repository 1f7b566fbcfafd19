#pragma once
// Files of the account sets and of the backups: names checked to stay where they belong, and
// copies of a database file by path through the engine's online backup (qdb::backupDatabaseTo),
// so that a file another connection (the main window, the till) has open is copied whole.
#include <QString>

#include "platform/os/filename.h"

using qos::isPlainFileName;

// The full path of a file of data/; throws a DbError when the name is not plain.
QString accountSetFilePath(const QString& fileName);

// Copies the database file `source` (opened with the database password, so a file that is
// not ours is refused) to `target`, replacing it only when the copy is complete and checked.
// Throws a DbError naming the file on failure; a missing source is a failure too.
void copyDatabaseFile(const QString& source, const QString& target);

// Removes a database file with its write-ahead log and shared-memory files; false when the
// file stays.
bool removeDatabaseFile(const QString& path);

// "yy_MM_dd_hh_mm_ss" of the clock's now: the stamp of backup and export file names.
QString fileTimeStamp();
