#include "platform/db/backup.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlitebackup.h"

using namespace Qt::StringLiterals;

namespace qdb {

void backupDatabaseTo(Database& source, const QString& target, const QString& key) {
  if (!source.isOpen())
    throw DbError(DbError::Kind::File, u"no open database to back up: "_s + target, DbError::Cause::Other, target);
  source.backend().backupTo(target, key);
}

void makeFileStandAlone(const QString& path, const QString& key) { standAloneSqliteFile(path, key); }

QStringList tablesOfDatabaseFile(const QString& path, const QString& key) { return sqliteFileTables(path, key); }

}  // namespace qdb
