// A connection's readers: other connections to its file, opened with its key, that see what
// it committed and not what it has yet to commit, and that cannot write; for a file opened
// with a passphrase as for one opened with a raw key.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace {

qint64 readerRows(qdb::Database& db) {
  qdb::Statement st(db, u"select count(*) from t"_s);
  return st.step() ? st.column(0).toLongLong() : -1;
}

TEST(DatabaseReaderTest, SeesWhatWasCommittedAndCannotWrite) {
  const QString keys[] = {u"reader-key"_s, u"x'71756172726f772d7265616465722d7261772d6b65792d303132333435363738'"_s};
  for (const QString& key : keys) {
    SCOPED_TRACE(key.toStdString());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qdb::Database db;
    // A new file: opened with the key as given, whatever its form.
    db.open(dir.filePath(u"shop.mdb"_s), key);
    db.exec(u"create table t (v integer)"_s);
    db.exec(u"insert into t values (1)"_s);
    qdb::Transaction open(db);
    db.exec(u"insert into t values (2)"_s);

    for (int i = 0; i < 2; ++i) {  // the second reader opens with the key the first one found
      const std::unique_ptr<qdb::Database> reader = db.openReader();
      EXPECT_EQ(readerRows(*reader), 1);
      EXPECT_THROW(reader->exec(u"insert into t values (3)"_s), qdb::DbError);
    }
    open.commit();
    EXPECT_EQ(readerRows(*db.openReader()), 2);
  }
}

TEST(DatabaseReaderTest, AClosedConnectionHasNone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  qdb::Database db;
  db.open(dir.filePath(u"shop.mdb"_s), u"reader-key"_s);
  db.close();
  EXPECT_THROW(db.openReader(), qdb::DbError);
}

}  // namespace
