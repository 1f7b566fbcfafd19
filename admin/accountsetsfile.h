#pragma once
// Files of the account sets and of the backups: names checked to stay where they belong, and
// copies of a database file by path through the engine's online backup (qdb::backupDatabaseTo),
// so that a file another connection (the main window, the till) has open is copied whole.
#include <QString>

#include "core/databasecopy.h"
#include "platform/os/filename.h"
#include "platform/os/progress.h"

using qos::isPlainFileName;

// The full path of a file of data/; throws a DbError when the name is not plain.
QString accountSetFilePath(const QString& fileName);

// Copies the database file `source` (opened with the database password, or the key given, so a
// file that is not ours is refused) to `target`, replacing it only when the copy is complete
// and checked; the copy has the database password as its key. Throws a DbError naming the file
// on failure; a missing source is a failure too.
void copyDatabaseFile(const QString& source, const QString& target);
void copyDatabaseFile(const QString& source, const QString& target, const QString& sourceKey,
                      const qos::Progress& progress = {});

// Re-encrypts a copy of a database that no connection holds open from `key` to `newKey`, and
// seals its settings secrets again under `newKey` (core/sealedsettings), so that they open with
// it as the file does. Throws a DbError naming the file; the caller removes the copy then.
void rekeyDatabaseCopy(const QString& path, const QString& key, const QString& newKey);

// Removes a database file with its write-ahead log and shared-memory files; false when the
// file stays.
bool removeDatabaseFile(const QString& path);

// "yy_MM_dd_hh_mm_ss" of the clock's now: the stamp of backup and export file names.
QString fileTimeStamp();

// The account set of a file name as this workstation keeps it: that file of data/, or, when
// its setting names a server, the set's database there (core/serversets.h). Each throws a
// DbError naming the file or database on failure; a set another workstation is connected to
// is not replaced or removed on a server (a busy DbError).
//
// Makes the set new, with every table and its default rows; the main connection moves to it
// for that and is back on the set in use before this returns, whatever happens.
void buildAccountSet(const QString& fileName);
// Writes the set's whole data into the backup file `target`.
void backupAccountSet(const QString& fileName, const QString& target, const qos::Progress& progress = {});
// Replaces a set not in use with the data of a backup file (checked to be ours first). Onto a
// server, the backup's texts that its columns can't hold go in changed: what was changed is
// returned (nothing on the file).
core::CleanedTexts restoreAccountSet(const QString& backupFile, const QString& fileName, const QString& backupKey);
// Removes the set's data.
void removeAccountSet(const QString& fileName);
// A copy of the backup file in data/ brought up to today's schema, as the file's upgrade
// brings an older file up to date (a server's database starts at today's): for a restore onto
// a server. The main connection moves to it for that and back to the set in use. The caller
// removes the copy.
QString upgradedCopyOf(const QString& backupFile, const QString& backupKey, const qos::Progress& progress = {});
