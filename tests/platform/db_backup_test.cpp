/*
 * Checks that a keyed database can be copied while a second connection writes to it. The source is
 * filled and its rows counted, then the second connection commits from inside the backup's
 * progress callback. The reported pairs are checked for steady progress, and the copy is opened
 * with its own key and compared with the count taken beforehand.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "platform/db/backup.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

qint64 rowsIn(qdb::Database& db) {
  qdb::Statement count(db, "select count(*) from t");
  return count.step() ? count.column(0).toLongLong() : -1;
}

// The copy goes in steps of a megabyte and tells each, then its check tells the pages it has
// read; the copy holds the file as it stood when it began, even when another connection (the
// till) commits between two of its steps.
TEST(DatabaseBackup, ACopyInStepsTellsItsPagesAndHoldsTheFileAsItWasAtTheStart) {
  QTemporaryDir dir;
  const QString live = dir.filePath("shop.mdb"), copy = dir.filePath("copy.DAT");
  qdb::Database db;
  db.open(live, "k-123456");
  db.exec("create table t (id integer primary key autoincrement, note text)");
  {
    qdb::Transaction t(db);
    qdb::Statement insert(db, "insert into t (note) values (:n)");
    // 12000 notes of 500 letters make about 6 MB of text, enough for several steps.
    for (int i = 0; i < 12000; ++i) insert.run({{"n", QString(500, QChar(u'a' + i % 26))}});
    t.commit();
  }
  const qint64 before = rowsIn(db);
  qdb::Database till;
  till.open(live, "k-123456");

  QList<std::pair<qint64, qint64>> told;
  qdb::backupDatabaseTo(db, copy, "copy-key", [&](qint64 done, qint64 total) {
    // The list is empty only at the first report, so the row is written once, with the copy
    // already under way.
    if (told.isEmpty()) till.exec("insert into t (note) values ('written by the till meanwhile')");
    told.append({done, total});
  });

  ASSERT_GT(told.size(), 3) << "a file of several megabytes is copied in several steps";
  const qint64 total = told.first().second;
  EXPECT_TRUE(std::all_of(told.begin(), told.end(), [&](const auto& t) { return t.second == total; }));
  // Pairs compare by pages done first; with one total throughout, sorted means the progress never
  // goes back.
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
  EXPECT_GT(told.first().first, 0);
  EXPECT_LT(told.first().first, total / 2);
  EXPECT_EQ(told.last().first, total) << "the copy and its check both done";
  qint64 longestJump = 0;
  for (qsizetype i = 1; i < told.size(); ++i) longestJump = std::max(longestJump, told[i].first - told[i - 1].first);
  EXPECT_LT(longestJump, total / 5) << "neither the copy nor its check leaps over a fifth of the work";

  qdb::Database restored;
  restored.open(copy, "copy-key");
  EXPECT_EQ(rowsIn(restored), before);
  qdb::Statement check(restored, "pragma integrity_check");
  ASSERT_TRUE(check.step());
  EXPECT_EQ(check.column(0).toString(), "ok");
  // Without this the copy's count would prove little, since the write might never have landed.
  EXPECT_EQ(rowsIn(db), before + 1) << "the till's row is in the live file";
}

}  // namespace
