#include "platform/db/sqlitebackup.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "platform/db/dberror.h"
#include "platform/db/sqliteerror.h"
#include "platform/db/sqlitereadcount.h"

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

[[noreturn]] void fileError(const QString& message, const QString& path, DbError::Cause cause = DbError::Cause::Other) {
  throw DbError(DbError::Kind::File, message + u": "_s + QDir::toNativeSeparators(path), cause, path);
}

// What went wrong on the copy's connection, told by its cause: a full disk is a full disk,
// whatever words the engine chose for it.
[[noreturn]] void copyError(sqlite3* db, int rc, const QString& path) {
  const int code = db ? sqlite3_extended_errcode(db) : rc;
  fileError(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)), path,
            causeOfResult(code != SQLITE_OK ? code : rc, db ? sqlite3_system_errno(db) : 0));
}

QString lastError(sqlite3* db, int rc) {
  return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

// An sqlite3 handle closed when the guard goes.
struct Handle {
  sqlite3* db = nullptr;
  ~Handle() {
    if (db) sqlite3_close_v2(db);
  }
};

int pageSizeOf(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  int size = 0;
  if (sqlite3_prepare_v2(db, "pragma cipher_page_size", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    size = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  return size > 0 ? size : 4096;
}

// Opens a file with the key and page size; SQLITE_OK when the key reads its catalogue.
int openKeyed(Handle& h, const QString& path, const QString& key, int pageSize, int flags, const char* vfs = nullptr) {
  const QByteArray file = path.toUtf8();
  int rc = sqlite3_open_v2(file.constData(), &h.db, flags, vfs);
  if (rc != SQLITE_OK) return rc;
  const QByteArray k = key.toUtf8();
  sqlite3_key(h.db, k.constData(), k.size());
  sqlite3_exec(h.db, QByteArray("pragma cipher_page_size=" + QByteArray::number(pageSize)).constData(), nullptr,
               nullptr, nullptr);
  return sqlite3_exec(h.db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
}

// Opens an existing file, trying our page size and the former one; SQLITE_OK when one opens it.
int openExisting(Handle& h, const QString& path, const QString& key, int flags, const char* vfs = nullptr) {
  if (!QFileInfo(path).isFile()) fileError(u"file not found"_s, path);
  int rc = SQLITE_NOTADB;
  for (int pageSize : {4096, 1024}) {
    if (h.db) sqlite3_close_v2(h.db);
    h.db = nullptr;
    rc = openKeyed(h, path, key, pageSize, flags, vfs);
    if (rc == SQLITE_OK) break;
  }
  return rc;
}

void openReadOnly(Handle& h, const QString& path, const QString& key, const char* vfs = nullptr) {
  const int rc = openExisting(h, path, key, SQLITE_OPEN_READONLY, vfs);
  if (rc != SQLITE_OK) fileError(lastError(h.db, rc), path);
}

QStringList tableNames(sqlite3* db) {
  QStringList names;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "select name from sqlite_master where type='table'", -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW)
      names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  return names;
}

// The pages a backup copies in one step: a megabyte at the page size of our files.
constexpr int kPagesPerStep = 256;

// A page costs about twice as long to copy (read, decrypt, encrypt, write) as to check.
constexpr int kCopyShare = 2;
constexpr int kWhole = 3;

// A read transaction on the source for the copy's time, unless the caller holds one already.
class SourceSnapshot {
 public:
  explicit SourceSnapshot(sqlite3* db) : db_(db) {
    if (!sqlite3_get_autocommit(db_)) return;
    began_ = sqlite3_exec(db_, "begin; select count(*) from sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~SourceSnapshot() {
    if (began_) sqlite3_exec(db_, "commit", nullptr, nullptr, nullptr);
  }
  SourceSnapshot(const SourceSnapshot&) = delete;
  SourceSnapshot& operator=(const SourceSnapshot&) = delete;

 private:
  sqlite3* db_;
  bool began_ = false;
};

bool quickCheckPasses(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  bool ok = false;
  if (sqlite3_prepare_v2(db, "pragma quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    ok = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
  sqlite3_finalize(st);
  return ok;
}

// The check of a copy reads each of its pages once, in one statement: its progress is the
// pages read so far.
bool copyPassesCheck(const QString& path, const QString& key, int pages, const qos::Progress& progress) {
  qint64 read = 0;
  const ReadCounting counting(progress
                                  ? std::function<void()>([&] { progress(std::min<qint64>(++read, pages), pages); })
                                  : std::function<void()>());
  Handle check;
  openReadOnly(check, path, key, readCountingVfs());
  if (!quickCheckPasses(check.db)) return false;
  qos::tell(progress, pages, pages);
  return true;
}

void removeWithCompanions(const QString& path) {
  for (const QString& suffix : {u""_s, u"-journal"_s, u"-wal"_s, u"-shm"_s}) QFile::remove(path + suffix);
}

}  // namespace

void backupSqliteDatabase(sqlite3* source, const QString& target, const QString& key, const qos::Progress& progress) {
  const QString finalPath = QFileInfo(target).absoluteFilePath();
  if (!QFileInfo(QFileInfo(finalPath).absolutePath()).isDir()) fileError(u"folder not found"_s, finalPath);
  const QString temporary = finalPath + u".part"_s;
  removeWithCompanions(temporary);
  const int pageSize = pageSizeOf(source);
  try {
    int pages = 0;
    {
      Handle dest;
      int rc = openKeyed(dest, temporary, key, pageSize, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      if (rc != SQLITE_OK) copyError(dest.db, rc, finalPath);
      // The copy goes in steps, to tell its progress, and all of them read one snapshot: the
      // read transaction held on the source meanwhile, which a writer on another connection
      // (the till) does not disturb in WAL mode. Without it a write between two steps would
      // start the copy again.
      const SourceSnapshot snapshot(source);
      sqlite3_backup* copy = sqlite3_backup_init(dest.db, "main", source, "main");
      if (!copy) copyError(dest.db, SQLITE_ERROR, finalPath);
      do {
        rc = sqlite3_backup_step(copy, kPagesPerStep);
        pages = sqlite3_backup_pagecount(copy);
        if (rc == SQLITE_OK || rc == SQLITE_DONE)
          qos::tell(progress, kCopyShare * qint64(pages - sqlite3_backup_remaining(copy)), kWhole * qint64(pages));
      } while (rc == SQLITE_OK);
      const int finish = sqlite3_backup_finish(copy);
      if (rc != SQLITE_DONE || finish != SQLITE_OK) copyError(dest.db, rc != SQLITE_DONE ? rc : finish, finalPath);
      // The copy stands alone: no write-ahead log beside it.
      sqlite3_exec(dest.db, "pragma journal_mode=delete", nullptr, nullptr, nullptr);
    }
    if (!copyPassesCheck(
            temporary, key, pages,
            qos::progressPart(progress, kCopyShare * qint64(pages), kWhole * qint64(pages), kWhole * qint64(pages))))
      fileError(u"the copy does not pass its check"_s, finalPath);
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
                            std::filesystem::path(finalPath.toStdU16String()), ec);
    if (ec) fileError(QString::fromStdString(ec.message()), finalPath);
  } catch (const DbError& e) {
    removeWithCompanions(temporary);
    if (e.message().contains(QDir::toNativeSeparators(finalPath))) throw;
    fileError(e.message(), finalPath, e.cause());
  }
}

void standAloneSqliteFile(const QString& path, const QString& key) {
  Handle h;
  int rc = openKeyed(h, path, key, 4096, SQLITE_OPEN_READWRITE);
  if (rc == SQLITE_OK) rc = sqlite3_exec(h.db, "pragma journal_mode=delete", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fileError(lastError(h.db, rc), path);
}

void rekeySqliteFile(const QString& path, const QString& key, const QString& newKey) {
  Handle h;
  int rc = openExisting(h, path, key, SQLITE_OPEN_READWRITE);
  // The engine re-encrypts a file in the rollback journal's mode only.
  if (rc == SQLITE_OK) rc = sqlite3_exec(h.db, "pragma journal_mode=delete", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    const QByteArray k = newKey.toUtf8();
    rc = sqlite3_rekey(h.db, k.constData(), k.size());
  }
  if (rc != SQLITE_OK) copyError(h.db, rc, path);
}

QStringList sqliteFileTables(const QString& path, const QString& key) {
  Handle h;
  openReadOnly(h, QFileInfo(path).absoluteFilePath(), key);
  return tableNames(h.db);
}

}  // namespace qdb
