// The transfer's audit and un-audit as the engine books them: each is one transaction that a
// failure leaves as it was, a transfer of an earlier month books that month's rows, an
// audited transfer is never posted twice, and the un-audit gives back everything the audit
// wrote.
#include <gtest/gtest.h>

#include "core/dbo.h"
#include "core/posting/postingerror.h"
#include "core/posting/uncheck.h"
#include "documents/documentservice.h"
#include "stock/kcdbrules.h"
#include "tests/stock/transfershop.h"
#include "tests/support/injectedfailure.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

const QString kNo = u"DB24041810001"_s;

class TransferPostingTest : public TransferTest {
 protected:
  // The base fixture is set up first, because the pending transfer is written into the shop it
  // prepares. Each test then starts from 3 units at 2.5 waiting to move from 100001 to 100002.
  void SetUp() override {
    TransferTest::SetUp();
    pendingTransfer(kNo, u"2024-04-18"_s, u"100001"_s, u"100002"_s, {{u"10000001"_s, 3, 2.5}});
  }
  void TearDown() override {
    // The hook outlives a single test, so it is cleared here even when an assertion ended the body
    // early; otherwise it would throw in the next test's audit.
    postingCommitHook = nullptr;
    TransferTest::TearDown();
  }
  static bool audit(const QString& no = kNo) { return docs::DocumentService(stock::transferRules()).audit(no); }
  // Everything a posting touches, to compare before and after.
  static QString books() {
    // Joining header status, both stocks, ledger count, month rows and log count into one string
    // lets a single comparison catch a partial write in any of them.
    return tableText(u"select db_status from jxc_kcdbd order by id"_s) + u'|' + stockOf(u"10000001"_s, u"100001"_s) +
           u'|' + stockOf(u"10000001"_s, u"100002"_s) + u'|' +
           value(u"select count(*) from jxc_goodslist where gl_flag = 'db'"_s) + u'|' +
           rowsText(u"select ck_sn, js_rq, js_sl, js_zje from jxc_kcjs order by id"_s, {}, u"%1 %2 %3/%4"_s) + u'|' +
           value(u"select count(*) from jxc_log"_s);
  }
};

TEST_F(TransferPostingTest, AFailureBeforeTheCommitLeavesTheTransferPendingAndNothingMoved) {
  const QString before = books();
  // The throw comes once the posting has done its writes, so equal books afterwards prove a
  // rollback.
  postingCommitHook = [](const QString&) { throw std::runtime_error("disk full"); };
  EXPECT_THROW(audit(), std::runtime_error);
  EXPECT_EQ(books(), before);
}

TEST_F(TransferPostingTest, AnAuditedTransferIsNotPostedAgain) {
  ASSERT_TRUE(audit());
  const QString audited = books();
  EXPECT_FALSE(audit()) << "another operator's list still offered it";
  EXPECT_EQ(books(), audited);
  // One incoming and one outgoing row: a second posting would have added another pair.
  EXPECT_EQ(ledgerOf(kNo), u"100002 调拨入库 3@2.5|100001 调拨出库 -3@2.5"_s);
}

TEST_F(TransferPostingTest, ATransferOfAnEarlierMonthBooksThatMonthsRows) {
  // Header and lines are tied by gl_djh, so both tables get the new number. No where clause is
  // needed, as the fixture's transfer is the only one.
  execSql(u"update jxc_kcdbd set db_dbrq = '2024-03-15', gl_djh = 'DB24031510001'"_s);
  execSql(u"update jxc_dbsp set gl_djh = 'DB24031510001'"_s);
  // Rows for both months exist beforehand, so a booking in the wrong month would show. March
  // should go from 10/25 to 7/17.5 in the source and from 0/0 to 3/7.5 in the target.
  execSql(
      u"insert into jxc_kcjs (ck_sn, js_rq, js_sl, js_zje) values ('100001', '2024-03', 10, 25), "
      "('100002', '2024-03', 0, 0), ('100001', '2024-04', 10, 25), ('100002', '2024-04', 0, 0)"_s);
  ASSERT_TRUE(audit(u"DB24031510001"_s));
  EXPECT_EQ(monthRow(u"100001"_s, u"2024-03"_s), u"7/17.5"_s);
  EXPECT_EQ(monthRow(u"100002"_s, u"2024-03"_s), u"3/7.5"_s);
  EXPECT_EQ(monthRow(u"100001"_s, u"2024-04"_s), u"10/25"_s) << "the current month is left alone";
  EXPECT_EQ(monthRow(u"100002"_s, u"2024-04"_s), u"0/0"_s);
}

TEST_F(TransferPostingTest, AWarehouseWithoutAMonthRowTakesItFromItsStockAsTheTransferLeavesIt) {
  addStock(u"10000001"_s, u"100002"_s, 5, 5, 0, 3);
  addLedgerRow(u"10000001"_s, u"100002"_s, u"2024-04-01"_s, 5, 15, 3, u"qc"_s, 5, 15);
  ASSERT_TRUE(audit());
  // 22.5 / 8 is 2.8125, kept as 2.81.
  EXPECT_EQ(stockOf(u"10000001"_s, u"100002"_s), u"8/8/2.81"_s) << "(15 + 7.5) / 8";
  EXPECT_EQ(monthRow(u"100001"_s, u"2024-04"_s), u"7/17.5"_s);
  // The amount follows the rounded cost: 8 * 2.81 = 22.48, not 22.5.
  EXPECT_EQ(monthRow(u"100002"_s, u"2024-04"_s), u"8/22.48"_s) << "its 5 before the transfer too";
}

TEST_F(TransferPostingTest, TheUnauditGivesBackWhatTheAuditWroteInOneTransaction) {
  const QString pending = books();
  ASSERT_TRUE(audit());
  const QString audited = books();
  // A failure while the ledger rows go leaves the transfer audited as it was.
  failWrites(u"ledger_locked"_s, u"delete"_s, u"jxc_goodslist"_s, u"locked"_s);
  // Passing the confirmation up front gets the call past its question and on to the ledger delete
  // that fails.
  EXPECT_ANY_THROW(unCheckTransfer(kNo, {posting::Question::Confirmation}));
  EXPECT_EQ(books(), audited);
  // The block must go first, since the un-audit below deletes the same ledger rows.
  stopFailing(u"ledger_locked"_s, u"jxc_goodslist"_s);

  EXPECT_TRUE(unCheckTransfer(kNo).isQuestion()) << "the confirmation first";
  EXPECT_TRUE(unCheckTransfer(kNo, {posting::Question::Confirmation}).isDone());
  EXPECT_EQ(statusOf(kNo), u"0"_s);
  EXPECT_EQ(stockOf(u"10000001"_s, u"100001"_s), u"10/10/2.5"_s);
  // Only the quantities are compared; the cost left on the empty row is not checked.
  EXPECT_EQ(stockOf(u"10000001"_s, u"100002"_s).left(4), u"0/0/"_s) << "the target keeps an empty row";
  EXPECT_EQ(ledgerOf(kNo), QString());
  EXPECT_EQ(monthRow(u"100001"_s, u"2024-04"_s), u"10/25"_s);
  EXPECT_EQ(monthRow(u"100002"_s, u"2024-04"_s), u"0/0"_s);
  EXPECT_EQ(value(u"select log_note from jxc_log order by id desc limit 1"_s), u"取消审核库存调拨单"_s + kNo);
  EXPECT_NE(pending, books()) << "the month rows and the target's stock row stay";
}

}  // namespace
