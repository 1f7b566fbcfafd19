#include "admin/accountsetsfile.h"

#include <QFile>
#include <QFileInfo>

#include "core/dbo.h"
#include "core/dbpassword.h"
#include "platform/db/backup.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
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
  // Opening would create a missing file: a source that is not there is a failure.
  if (!QFileInfo(source).isFile() || QFileInfo(source).size() == 0) fileFailure(u"no such database file"_s, source);
  if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
    fileFailure(u"a file cannot be copied onto itself"_s, target);
  const QString key = core::databasePassword();
  qdb::Database db;
  db.open(source, key);
  qdb::backupDatabaseTo(db, target, key);
}

bool removeDatabaseFile(const QString& path) {
  for (const QString& side : {u"-wal"_s, u"-shm"_s}) QFile::remove(path + side);
  QFile::remove(qdb::WriterTurn::lockFilePath(path));
  return !QFileInfo::exists(path) || QFile::remove(path);
}

QString fileTimeStamp() { return qos::Clock::now().toString(u"yy_MM_dd_hh_mm_ss"_s); }
