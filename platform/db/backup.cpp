/*
 * Thin front for work on whole database files: a backup goes through the open connection's
 * backend, while the stand-alone, rekey and table-listing calls pass path and key straight to the
 * SQLite file functions.
 */
#include "platform/db/backup.h"

#include <QFile>

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlitebackup.h"

using namespace Qt::StringLiterals;

namespace qdb {

void backupDatabaseTo(Database& source, const QString& target, const QString& key, const qos::Progress& progress) {
  if (!source.isOpen())
    throw DbError(DbError::Kind::File, u"no open database to back up: "_s + target, DbError::Cause::Other, target);
  source.backend().backupTo(target, key, progress);
}

void makeFileStandAlone(const QString& path, const QString& key) { standAloneSqliteFile(path, key); }

void rekeyDatabaseFile(const QString& path, const QString& key, const QString& newKey) {
  rekeySqliteFile(path, key, newKey);
}

bool mayBeEncryptedDatabaseFile(const QString& path) {
  QFile file(path);
  // The zero test is needed because 0 % 512 is 0 too; a 1536-byte file goes on to the header test,
  // a 1000-byte one does not.
  if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || file.size() % 512 != 0) return false;
  return !file.read(16).startsWith("SQLite format 3");
}

QStringList tablesOfDatabaseFile(const QString& path, const QString& key) { return sqliteFileTables(path, key); }

}  // namespace qdb
