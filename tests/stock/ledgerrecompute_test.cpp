// The whole ledger recompute on a generated shop (200 goods, 5,000 ledger rows), whose
// ledger is read in slices on several threads: every row spoilt is put right across the
// slices, a recompute inside a caller's transaction sees the rows that one changed, no other
// program commits while the ledger is read, and a reading thread that fails leaves the file
// as it was.
#include <gtest/gtest.h>

#include <QFile>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/dbpassword.h"
#include "core/serversettings.h"
#include "core/stocktools/ledgerrecompute.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "tests/stock/stocktools.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

class LedgerRecomputeTest : public StockToolsTest {
 protected:
  void SetUp() override {
    StockToolsTest::SetUp();
    shopgen::generateShop(shopgen::shopOf(200));
    before = snapshot();
    ledgerRows = qint64(number(u"select count(*) from jxc_goodslist"_s));
    ASSERT_GT(ledgerRows, 4000);
  }
  // Every ledger row's balance and the stock rows' costs off.
  static void spoil() {
    execSql(u"update jxc_goodslist set gl_kc = gl_kc + 1"_s);
    execSql(u"update jxc_kcsp set kc_cbj = kc_cbj + 1"_s);
  }
  static stocktools::RecomputeCount recomputeAll(const stocktools::Progress& progress = {}) {
    return stocktools::recomputeLedger(u"2023-01-01"_s, u"-1"_s, progress);
  }

  QStringList before;
  qint64 ledgerRows = 0;
};

TEST_F(LedgerRecomputeTest, EverySpoiltRowIsPutRight) {
  spoil();
  const stocktools::RecomputeCount count = recomputeAll();
  EXPECT_EQ(count.rowsWalked, ledgerRows);
  EXPECT_EQ(count.rowsWritten, ledgerRows);
  EXPECT_EQ(snapshot(), before);
}

// The caller's changes are not yet in the file: a reader of its own would not see them, and
// the rows would be left spoilt.
TEST_F(LedgerRecomputeTest, InsideACallersTransactionItSeesWhatThatOneChanged) {
  qdb::Transaction outer(F_DataModule->ADOConn);
  spoil();
  EXPECT_EQ(recomputeAll().rowsWritten, ledgerRows);
  outer.commit();
  EXPECT_EQ(snapshot(), before);
}

// Another program (a till) that wants to commit once the recompute has begun waits for it:
// what the ledger's readers see is what the recompute starts from.
TEST_F(LedgerRecomputeTest, NoOtherProgramCommitsWhileTheLedgerIsRead) {
  qdb::Database till;
  if (const std::optional<qdb::ServerAddress> server = core::configuredServer())
    till.open(*server);
  else
    till.open(F_DataModule->ADOConn.path(), core::databasePassword());
  till.setBusyTimeout(50);
  int refused = 0;
  recomputeAll([&](int percent) {
    if (percent != 0) return;
    try {
      qdb::Transaction t(till);
      till.exec(u"update jxc_goodslist set gl_kc = gl_kc + 1"_s);
      t.commit();
    } catch (const qdb::DbError& e) {
      if (e.cause() == qdb::DbError::Cause::Busy) ++refused;
    }
  });
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(snapshot(), before);
}

// The ledger's top page spoilt in the file on disk, where the shop's connection still holds
// it in its cache: the threads that read the ledger from the file fail, the one that reads
// through the connection does not.
TEST_F(LedgerRecomputeTest, AReaderThatFailsLeavesTheFileAsItWas) {
  QUARROW_FILE_ONLY("a page of the file spoilt on disk");
  spoil();
  const QStringList spoilt = snapshot();
  qdb::Database& db = F_DataModule->ADOConn;
  db.exec(u"pragma wal_checkpoint(truncate)"_s);
  const qint64 root = qint64(number(u"select rootpage from sqlite_master where name = 'jxc_goodslist'"_s));
  {
    QFile file(db.path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((root - 1) * 4096 + 1000));
    ASSERT_EQ(file.write(QByteArray(64, '\x5a')), 64);
  }
  EXPECT_THROW(recomputeAll(), qdb::DbError);
  EXPECT_EQ(snapshot(), spoilt);
}

}  // namespace
