#include "admin/accountsetsfile.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include "core/dbo.h"
#include "core/dbpassword.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fileFailure(const QString& what, const QString& path) {
  throw qdb::DbError(qdb::DbError::Kind::File, what + u": "_s + path);
}

int pageSizeOf(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  int size = 4096;
  if (sqlite3_prepare_v2(db, "pragma page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    size = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  return size;
}

// Writes every page of the open source into a new file at `part`, keyed as the source is.
void backupInto(sqlite3* source, const QString& part, const QString& key) {
  sqlite3* target = nullptr;
  if (sqlite3_open_v2(part.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(target);
    fileFailure(u"cannot create the copy"_s, part);
  }
  const QByteArray k = key.toUtf8();
  sqlite3_key(target, k.constData(), k.size());
  const QByteArray pageSize = "pragma cipher_page_size=" + QByteArray::number(pageSizeOf(source));
  sqlite3_exec(target, pageSize.constData(), nullptr, nullptr, nullptr);
  sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
  int rc = SQLITE_ERROR;
  QString message;
  if (backup) {
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
  }
  if (rc != SQLITE_DONE) message = QString::fromUtf8(sqlite3_errmsg(target));
  sqlite3_close(target);
  if (rc != SQLITE_DONE) fileFailure(u"copy failed ("_s + message + u")"_s, part);
}

}  // namespace

bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u"..") &&
         !name.startsWith(u'.') && !name.contains(QChar(0)) && !name.contains(u':');
}

QString accountSetFilePath(const QString& fileName) {
  if (!isPlainFileName(fileName)) fileFailure(u"not a file name of data/"_s, fileName);
  return dataFilePath(fileName);
}

void copyDatabaseFile(const QString& source, const QString& target) {
  if (!QFileInfo(source).isFile() || QFileInfo(source).size() == 0) fileFailure(u"no such database file"_s, source);
  if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
    fileFailure(u"a file cannot be copied onto itself"_s, target);
  const QString key = core::databasePassword();
  qdb::Database db;
  db.open(source, key);
  const QString part = target + u".part"_s;
  removeDatabaseFile(part);
  try {
    backupInto(db.handle(), part, key);
  } catch (...) {
    removeDatabaseFile(part);
    throw;
  }
  db.close();
  if (!removeDatabaseFile(target) || !QFile::rename(part, target)) {
    removeDatabaseFile(part);
    fileFailure(u"cannot replace the file"_s, target);
  }
}

bool removeDatabaseFile(const QString& path) {
  for (const QString& side : {u"-wal"_s, u"-shm"_s}) QFile::remove(path + side);
  return !QFileInfo::exists(path) || QFile::remove(path);
}

QString fileTimeStamp() { return qos::Clock::now().toString(u"yy_MM_dd_hh_mm_ss"_s); }
