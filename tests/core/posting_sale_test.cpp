/*
 * Posts sales, sale returns and purchase returns and checks how they move stock, ledger, cost,
 * cash and customer or supplier balances. Stock comes from stockUp, which posts a real receipt, so
 * costs and running values have a genuine history to build on. A test then writes a document,
 * posts it and reads the tables back. The later tests cover spreading a discount over the lines,
 * refusals that must write nothing, and a failure that must undo the audit around the posting as
 * well. Both of these last compare snapshots, so the order of setup, snapshot and call matters.
 */
#include <gtest/gtest.h>

#include "core/dbo.h"
#include "core/posting/balances.h"
#include "core/posting/postingerror.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "tests/core/posting_shop.h"
#include "tests/support/tabletext.h"

namespace {

class PostSaleTest : public PostingShopTest {
 protected:
  // Receives goods through a posted receipt paid in full, so no debt to the supplier is left to
  // disturb balance checks. The static counter runs on across tests and keeps the receipt numbers
  // distinct, so a test should not count on a particular CJS number.
  void stockUp(const QString& goods, double qty, double price, const QString& date = "2026-06-01") {
    static int n = 0;
    const QString no = QStringLiteral("CJS%1").arg(++n);
    writeReceipt(no, date, {{goods, qty, price}}, qty * price);
    postPurchaseReceipt(no);
  }
  double stock(const QString& col, const QString& goods) {
    // A column name can't be a bound parameter, so it is put into the text, while the goods number
    // is bound.
    return number(QStringLiteral("select %1 from jxc_kcsp where g_sn=:g and ck_sn='100001'").arg(col), {{"g", goods}});
  }
};

TEST_F(PostSaleTest, ASaleMovesStockWritesGiftComponentAndPriceDifferenceRowsAndTheMoneyRows) {
  addGoods("G1");
  addGoods("KIT", 0, true);
  addGoods("PART");
  execSql("insert into jxc_plxx (g_sn, pl_gsn, pl_sl) values ('KIT', 'PART', 3)");
  stockUp("G1", 10, 4);
  stockUp("PART", 20, 2);
  // Due is 2 x 9 + 2 x 20 = 58, with the gift at 0. Paying 50 leaves the customer owing 8. The
  // last value in the G1 lines is the unit cost, from which the profit is taken.
  writeSale("XS1", "2026-06-10",
            {{"G1", 2, 9, -1, "", 4}, {"G1", 1, 0, -1, "(赠品)", 4}, {"KIT", 2, 20}, {"00000000", 0, 0}}, 50, "1", 58);
  execSql("update jxc_lsxssp set ls_zje=-0.5, ls_je=-0.5 where g_sn='00000000'");
  postSale("XS1");

  EXPECT_EQ(queryValue("select g_name from jxc_goodslist where gl_djh='XS1' and g_sn='G1' order by id desc limit 1"),
            QStringLiteral("商品G1(赠品)"));
  // Profit of the first line: 2 x (9 - 4) = 10. The price-difference line has no cost, so its -0.5
  // goes into profit whole.
  EXPECT_NEAR(number("select gl_lr from jxc_goodslist where gl_djh='XS1' and g_sn='G1' order by id limit 1"), 10, 1e-9);
  EXPECT_NEAR(number("select gl_lr from jxc_goodslist where gl_djh='XS1' and g_sn='00000000'"), -0.5, 1e-9);
  // Each KIT takes 3 PART, so selling 2 kits issues 6 at their cost of 2, and the stock of PART
  // falls from 20 to 14.
  EXPECT_EQ(tableText("select gl_sl, gl_dj, gl_sysl from jxc_goodslist where gl_djh='XS1' and g_sn='PART'", {}, "|"),
            "6|2|-9");
  // The gift leaves the warehouse like a sold piece: 10 - 2 - 1 = 7, and kc_xssl counts all 3.
  EXPECT_NEAR(stock("kc_sl", "G1"), 7, 1e-9);
  EXPECT_NEAR(stock("kc_xssl", "G1"), 3, 1e-9);
  EXPECT_NEAR(stock("kc_sl", "PART"), 14, 1e-9);
  EXPECT_NEAR(stock("kc_zsl", "PART"), 14, 1e-9);
  EXPECT_NEAR(number("select g_kc from jxc_goods where g_sn='PART'"), 14, 1e-9);
  EXPECT_NEAR(stock("kc_cbj", "G1"), 4, 1e-9);
  EXPECT_NEAR(number("select g_xspl from jxc_goods where g_sn='G1'"), 2, 1e-9);
  EXPECT_NEAR(number("select u_xspl from jxc_user where u_sn='100001'"), 1, 1e-9);
  EXPECT_NEAR(number("select xj_je from jxc_xjyh where gl_djh='XS1'"), 50, 1e-9);
  EXPECT_NEAR(number("select kh_lwje from jxc_khxx where kh_sn='100001'"), 8, 1e-9);
  EXPECT_EQ(queryValue("select log_note from jxc_log order by id desc limit 1"), "审核销售单XS1，共4种商品");
  expectStockAndLedgerAgree();
}

TEST_F(PostSaleTest, SeparateGoodsIssueLowersBookStockOnly) {
  addGoods("G1");
  stockUp("G1", 10, 4);
  // The 0 marks goods to be issued separately. Book stock kc_zsl falls to 6 at once, while kc_sl
  // and g_kc keep 10 until the goods go out.
  writeSale("XS1", "2026-06-10", {{"G1", 4, 9, 0}}, 36);
  postSale("XS1");
  EXPECT_NEAR(stock("kc_sl", "G1"), 10, 1e-9);
  EXPECT_NEAR(stock("kc_zsl", "G1"), 6, 1e-9);
  EXPECT_NEAR(stock("kc_xssl", "G1"), 4, 1e-9);
  EXPECT_NEAR(number("select g_kc from jxc_goods where g_sn='G1'"), 10, 1e-9);
}

TEST_F(PostSaleTest, ReturnsMoveStockBackAndBookTheirFullDueInBothModes) {
  addGoods("G1");
  stockUp("G1", 10, 4);
  // The return is worth 27 but only 20 is paid back. Although the mode is 0, the full -27 is
  // booked, which leaves the customer's balance at -27 + 20 = -7.
  writeSaleReturn("XT1", "2026-06-10", {{"G1", 3, 9, -1, "", 4}}, 20, "0");
  postSaleReturn("XT1");
  EXPECT_NEAR(stock("kc_sl", "G1"), 13, 1e-9);
  EXPECT_NEAR(stock("kc_xssl", "G1"), -3, 1e-9);
  // A sale return is stored as a negative sale: the quantity is -3, yet the running stock rises
  // from 10 to 13.
  EXPECT_NEAR(ledger("G1").last().qty, -3, 1e-9);
  EXPECT_NEAR(ledger("G1").last().kc, 13, 1e-9);
  EXPECT_NEAR(number("select xj_je from jxc_xjyh where gl_djh='XT1'"), -20, 1e-9);
  EXPECT_NEAR(number("select k_yfje from jxc_ysyfk where gl_djh='XT1'"), -27, 1e-9);
  EXPECT_NEAR(number("select kh_lwje from jxc_khxx where kh_sn='100001'"), -7, 1e-9);

  writePurchaseReturn("CT1", "2026-06-11", {{"G1", 3, 6}}, 18, "0");
  postPurchaseReturn("CT1");
  EXPECT_NEAR(stock("kc_sl", "G1"), 10, 1e-9);
  EXPECT_NEAR(number("select g_kc from jxc_goods where g_sn='G1'"), 10, 1e-9);
  // The receipt from stockUp raised g_cgpl to 1 and the purchase return takes it back to 0.
  EXPECT_NEAR(number("select g_cgpl from jxc_goods where g_sn='G1'"), 0, 1e-9);
  // 13 at 4 = 52, less 3 at 6 out of positive stock averaged by absolute values: 70 / 16.
  EXPECT_NEAR(stock("kc_cbj", "G1"), 4.38, 1e-9);
  EXPECT_NEAR(number("select g_pjjj from jxc_goods where g_sn='G1'"), 4.38, 1e-9);
  EXPECT_NEAR(number("select xj_je from jxc_xjyh where gl_djh='CT1'"), 18, 1e-9);
  EXPECT_NEAR(number("select k_yfje from jxc_ysyfk where gl_djh='CT1'"), -18, 1e-9);
  EXPECT_EQ(queryValue("select log_note from jxc_log order by id desc limit 1"), "审核采购退货单CT1，共1种商品");
  expectStockAndLedgerAgree();
}

TEST_F(PostSaleTest, ABackDatedReceiptCorrectsEveryLaterSaleRowAndTheWarehouseCost) {
  addGoods("G1");
  stockUp("G1", 10, 4, "2026-03-01");
  for (int i = 1; i <= 3; ++i) {
    const QString no = QStringLiteral("XS%1").arg(i);
    writeSale(no, QStringLiteral("2026-04-0%1").arg(i), {{"G1", 2, 9}}, 18);
    postSale(no);
  }
  // Dated between the first receipt and the sales but posted last. The average from then on is (10
  // x 4 + 10 x 6) / 20 = 5, so the three sales already costed at 4 have to be rewritten.
  writeReceipt("CJB", "2026-03-15", {{"G1", 10, 6}}, 60);
  postPurchaseReceipt("CJB");
  const QVector<LedgerValues> rows = ledger("G1");
  ASSERT_EQ(rows.size(), 5);
  // The ledger comes back in document date order, so both receipts are at 0 and 1 and the sales
  // follow.
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(rows[i].flag, "xs");
    EXPECT_NEAR(rows[i].pjjj, 5, 1e-9);
  }
  // After three sales of 2, 20 - 6 = 14 pieces remain, worth 14 x 5 = 70.
  EXPECT_NEAR(rows[4].kc, 14, 1e-9);
  EXPECT_NEAR(rows[4].kczje, 70, 1e-9);
  EXPECT_NEAR(stock("kc_cbj", "G1"), 5, 1e-9);
  EXPECT_NEAR(costPriceAt("G1", "100001", "2026-04-02"), 5, 1e-9);
  expectStockAndLedgerAgree();
}

TEST_F(PostSaleTest, SaleDiscountSpreadsOverNonGiftLinesAndSkipsAZeroDiscountFactor) {
  addGoods("G1");
  addGoods("G2");
  addGoods("G3");
  DocLine zero{"G3", 1, 10};
  zero.discount = 0;
  // The 20 missing from 110 falls on the two ordinary lines alone, 10 each, so 50 becomes 40 and
  // the price 5 becomes 4. The gift has no amount to reduce, and the line with factor 0 keeps its
  // 10.
  writeSale("XS1", "2026-06-10", {{"G1", 10, 5}, {"G2", 10, 5}, {"G1", 1, 0, -1, "(赠品)"}, zero}, 90, "0", 110);
  balanceSaleDiscount("XS1", 110, 90);
  EXPECT_EQ(tableText("select ls_zje from jxc_lsxssp order by id"), "40,40,0,10");
  EXPECT_EQ(tableText("select ls_yfje, ls_sfje from jxc_lsxsd", {}, "/"), "90/90");
  EXPECT_EQ(tableText("select ls_dj, ls_je from jxc_lsxssp order by id limit 1", {}, "/"), "4/40");

  // No line reaches the share: the pass changes nothing and the spreading ends there.
  execSql("delete from jxc_lsxsd");
  execSql("delete from jxc_lsxssp");
  writeSale("XS2", "2026-06-10", {{"G1", 1, 0.3}, {"G2", 1, 0.3}}, 0, "0", 10);
  // The shortfall is 10, but both lines together are worth only 0.6.
  balanceSaleDiscount("XS2", 10, 0);
  EXPECT_EQ(tableText("select ls_zje from jxc_lsxssp order by id"), "0.3,0.3");
}

// Ten at 5.00 received, four sold at 8.00 on account with nothing paid.
TEST_F(PostSaleTest, ASaleOnAccountBooksStockLedgerProfitAndTheCustomersBalance) {
  addGoods("G");
  stockUp("G", 10, 5);
  writeSale("XS1", "2026-06-10", {{"G", 4, 8, -1, "", 5}}, 0, "1");
  postSale("XS1");
  EXPECT_NEAR(stock("kc_sl", "G"), 6, 1e-9);
  EXPECT_NEAR(stock("kc_xssl", "G"), 4, 1e-9);
  // Cost is 4 x 5 = 20 and revenue 4 x 8 = 32, so the profit is 12. Nothing was paid, so the whole
  // 32 goes to the customer's balance.
  EXPECT_EQ(
      tableText("select gl_sl, gl_cbj, gl_zcb, gl_lr from jxc_goodslist where gl_djh='XS1' and gl_flag='xs'", {}, "|"),
      "4|5|20|12");
  EXPECT_NEAR(number("select kh_lwje from jxc_khxx where kh_sn='100001'"), 32, 1e-9);
}

// A sale that can't give its rows whole is refused before anything is written, and the
// refusal says what is wrong: a paid amount below 0, a header's missing handler, customer or
// warehouse, or a line (named by its place) whose goods or kit component is gone.
TEST_F(PostSaleTest, AnUnpostableSaleIsRefusedByNameAndWritesNothing) {
  addGoods("G1");
  addGoods("KIT", 0, true);
  addGoods("PART");
  execSql("insert into jxc_plxx (g_sn, pl_gsn, pl_sl) values ('KIT', 'PART', 2)");
  stockUp("G1", 10, 4);
  struct Case {
    const char* breakIt;
    const char* message;
  };
  // The messages are compared whole. Price 7 occurs only on the second line, so that update breaks
  // exactly the line the message calls 第2行; the kit is the third.
  const Case cases[] = {
      {"update jxc_lsxsd set ls_sfje=-1", "单据XS1的实收金额小于0，不能审核！"},
      {"update jxc_lsxsd set u_sn='999999'", "单据XS1的经手人不存在，不能审核！"},
      {"update jxc_lsxsd set kh_sn='999999'", "单据XS1的客户不存在，不能审核！"},
      {"update jxc_lsxsd set ck_sn='999999'", "单据XS1的仓库不存在，不能审核！"},
      {"update jxc_lsxssp set g_sn='NOPE' where ls_dj=7", "单据XS1第2行的商品NOPE不存在，不能审核！"},
      {"update jxc_plxx set pl_gsn='GONE'", "单据XS1第3行的商品KIT的组件商品GONE不存在，不能审核！"},
  };
  for (const Case& c : cases) {
    execSql("delete from jxc_lsxsd");
    execSql("delete from jxc_lsxssp");
    // The kit's parts list is not rewritten with the sale, so a component changed by an earlier
    // case has to be put back here.
    execSql("update jxc_plxx set pl_gsn='PART'");
    writeSale("XS1", "2026-06-10", {{"G1", 1, 9}, {"G1", 1, 7}, {"KIT", 1, 20}}, 36);
    execSql(c.breakIt);
    const QStringList before = snapshot();
    try {
      postSale("XS1");
      ADD_FAILURE() << c.breakIt;
    } catch (const PostingRefused& e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.breakIt;
    }
    EXPECT_EQ(snapshot(), before) << c.breakIt;
  }
  // A gift line of kit goods gives out the kit itself, so its components don't matter.
  execSql("delete from jxc_lsxsd");
  execSql("delete from jxc_lsxssp");
  // The last case above left the component set to GONE, so this posting succeeds only if a gift
  // kit's components are not looked up.
  writeSale("XS2", "2026-06-10", {{"KIT", 1, 0, -1, "(赠品)"}}, 0);
  postSale("XS2");
  EXPECT_EQ(number("select count(*) from jxc_goodslist where gl_djh='XS2'"), 1);
}

// The audit's own writes (status, the settlement difference booked into the lines) and the
// posting are one transaction: a failure at the posting's end leaves the sale pending with
// its lines as entered, and no ledger, stock, cash or receivable row.
TEST_F(PostSaleTest, AFailureInThePostingUndoesTheWholeAudit) {
  addGoods("G1");
  addGoods("G2");
  stockUp("G1", 10, 4);
  stockUp("G2", 10, 4);
  writeSale("XS1", "2026-06-10", {{"G1", 5, 10}, {"G2", 5, 10}}, 90, "0", 100);
  execSql("update jxc_lsxsd set ls_status=0");
  const QStringList before = snapshot();
  // Set after both stockUp calls, which have to commit for there to be stock to sell.
  postingCommitHook = [](const QString&) { throw std::runtime_error("disk full"); };
  {
    qdb::Transaction audit(F_DataModule->ADOConn);
    execSql("update jxc_lsxsd set ls_status=1, ls_checker='admin', ls_yhje=10 where gl_djh='XS1'");
    // Spreads the missing 10 over two lines of 50, so the document's lines have already changed
    // when the posting fails.
    balanceSaleDiscount("XS1", 100, 90);
    EXPECT_THROW(postSale("XS1"), std::runtime_error);
  }
  // Compared after the block has ended, because the audit transaction is given up only when it
  // goes out of scope uncommitted.
  EXPECT_EQ(snapshot(), before) << rowDifference(before, snapshot()).toStdString();
}

}  // namespace
