#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>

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

// A joined step opens no savepoint: its writes stand or fall with the transaction it joins,
// and one that ends uncommitted leaves that transaction able only to roll back.
TEST_F(DatabaseTest, AJoinedStepGoesWithItsTransactionAndAFailedOneLetsItOnlyRollBack) {
  const auto joinedStep = [this](bool commit) {
    const int joined = std::max(db.transactionDepth(), 1);
    qdb::Transaction step(db, qdb::Transaction::Mode::Joined);
    EXPECT_EQ(db.transactionDepth(), joined);
    db.exec("insert into t (name) values ('step')");
    if (commit) step.commit();
  };
  {
    qdb::Transaction outer(db);
    db.exec("insert into t (name) values ('outer')");
    joinedStep(true);
    outer.commit();
  }
  EXPECT_EQ(count(), 2);
  {
    qdb::Transaction outer(db);
    db.exec("insert into t (name) values ('outer')");
    joinedStep(false);
    EXPECT_THROW(outer.commit(), qdb::DbError);
    EXPECT_EQ(db.transactionDepth(), 0);
  }
  EXPECT_EQ(count(), 2);
  {
    // A savepoint around the failed step undoes it, and the transaction may commit again.
    qdb::Transaction outer(db);
    db.exec("insert into t (name) values ('outer')");
    {
      qdb::Transaction around(db);
      joinedStep(false);
    }
    outer.commit();
  }
  EXPECT_EQ(count(), 3);
  // With no transaction to join, a joined guard is a transaction of its own.
  joinedStep(true);
  EXPECT_EQ(count(), 4);
  joinedStep(false);
  EXPECT_EQ(count(), 4);
}

// The log is copied back into the file by the connection's own thread once it passes its
// length, not by the commit; it then starts over, and every committed row is in the file.
TEST_F(DatabaseTest, TheLogIsCopiedBackOnAThreadAndStartsOverWithNothingLost) {
  // A new file keyed by a passphrase the engine derives has no thread yet; reopened, its key
  // is derived here and the thread starts.
  EXPECT_EQ(db.backgroundCheckpoints(), -1);
  db.close();
  db.open(path, "k-123456");
  ASSERT_EQ(db.backgroundCheckpoints(), 0);

  const int pagesPerCommit = 300, commits = 9;
  const QString page(3000, QLatin1Char('x'));
  const auto commitPages = [&] {
    qdb::Transaction t(db);
    qdb::Statement& insert = db.cached("insert into t (name) values (:n)");
    for (int i = 0; i < pagesPerCommit; ++i) insert.run({{"n", page}});
    t.commit();
  };
  for (int c = 0; c < 4; ++c) commitPages();
  QElapsedTimer waited;
  waited.start();
  while (db.backgroundCheckpoints() < 1 && waited.elapsed() < 10000) QThread::msleep(10);
  EXPECT_GE(db.backgroundCheckpoints(), 1);
  for (int c = 4; c < commits; ++c) commitPages();
  // Without the copy the log would hold every commit's pages.
  const qint64 frame = 4096 + 24;
  EXPECT_LT(QFileInfo(path + "-wal").size(), 6 * pagesPerCommit * frame);

  db.close();
  db.open(path, "k-123456");
  EXPECT_EQ(count(), pagesPerCommit * commits);
  qdb::Query check(&db);
  check.setSql("pragma integrity_check");
  check.open();
  EXPECT_EQ(check.field(0).asText(), "ok");
}

// The pages a connection reads from the file and writes to it are counted from its open: a
// commit writes pages, a table read after a reopen reads them, a read writes none.
TEST_F(DatabaseTest, PagesReadAndWrittenAreCountedFromTheOpen) {
  {
    qdb::Transaction t(db);
    for (int i = 0; i < 2000; ++i)
      db.cached("insert into t (name, qty) values (:n, :q)").run({{"n", QString(100, QLatin1Char('x'))}, {"q", i}});
    const qint64 before = db.pageCounters().written;
    t.commit();
    EXPECT_GT(db.pageCounters().written, before);
  }
  db.close();
  db.open(path, "k-123456");
  const qdb::PageCounters opened = db.pageCounters();
  EXPECT_EQ(count(), 2000);
  const qdb::PageCounters read = db.pageCounters();
  EXPECT_GT(read.read, opened.read + 30) << "the table's pages come from the file";
  EXPECT_EQ(read.written, opened.written);
  EXPECT_EQ(count(), 2000);
  EXPECT_EQ(db.pageCounters().read, read.read) << "and then from the cache";
}

// Counted by statement text: the runs, the rows, the pages a read after a reopen takes from the
// file, and the engine's scan steps and sorts; turned off, nothing is counted.
TEST_F(DatabaseTest, StatementCostsAreCountedByTextWhileOn) {
  {
    qdb::Transaction t(db);
    for (int i = 0; i < 2000; ++i)
      db.cached("insert into t (name, qty) values (:n, :q)").run({{"n", QString(100, QLatin1Char('x'))}, {"q", i}});
    t.commit();
  }
  db.close();
  db.open(path, "k-123456");
  db.countStatements(true);
  const QString scan = "select name from t where qty >= :q order by name";
  for (int run = 0; run < 2; ++run) {
    qdb::Statement& st = db.cached(scan);
    st.bind({{"q", 1990}});
    while (st.step()) {
    }
  }
  db.exec("update t set qty = 0 where id = 1");
  const std::vector<qdb::StatementCost> costs = db.statementCosts();
  ASSERT_EQ(costs.size(), 2u);
  EXPECT_EQ(costs[0].sql, scan) << "the statement that read most comes first";
  EXPECT_EQ(costs[0].runs, 2);
  EXPECT_EQ(costs[0].rows, 20);
  EXPECT_GT(costs[0].pagesRead, 30) << "the table's pages come from the file, once";
  EXPECT_EQ(costs[0].steps.scanSteps, 2 * 1999);
  EXPECT_EQ(costs[0].steps.sorts, 2);
  EXPECT_EQ(costs[1].runs, 1);
  EXPECT_EQ(costs[1].rows, 0);
  EXPECT_EQ(costs[1].steps.scanSteps, 0) << "a look-up by key is no scan";

  db.countStatements(false);
  EXPECT_EQ(count(), 2000);
  EXPECT_TRUE(db.statementCosts().empty());
}

// A number function takes its arguments as a QVariant-taking function would: null gives null,
// integers, reals and numeric text are numbers, other text is 0, a missing digits argument 0.
TEST_F(DatabaseTest, NumberFunctionsTakeTheirArgumentsAsScalarFunctionsDo) {
  db.registerNumberFunction("scaled", 2, [](double v, int digits) { return v * 10 + digits; });
  db.registerNumberFunction("scaled", 1, [](double v, int digits) { return v * 10 + digits; });
  struct Case {
    const char* call;
    const char* result;
  };
  for (const Case& c : {Case{"scaled(null, 2)", "null"}, Case{"scaled(3, 2)", "32.0"}, Case{"scaled(0.5, '3')", "8.0"},
                        Case{"scaled('1.5', 2.0)", "17.0"}, Case{"scaled('x', 1)", "1.0"}, Case{"scaled(4)", "40.0"},
                        Case{"scaled(4, null)", "40.0"}}) {
    qdb::Query q(&db);
    q.setSql(QStringLiteral("select ifnull(cast(%1 as text), 'null')").arg(QString::fromLatin1(c.call)));
    q.open();
    EXPECT_EQ(q.field(0).asText(), QString::fromLatin1(c.result)) << c.call;
  }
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

// Rows are held as stored and turned into values when read: each kind must read back as the
// statement gives it, including texts shared with the row above and empty ones.
TEST_F(DatabaseTest, CellsOfEveryKindReadBackAsTheStatementGivesThem) {
  qdb::Query q(&db);
  q.setSql(
      "select 42 as i, -9007199254740993 as big, 2.5 as f, 'ab' as t, '' as e, null as n, x'00ff' as b, "
      "x'' as eb, '单位' as cjk union all select 7, 0, -0.125, 'ab', '', null, x'01', x'', '单位' order by 1 desc");
  q.open();
  ASSERT_EQ(q.recordCount(), 2);
  qdb::Statement st(db, q.sql());
  for (int r = 0; st.step(); ++r) {
    for (int c = 0; c < q.columnCount(); ++c) {
      const QVariant held = q.value(r, c);
      const QVariant direct = st.column(c);
      SCOPED_TRACE(QString("row %1 column %2").arg(r).arg(q.columnNames()[c]).toStdString());
      EXPECT_EQ(held.typeId(), direct.typeId());
      EXPECT_EQ(held.isValid(), direct.isValid());
      EXPECT_EQ(held, direct);
    }
  }
  EXPECT_EQ(q.value(0, "big").toLongLong(), -9007199254740993LL);
  EXPECT_EQ(q.value(1, "t").toString(), "ab");
  EXPECT_EQ(q.value(1, "cjk").toString(), "单位");
  EXPECT_FALSE(q.value(1, "e").isNull());  // an empty text is no null
  EXPECT_EQ(q.value(0, "e").toString(), "");
  EXPECT_TRUE(q.value(0, "n").isNull());
  EXPECT_EQ(q.value(0, "b").toByteArray(), QByteArray("\x00\xff", 2));
  EXPECT_FALSE(q.value(5, 0).isValid());  // outside the rows
}

// A reload tells a model the rows appended or changed instead of resetting it; fewer rows or
// other columns reset it.
TEST_F(DatabaseTest, ReloadAppendsOrChangesRowsWithoutAReset) {
  db.exec("insert into t (name, qty) values ('a', 1)");
  qdb::Query q(&db);
  qdb::QueryModel model(&q);
  q.setSql("select id, name, qty from t order by id");
  q.open();
  int resets = 0, inserted = 0, changedFirst = -1, changedLast = -1;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
    EXPECT_EQ(model.rowCount(), last + 1);
    inserted += last - first + 1;
  });
  QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& a, const QModelIndex& b) {
    changedFirst = a.row();
    changedLast = b.row();
  });

  db.exec("insert into t (name, qty) values ('b', 2)");
  db.exec("insert into t (name, qty) values ('c', 3)");
  q.reload();
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(inserted, 2);
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.data(model.index(2, 1)).toString(), "c");

  q.moveTo(1);
  db.exec("update t set qty = 9 where name = 'b'");
  q.reload();
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(changedFirst, 1);
  EXPECT_EQ(changedLast, 1);
  EXPECT_EQ(q.recNo(), 1);
  EXPECT_EQ(q.field("qty").asText(), "9");

  changedFirst = -1;
  q.reload();  // nothing changed: nothing told
  EXPECT_EQ(changedFirst, -1);
  EXPECT_EQ(resets, 0);

  db.exec("delete from t where name = 'a'");
  q.reload();
  EXPECT_GT(resets, 0);
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(q.recNo(), 1);  // kept where it can
  EXPECT_EQ(q.field("name").asText(), "c");
}

TEST_F(DatabaseTest, RegisteredFunctionsRunInsideStatements) {
  db.registerFunction("twice", 1, [](const QVariantList& a) -> QVariant { return a[0].toDouble() * 2; });
  qdb::Statement st(db, "select twice(21)");
  ASSERT_TRUE(st.step());
  EXPECT_EQ(st.column(0).toDouble(), 42);
}

}  // namespace
