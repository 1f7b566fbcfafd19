// Stock sums are stored at their decimals: receipts, losses, overflows, transfers, sales and
// their un-audits in quantities and values binary numbers cannot hold (0.1 + 0.2) leave the
// stock rows, the goods' stock and the month rows at exactly what they stand for, and the stock
// check finds every stock row equal to its ledger.
#include <gtest/gtest.h>

#include "core/amounts.h"
#include "core/dbo.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/uncheck.h"
#include "core/stocktools/stockcheck.h"
#include "platform/db/query.h"
#include "tests/core/posting_shop.h"
#include "tests/core/stock_audits.h"
#include "tests/support/operatorunaudit.h"
#include "tests/support/scriptedprompts.h"

namespace {

class StockSumRoundingTest : public PostingShopTest {
 protected:
  static inline const QString kMain = QStringLiteral("100001");
  static inline const QString kSpare = QStringLiteral("100002");

  void SetUp() override {
    PostingShopTest::SetUp();
    logInForUnaudit(QStringLiteral("True"));
    addGoods("G1");
  }

  static void uncheck(UncheckRoutine routine, const QString& no) {
    ScriptedPrompts prompts;
    prompts.answer(QStringLiteral("确认吗"), true);
    EXPECT_TRUE(unauditAsOperator(routine, no).isDone()) << no.toStdString();
  }

  // Every stored stock sum is its own rounding: quantities and values to two decimals.
  void expectRoundedSums() {
    qdb::Query q(&F_DataModule->ADOConn);
    for (const char* sql : {"select kc_sl from jxc_kcsp", "select kc_zsl from jxc_kcsp", "select g_kc from jxc_goods",
                            "select js_sl from jxc_kcjs", "select js_zje from jxc_kcjs"}) {
      openQuery(q, QString::fromLatin1(sql));
      for (q.first(); !q.eof(); q.next())
        EXPECT_EQ(q.field(0).asNumber(), qnum::roundHalfAway(q.field(0).asNumber(), 2))
            << sql << " " << QString::number(q.field(0).asNumber(), 'g', 17).toStdString();
      q.close();
    }
  }
};

TEST_F(StockSumRoundingTest, QuantitiesAndValuesInTenthsAddUpExactlyThroughPostingsAndUnaudits) {
  writeReceipt("CJ1", "2026-06-01", {{"G1", 0.1, 1.1}}, 0);
  postPurchaseReceipt("CJ1");
  writeReceipt("CJ2", "2026-06-01", {{"G1", 0.2, 1.1}}, 0);
  postPurchaseReceipt("CJ2");
  writeLossOrOverflow("BY1", "2026-06-02", kMain, {{"G1", 0.7, 1.1}});
  auditLossOrOverflow("BY1");
  writeTransfer("DB1", "2026-06-03", kMain, kSpare, {{"G1", 0.1}});
  auditTransfer("DB1");
  writeLossOrOverflow("BS1", "2026-06-04", kMain, {{"G1", 0.2, 1.1}});
  auditLossOrOverflow("BS1");
  writeSale("XS1", "2026-06-05", {{"G1", 0.3, 2, -1, "", 1.1}}, 0);
  postSale("XS1");
  writeSale("XS2", "2026-06-06", {{"G1", 0.4, 2, -1, "", 1.1}}, 0);
  postSale("XS2");
  uncheck(unCheckSale, "XS2");
  uncheck(unCheckLoss, "BS1");
  uncheck(unCheckOverflow, "BY1");
  expectRoundedSums();
  // 0.1 + 0.2 received, 0.1 moved to the spare warehouse, 0.3 sold: 0.1 of 0.3 is left where
  // it was bought, and the goods hold 0.2 in all.
  EXPECT_EQ(number("select kc_sl from jxc_kcsp where g_sn='G1' and ck_sn=:w", {{"w", kMain}}), -0.1);
  EXPECT_EQ(number("select kc_sl from jxc_kcsp where g_sn='G1' and ck_sn=:w", {{"w", kSpare}}), 0.1);
  EXPECT_EQ(number("select g_kc from jxc_goods where g_sn='G1'"), 0.0);
  expectStockAndLedgerAgree();
  stocktools::collectStockCheckRows("-1", "admin");
  QVariantMap params;
  EXPECT_EQ(queryValue("select count(*) from (" + stocktools::stockCheckStatement({}, "admin", params) + ") c", params),
            "0");
}

}  // namespace
