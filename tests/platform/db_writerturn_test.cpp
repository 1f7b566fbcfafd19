// Writers of one file take turns: the writer waiting holds the gate, so the one that just
// wrote cannot write again before it; a write transaction and a change outside one hold the
// turn while they run and leave it after, also when they fail.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/db/writerturn.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

class WriterTurnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(u"turns.mdb"_s);
    db.open(path, u"turn-key"_s);
    db.exec(u"create table t (v integer)"_s);
  }
  // Waits, without a time limit of its own, until another writer stands at the gate.
  static void untilWaiting(const qdb::WriterTurn& observer) {
    while (!observer.otherWaiting()) std::this_thread::yield();
  }

  QTemporaryDir dir;
  QString path;
  qdb::Database db;
};

TEST_F(WriterTurnTest, TheWriterThatJustWroteWaitsForTheOneThatWaited) {
  QUARROW_FILE_ONLY("the lock file of the file's writers");
  qdb::WriterTurn busy, waiting, observer;
  ASSERT_TRUE(busy.open(path));
  ASSERT_TRUE(waiting.open(path));
  ASSERT_TRUE(observer.open(path));
  ASSERT_TRUE(busy.acquire(60000));

  std::mutex m;
  QStringList order;
  std::thread other([&] {
    ASSERT_TRUE(waiting.acquire(60000));
    {
      const std::lock_guard lock(m);
      order << u"waited"_s;
    }
    waiting.release();
  });
  untilWaiting(observer);
  busy.release();
  ASSERT_TRUE(busy.acquire(60000));  // at once again: the other one holds the gate
  {
    const std::lock_guard lock(m);
    order << u"wrote again"_s;
  }
  busy.release();
  other.join();
  EXPECT_EQ(order, (QStringList{u"waited"_s, u"wrote again"_s}));
}

TEST_F(WriterTurnTest, AWaitThatRunsOutHoldsNothing) {
  QUARROW_FILE_ONLY("the lock file of the file's writers");
  qdb::WriterTurn first, second;
  ASSERT_TRUE(first.open(path));
  ASSERT_TRUE(second.open(path));
  ASSERT_TRUE(first.acquire(1000));
  bool told = false;
  EXPECT_FALSE(second.acquire(30, 10, [&] { told = true; }));
  EXPECT_TRUE(told);
  EXPECT_FALSE(second.held());
  EXPECT_FALSE(first.otherWaiting()) << "the gate was let go";
  first.release();
  EXPECT_TRUE(second.acquire(1000));
}

TEST_F(WriterTurnTest, WritesHoldTheTurnWhileTheyRunAndLeaveItAfter) {
  QUARROW_FILE_ONLY("the lock file of the file's writers");
  qdb::WriterTurn other;
  ASSERT_TRUE(other.open(path));
  const auto turnFree = [&] {
    if (!other.acquire(0)) return false;
    other.release();
    return true;
  };
  {
    qdb::Transaction write(db);
    EXPECT_FALSE(turnFree());
    db.exec(u"insert into t values (1)"_s);
    write.commit();
  }
  EXPECT_TRUE(turnFree());
  {
    qdb::Transaction read(db, qdb::Transaction::Mode::Read);
    EXPECT_TRUE(turnFree()) << "a read takes no turn";
  }
  try {
    qdb::Transaction failing(db);
    db.exec(u"insert into missing values (1)"_s);
    ADD_FAILURE() << "no such table";
  } catch (const qdb::DbError&) {
  }
  EXPECT_TRUE(turnFree());

  // A change outside a transaction waits for the turn as long as the busy timeout allows.
  ASSERT_TRUE(other.acquire(1000));
  db.setBusyTimeout(50);
  try {
    db.exec(u"insert into t values (2)"_s);
    ADD_FAILURE() << "written while another writer held the turn";
  } catch (const qdb::DbError& e) {
    EXPECT_EQ(e.cause(), qdb::DbError::Cause::Busy);
  }
  other.release();
  db.exec(u"insert into t values (3)"_s);
  EXPECT_TRUE(turnFree());
}

}  // namespace
