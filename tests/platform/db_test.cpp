#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("shop.mdb");
    db.open(path, "k-123456");
    db.exec("create table t (id integer primary key autoincrement, name varchar(20) collate nocase, qty real)");
  }
  int count() {
    qdb::Query q(&db);
    q.setSql("select count(*) from t");
    q.open();
    return static_cast<int>(q.field(0).asInteger());
  }

  QTemporaryDir dir;
  QString path;
  qdb::Database db;
};

TEST_F(DatabaseTest, FileIsEncryptedAndOpensOnlyWithItsKey) {
  db.exec("insert into t (name, qty) values (:n, 1)", {{"n", "钢管"}});
  db.close();

  QFile raw(path);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_FALSE(raw.read(16).startsWith("SQLite format 3"));
  raw.close();

  qdb::Database other;
  try {
    other.open(path, "wrong-key");
    FAIL() << "a wrong key opened the file";
  } catch (const qdb::DbError& e) {
    EXPECT_TRUE(e.isFileError());
    EXPECT_EQ(e.cause(), qdb::DbError::Cause::NotOurs);
    EXPECT_TRUE(e.message().contains("shop.mdb"));
  }
  other.open(path, "k-123456");
  qdb::Query q(&other);
  q.setSql("select name from t");
  q.open();
  EXPECT_EQ(q.field("name").asText(), "钢管");
}

TEST_F(DatabaseTest, FileThatIsNotADatabaseIsAFileError) {
  const QString foreign = dir.filePath("jxc.mdb");
  QFile f(foreign);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4096, 'x'));
  f.close();
  qdb::Database other;
  try {
    other.open(foreign, "k-123456");
    FAIL();
  } catch (const qdb::DbError& e) {
    EXPECT_TRUE(e.isFileError());
    EXPECT_EQ(e.cause(), qdb::DbError::Cause::NotOurs);
    EXPECT_TRUE(e.message().toLower().contains("jxc.mdb"));
  }
}

TEST_F(DatabaseTest, StatementErrorsCarryTheDatabaseTextButNotTheFile) {
  try {
    db.exec("select * from no_such_table");
    FAIL();
  } catch (const qdb::DbError& e) {
    EXPECT_FALSE(e.isFileError());
    EXPECT_TRUE(e.message().contains("no such table"));
    EXPECT_FALSE(e.message().contains("shop.mdb"));
  }
}

TEST_F(DatabaseTest, ValuesAreBoundNeverRun) {
  const QStringList hostile = {"O'Brien \"钢\"", "50%_off", "x'; drop table t; --", "[x]]>", "a--b"};
  for (const QString& v : hostile) db.exec("insert into t (name) values (:v)", {{"v", v}});
  EXPECT_EQ(count(), hostile.size());
  qdb::Query q(&db);
  q.setSql("select name from t order by id");
  q.open();
  for (const QString& v : hostile) {
    EXPECT_EQ(q.field("name").asText(), v);
    q.next();
  }
  EXPECT_TRUE(q.eof());
}

TEST_F(DatabaseTest, OneStatementPerTextAndEveryParameterNeedsAValue) {
  EXPECT_THROW(db.exec("insert into t (name) values ('a'); drop table t"), qdb::DbError);
  EXPECT_THROW(db.exec("insert into t (name) values (:missing)"), qdb::DbError);
  EXPECT_TRUE(db.tableExists("t"));
  EXPECT_EQ(count(), 0);
}

TEST_F(DatabaseTest, TransactionsRollBackUnlessCommittedAndNestAsSavepoints) {
  {
    qdb::Transaction outer(db);
    db.exec("insert into t (name) values ('kept')");
    {
      qdb::Transaction inner(db);
      db.exec("insert into t (name) values ('undone')");
    }  // inner rolled back
    {
      qdb::Transaction inner(db);
      db.exec("insert into t (name) values ('nested')");
      inner.commit();
    }
    EXPECT_EQ(db.transactionDepth(), 1);
    outer.commit();
  }
  EXPECT_EQ(db.transactionDepth(), 0);
  EXPECT_EQ(count(), 2);
  {
    qdb::Transaction t(db);
    db.exec("insert into t (name) values ('lost')");
  }
  EXPECT_EQ(count(), 2);
}

TEST_F(DatabaseTest, FieldsReadAsTextNumberIntegerAndNull) {
  db.exec("insert into t (name, qty) values ('a', 5.0)");
  db.exec("insert into t (name, qty) values (null, 2.5)");
  qdb::Query q(&db);
  q.setSql("select name, qty, id from t order by id");
  q.open();
  ASSERT_EQ(q.recordCount(), 2);
  EXPECT_EQ(q.field("QTY").asText(), "5");  // field names compare without regard to case
  EXPECT_EQ(q.field("id").asInteger(), 1);
  q.next();
  EXPECT_TRUE(q.field("name").isNull());
  EXPECT_EQ(q.field("name").asText(), "");
  EXPECT_DOUBLE_EQ(q.field("qty").asNumber(), 2.5);
  EXPECT_EQ(q.field("qty").asText(), "2.5");
  EXPECT_THROW(q.field("nope"), qdb::DbError);
  EXPECT_TRUE(q.locate("name", "A"));
  EXPECT_EQ(q.recNo(), 0);
}

TEST_F(DatabaseTest, ModelFollowsTheQuery) {
  db.exec("insert into t (name, qty) values ('a', 1)");
  qdb::Query q(&db);
  qdb::QueryModel model(&q);
  q.setSql("select name, qty from t");
  EXPECT_EQ(model.rowCount(), 0);
  q.open();
  EXPECT_EQ(model.rowCount(), 1);
  model.setCaption("name", "名称");
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "名称");
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "1");
  db.close();  // a reconnection closes every query on the connection
  EXPECT_FALSE(q.isOpen());
  EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DatabaseTest, RegisteredFunctionsRunInsideStatements) {
  db.registerFunction("twice", 1, [](const QVariantList& a) -> QVariant { return a[0].toDouble() * 2; });
  qdb::Statement st(db, "select twice(21)");
  ASSERT_TRUE(st.step());
  EXPECT_EQ(st.column(0).toDouble(), 42);
}

}  // namespace
