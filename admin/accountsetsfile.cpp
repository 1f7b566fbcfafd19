/*
 * Creates, copies, backs up, restores and removes account sets, either as files of data/ or, when
 * a server is configured, as databases there. The set functions ask for the server on each call,
 * and their file branches rest on copyDatabaseFile and removeDatabaseFile. Building a set and
 * upgrading a backup borrow the application's main connection, which a scope guard then returns to
 * the set in use. A restore onto a server goes through an upgraded temporary copy that is removed
 * whether the restore succeeds or fails.
 */
#include "admin/accountsetsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/dbpassword.h"
#include "core/globals.h"
#include "core/schema/drivers.h"
#include "core/sealedsettings.h"
#include "core/serversets.h"
#include "core/serversettings.h"
#include "core/upgrade.h"
#include "platform/db/backup.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/filemarks.h"
#include "platform/db/writerturn.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fileFailure(const QString& what, const QString& path) {
  throw qdb::DbError(qdb::DbError::Kind::File, what + u": "_s + path);
}

}  // namespace

QString accountSetFilePath(const QString& fileName) {
  if (!isPlainFileName(fileName)) fileFailure(u"not a file name of data/"_s, fileName);
  return dataFilePath(fileName);
}

void copyDatabaseFile(const QString& source, const QString& target) {
  copyDatabaseFile(source, target, core::databasePassword());
}

void copyDatabaseFile(const QString& source, const QString& target, const QString& sourceKey,
                      const qos::Progress& progress) {
  // Opening would create a missing file: a source that is not there is a failure.
  if (!QFileInfo(source).isFile() || QFileInfo(source).size() == 0) fileFailure(u"no such database file"_s, source);
  // Absolute paths are compared, so a relative and a full spelling of the same file count as one.
  if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
    fileFailure(u"a file cannot be copied onto itself"_s, target);
  {
    // The copy is written under the source's own key first; the block ends the source connection
    // before the copy is re-encrypted.
    qdb::Database db;
    db.open(source, sourceKey);
    qdb::backupDatabaseTo(db, target, sourceKey, progress);
  }
  const QString key = core::databasePassword();
  // The two-argument overload passes the database password as the source key, so its copies end
  // here.
  if (sourceKey == key) return;
  try {
    rekeyDatabaseCopy(target, sourceKey, key);
  } catch (const qdb::DbError&) {
    // A copy whose key change failed can't be relied on to open with the database password, so it
    // goes and the first error is passed on.
    removeDatabaseFile(target);
    throw;
  }
}

void rekeyDatabaseCopy(const QString& path, const QString& key, const QString& newKey) {
  // The file's key changes first, because the connection below opens the copy with newKey to
  // reseal the secrets in it.
  qdb::rekeyDatabaseFile(path, key, newKey);
  // The writers' lock file the connection makes beside the copy goes with the connection.
  const auto removeLock = qScopeGuard([&] { QFile::remove(qdb::WriterTurn::lockFilePath(path)); });
  try {
    qdb::Database db;
    db.open(path, newKey);
    core::resealSettingsSecrets(db, key, newKey);
  } catch (const qdb::DbError&) {
    throw;
  } catch (const std::exception& e) {
    // Other exceptions become a DbError, the one type copyDatabaseFile catches to remove its copy.
    throw qdb::DbError(qdb::DbError::Kind::File, QString::fromUtf8(e.what()) + u": "_s + path);
  }
}

// The result speaks of the main file alone. A file that was never there counts as removed, which
// lets buildAccountSet call this for a new name.
bool removeDatabaseFile(const QString& path) {
  for (const QString& side : {u"-wal"_s, u"-shm"_s}) QFile::remove(path + side);
  QFile::remove(qdb::WriterTurn::lockFilePath(path));
  QFile::remove(qdb::FileMarks::lockFilePath(path));
  return !QFileInfo::exists(path) || QFile::remove(path);
}

// The fields run from year to second at fixed width, so names sort by time within a century; two
// calls in the same second give the same stamp.
QString fileTimeStamp() { return qos::Clock::now().toString(u"yy_MM_dd_hh_mm_ss"_s); }

namespace {

// Puts the main connection back on the set in use when it leaves a scope, whatever happens.
struct BackToSetInUse {
  ~BackToSetInUse() { connectDatabase(curDbFile); }
};

qdb::ServerAddress setOnServer(const qdb::ServerAddress& main, const QString& fileName) {
  qdb::ServerAddress set = main;
  set.database = core::serverDatabaseOf(fileName, main.database);
  return set;
}

}  // namespace

void buildAccountSet(const QString& fileName) {
  const std::optional<qdb::ServerAddress> server = core::configuredServer();
  if (server) {
    core::createServerSet(*server, fileName);
  } else {
    const QString path = accountSetFilePath(fileName);
    if (!removeDatabaseFile(path)) fileFailure(u"cannot replace the file"_s, path);
  }
  // Made before the connection moves, so a failure in connecting or in creating the tables also
  // leads back to the set in use.
  BackToSetInUse back;
  connectDatabase(fileName);
  createAllTables();
}

void backupAccountSet(const QString& fileName, const QString& target, const qos::Progress& progress) {
  const std::optional<qdb::ServerAddress> server = core::configuredServer();
  if (!server) {
    copyDatabaseFile(accountSetFilePath(fileName), target, core::databasePassword(), progress);
    return;
  }
  // A connection of its own reads the set, so the main one stays where it is.
  qdb::Database set;
  set.open(setOnServer(*server, fileName));
  core::writeServerBackup(set, target, progress);
}

QString upgradedCopyOf(const QString& backupFile, const QString& backupKey, const qos::Progress& progress) {
  const QString copy = dataFilePath(u"restore"_s + fileTimeStamp() + u".mdb"_s);
  copyDatabaseFile(backupFile, copy, backupKey, progress);
  try {
    // The guard lives inside the try block: on an exception the main connection has left the copy
    // before the handler below deletes it.
    BackToSetInUse back;
    F_DataModule->ADOConn.open(copy, core::databasePassword());
    updateDatabase();
    F_DataModule->ADOConn.close();
  } catch (...) {
    removeDatabaseFile(copy);
    throw;
  }
  return copy;
}

core::CleanedTexts restoreAccountSet(const QString& backupFile, const QString& fileName, const QString& backupKey) {
  const std::optional<qdb::ServerAddress> server = core::configuredServer();
  if (!server) {
    copyDatabaseFile(backupFile, accountSetFilePath(fileName), backupKey);
    return {};
  }
  // The upgrade comes first, so a backup that can't be opened or upgraded fails before the
  // server's set is touched.
  const QString upgraded = upgradedCopyOf(backupFile, backupKey);
  core::CleanedTexts cleaned;
  try {
    cleaned = core::restoreServerSet(setOnServer(*server, fileName), upgraded);
  } catch (...) {
    removeDatabaseFile(upgraded);
    throw;
  }
  removeDatabaseFile(upgraded);
  return cleaned;
}

void removeAccountSet(const QString& fileName) {
  if (const std::optional<qdb::ServerAddress> server = core::configuredServer()) {
    core::dropServerSet(*server, fileName);
    return;
  }
  const QString path = accountSetFilePath(fileName);
  if (!removeDatabaseFile(path)) fileFailure(u"cannot delete the file"_s, path);
}
