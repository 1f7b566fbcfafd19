/*
 * Checks that new database files get 4096-byte pages while files with 1024-byte pages still open,
 * keep their size and take writes. The older kind is built through SQLite's C interface, then
 * opened by the database class in two rounds, the second of which reads what the first wrote. Both
 * files are last tried with a wrong key, which must end in a file error naming the file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "tests/support/testserver.h"

namespace {

QVariant scalar(qdb::Database& db, const QString& sql) {
  qdb::Statement st(db, sql);
  return st.step() ? st.column(0) : QVariant();
}

// A file as the engine made it before pages became 4 KiB: 1 KiB pages, in WAL mode, with a
// row still in its write-ahead log.
void makeFormerFile(const QString& path, const char* key) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
  // The key goes in before the first statement, and the cipher page size before anything touches a
  // page; any later, pages would already have been read or written with other settings.
  sqlite3_key(raw, key, int(strlen(key)));
  for (const char* sql : {"pragma cipher_page_size=1024", "pragma journal_mode=wal",
                          "create table t (id integer primary key, name text)", "insert into t (name) values ('old')"})
    ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3* reader = nullptr;  // holds the log open, so closing the writer leaves it unmerged
  sqlite3_open(path.toUtf8().constData(), &reader);
  sqlite3_key(reader, key, int(strlen(key)));
  sqlite3_exec(reader, "pragma cipher_page_size=1024", nullptr, nullptr, nullptr);
  sqlite3_exec(reader, "select count(*) from t", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  sqlite3_close(reader);
}

TEST(DatabasePageSizeTest, NewFilesGetFourKiBPagesAndFilesWithTheFormerPagesStillOpen) {
  QUARROW_FILE_ONLY("the file's pages");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());

  qdb::Database fresh;
  fresh.open(dir.filePath("new.mdb"), "k-1");
  fresh.exec("create table t (id integer primary key, name text)");
  EXPECT_EQ(scalar(fresh, "pragma page_size").toInt(), 4096);
  fresh.close();
  // Reopened, the file must be readable from what is on disk, not from the state of the connection
  // that made it.
  fresh.open(dir.filePath("new.mdb"), "k-1");
  EXPECT_EQ(scalar(fresh, "select count(*) from t").toInt(), 0);

  const QString former = dir.filePath("former.mdb");
  makeFormerFile(former, "k-1");
  // Only the first round inserts, so the second expects exactly "old,more" and still 1024: the
  // write did not change the page size.
  for (int round = 0; round < 2; ++round) {
    qdb::Database db;
    db.open(former, "k-1");
    EXPECT_EQ(scalar(db, "pragma page_size").toInt(), 1024);
    EXPECT_EQ(scalar(db, "select group_concat(name) from t").toString(), round == 0 ? "old" : "old,more");
    if (round == 0) db.exec("insert into t (name) values ('more')");
  }

  for (const QString& file : {former, dir.filePath("new.mdb")}) {
    qdb::Database wrong;
    try {
      wrong.open(file, "wrong-key");
      FAIL() << "a wrong key opened " << file.toStdString();
    } catch (const qdb::DbError& e) {
      EXPECT_TRUE(e.isFileError());
      EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
    }
  }
}

}  // namespace
