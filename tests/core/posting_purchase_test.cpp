/*
 * Audits purchase receipts against a small seeded shop and checks the rows they leave in the
 * ledger, stock, goods, money and log tables. A test creates goods, writes a pending document with
 * the fixture's helpers, posts it, and then reads the tables back with SQL. Refusals and failures
 * are tested by comparing a snapshot from before the call with one from after it. The discount
 * tests call balancePurchaseDiscount alone, without posting, and look at the document's own lines
 * and header. Settings such as csKp and the commit hook are globals, so they must be set before
 * the call they are to influence.
 */
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "tests/core/posting_shop.h"
#include "tests/support/tabletext.h"

namespace {

class PostPurchaseTest : public PostingShopTest {};

TEST_F(PostPurchaseTest, AReceiptWritesLedgerStockGoodsMoneyRowsAndItsLogLine) {
  addGoods("G1", 0);
  addGoods("G2", 0);
  // The goods lines are worth 50 + 70 + 10 = 130. With 100 paid, 30 stays owed to the supplier,
  // which is the balance checked below. Goods 00000000 is the price-difference line.
  writeReceipt("CJ1", "2026-06-10", {{"G1", 10, 5}, {"G1", 10, 7}, {"G2", 4, 2.5}, {"00000000", 0, 0}}, 100);
  execSql("update jxc_jhd set j_yffs='我方付运费', j_yf=12, j_bzf=3, j_fpje=30 where j_sn='CJ1'");
  // The difference line has quantity and price 0, so its amount of -1 has to be set by hand.
  execSql("update jxc_jhsp set jh_zje=-1, jh_je=-1 where g_sn='00000000'");
  postPurchaseReceipt("CJ1");

  // One ledger row per line, the price-difference line included; two lines of G1 average.
  EXPECT_EQ(number("select count(*) from jxc_goodslist where gl_djh='CJ1' and gl_flag='cj'"), 4);
  const QVector<LedgerValues> g1 = ledger("G1");
  ASSERT_EQ(g1.size(), 2);
  // The second G1 row carries the running values after both lines: 10 + 10 = 20 pieces, 50 + 70 =
  // 120 in value, and 120 / 20 = 6 as the average cost.
  EXPECT_NEAR(g1[1].kc, 20, 1e-9);
  EXPECT_NEAR(g1[1].pjjj, 6, 1e-9);
  EXPECT_NEAR(g1[1].kczje, 120, 1e-9);
  EXPECT_EQ(tableText("select gl_chkrq, gl_checker, gl_djh2, gl_qxsl from jxc_goodslist where g_sn='G1' "
                      "order by id limit 1",
                      {}, "|"),
            "2026-06-15|admin|P-1|0");
  EXPECT_NEAR(number("select kc_sl from jxc_kcsp where g_sn='G1'"), 20, 1e-9);
  EXPECT_NEAR(number("select kc_cbj from jxc_kcsp where g_sn='G1'"), 6, 1e-9);
  // g_cgpl rose once for each of the two G1 lines, and g_scjj keeps the price of the later line,
  // 7, beside the average of 6. The handler's u_cgpl, checked further down, rises by only 1 for
  // the whole receipt.
  EXPECT_EQ(tableText("select g_kc, g_cgpl, g_scjj, g_pjjj, ghs_sn from jxc_goods where g_sn='G1'", {}, "|"),
            "20|2|7|6|100001");
  EXPECT_NEAR(number("select kc_sl from jxc_kcsp where g_sn='00000000' and ck_sn='100001'"), 0, 1e-9);

  // Money rows: cash out, payable of the remainder, invoice, freight and packing.
  EXPECT_NEAR(number("select xj_je from jxc_xjyh where gl_djh='CJ1' and xj_dlx='采购进货'"), -100, 1e-9);
  EXPECT_NEAR(number("select sum(xj_je) from jxc_xjyh where gl_djh='CJ1' and xj_dlx='费用付款'"), -15, 1e-9);
  EXPECT_EQ(tableText("select fy_lx, fy_je, fy_note from jxc_yyfy where gl_djh='CJ1' order by id", {}, ""),
            "运费-12采购单CJ1产生的运费,包装费-3采购单CJ1产生的包装费");
  // The last cash row carries the running balance: 100 for the goods plus 12 freight and 3
  // packing, all paid out.
  EXPECT_NEAR(number("select xj_ljje from jxc_xjyh where gl_djh='CJ1' order by id desc limit 1"), -115, 1e-9);
  EXPECT_NEAR(number("select k_ljje from jxc_ysyfk where gl_djh='CJ1'"), 30, 1e-9);
  EXPECT_NEAR(number("select ghs_lwje from jxc_ghsxx where ghs_sn='100001'"), 30, 1e-9);
  EXPECT_NEAR(number("select fp_ljje from jxc_fpdjb where gl_djh='CJ1'"), 100, 1e-9);
  EXPECT_EQ(queryValue("select log_note from jxc_log order by id desc limit 1"), "审核采购进货单CJ1，共3种商品");
  // The month's quantity covers the whole warehouse: 20 of G1 and 4 of G2.
  EXPECT_NEAR(number("select js_sl from jxc_kcjs where js_rq='2026-06' and ck_sn='100001'"), 24, 1e-9);
  EXPECT_NEAR(number("select u_cgpl from jxc_user where u_sn='100001'"), 1, 1e-9);
  expectStockAndLedgerAgree();
}

TEST_F(PostPurchaseTest, SettlementModeDecidesThePayableAndSeparateWarehousingMovesBookStockOnly) {
  addGoods("G1");
  csKp = "False";
  // Both receipts are worth 50 with 20 paid and differ only in the settlement mode. The fourth
  // value of the line, 0, marks goods that are warehoused separately.
  writeReceipt("CJ1", "2026-06-10", {{"G1", 10, 5, 0}}, 20, "1");
  writeReceipt("CJ2", "2026-06-11", {{"G1", 10, 5, 0}}, 20, "0");
  postPurchaseReceipt("CJ1");
  postPurchaseReceipt("CJ2");
  // Mode 1 books the full 50 and leaves 30 owed. Mode 0 books only the 20 that was paid, so the
  // running balance stays at 30.
  EXPECT_EQ(tableText("select k_yfje, k_ljje from jxc_ysyfk order by id", {}, "/"), "50/30,20/30");
  EXPECT_EQ(number("select count(*) from jxc_fpdjb"), 0);
  // Two receipts of 10 raise kc_zsl to 20, while kc_sl and the goods' own g_kc stay at 0 because
  // nothing has entered the warehouse yet.
  EXPECT_NEAR(number("select kc_sl from jxc_kcsp where g_sn='G1'"), 0, 1e-9);
  EXPECT_NEAR(number("select kc_zsl from jxc_kcsp where g_sn='G1'"), 20, 1e-9);
  EXPECT_NEAR(number("select g_kc from jxc_goods where g_sn='G1'"), 0, 1e-9);
}

// A header whose handler, supplier or warehouse is gone is refused before anything is written.
TEST_F(PostPurchaseTest, AHeaderWithAMissingPartyIsRefusedAndWritesNothing) {
  addGoods("G1");
  const std::vector<std::pair<const char*, const char*>> breaks{
      {"update jxc_jhd set u_sn='999999'", "经手人"},
      {"update jxc_jhd set ghs_sn='999999'", "供货商"},
      {"update jxc_jhd set ck_sn='999999'", "仓库"},
      {"update jxc_jhsp set g_sn='NOPE'", "商品NOPE"},
  };
  for (const auto& [sql, word] : breaks) {
    // Each case damages the receipt in its own way, so it is written anew for the next one.
    execSql("delete from jxc_jhd");
    execSql("delete from jxc_jhsp");
    writeReceipt("CJ1", "2026-06-10", {{"G1", 10, 5}}, 50);
    execSql(sql);
    // Taken after the damage, so that the comparison shows only what the posting itself did.
    const QStringList before = snapshot();
    try {
      postPurchaseReceipt("CJ1");
      ADD_FAILURE() << sql;
    } catch (const PostingRefused& e) {
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(word))) << e.message().toStdString();
    }
    EXPECT_EQ(snapshot(), before) << sql;
  }
  EXPECT_THROW(postPurchaseReceipt("CJ404"), PostingRefused);
}

// Every posting fails at its last statement: ledger, stock, balances and the header's status
// are as before the audit, also when the audit's own header update runs in an outer transaction.
TEST_F(PostPurchaseTest, APostingThatFailsAtItsEndLeavesNothingBehind) {
  addGoods("G1", 4);
  writeReceipt("CJ0", "2026-06-01", {{"G1", 20, 4}}, 80);
  postPurchaseReceipt("CJ0");
  execSql("update jxc_jhd set j_status=0");
  // Dated before the posted CJ0, so this posting also has to re-cost existing ledger rows; the
  // rollback is thus tested on changed rows as well as on new ones.
  writeReceipt("CJ1", "2026-05-01", {{"G1", 10, 5}}, 10);
  execSql("update jxc_jhd set j_status=0 where j_sn='CJ1'");
  writeSale("XS1", "2026-06-02", {{"G1", 3, 9}}, 27);
  writeSaleReturn("XT1", "2026-06-03", {{"G1", 1, 9}}, 9);
  writePurchaseReturn("CT1", "2026-06-04", {{"G1", 2, 4}}, 8);
  // Set only after CJ0 is posted, since that receipt must succeed to give the other documents
  // stock.
  postingCommitHook = [](const QString&) { throw std::runtime_error("disk full"); };

  const std::vector<std::pair<QString, std::function<void()>>> postings{
      {"CJ1", [] { postPurchaseReceipt("CJ1"); }},
      {"XS1", [] { postSale("XS1"); }},
      {"XT1", [] { postSaleReturn("XT1"); }},
      {"CT1", [] { postPurchaseReturn("CT1"); }},
  };
  for (const bool insideAudit : {false, true}) {
    for (const auto& [no, post] : postings) {
      const QStringList before = snapshot();
      if (insideAudit) {
        // Never committed, so leaving this block undoes the status update together with the
        // posting. The snapshot is compared after the block for that reason.
        qdb::Transaction audit(F_DataModule->ADOConn);
        execSql("update jxc_jhd set j_status=1, j_checker='admin' where j_sn='CJ1'");
        EXPECT_THROW(post(), std::runtime_error) << no.toStdString();
      } else {
        EXPECT_THROW(post(), std::runtime_error) << no.toStdString();
      }
      EXPECT_EQ(snapshot(), before) << no.toStdString() << insideAudit;
    }
  }
}

class PurchaseDiscountTest : public PostingShopTest {};

TEST_F(PurchaseDiscountTest, SpreadsAShortfallOverTheLinesAndStopsWhenAPassChangesNothing) {
  addGoods("G1");
  addGoods("G2");
  struct Case {
    const char* name;
    QVector<DocLine> lines;
    double due, paid;
    const char* lineTotals;  // jh_zje by line id
    const char* header;      // j_yfje/j_sfje
    const char* firstLine;   // jh_dj/jh_je of the first line
  };
  // In the first case 10 is missing over two equal lines, so each drops from 50 to 45 and its
  // price from 5 to 4.5. A gap of 0.3 and an overpayment of 20 leave the lines alone and set both
  // header amounts to the 100 due. In the last, 6 is missing but the only line is worth 5, so
  // nothing can be taken off and the spreading must end instead of looping.
  const std::vector<Case> cases{
      {"shortfall", {{"G1", 10, 5}, {"G2", 10, 5}}, 100, 90, "45,45", "90/90", "4.5/45"},
      {"smallDifferenceKeepsLines", {{"G1", 10, 5}, {"G2", 10, 5}}, 100, 99.7, "50,50", "100/100", "5/50"},
      {"overpaymentIsChange", {{"G1", 10, 5}, {"G2", 10, 5}}, 100, 120, "50,50", "100/100", "5/50"},
      {"negativePaymentNoLineReachesTheShare", {{"G1", 1, 5}}, 5, -1, "5", "5/5", "5/5"},
  };
  for (const Case& c : cases) {
    execSql("delete from jxc_jhd");
    execSql("delete from jxc_jhsp");
    writeReceipt("CJ1", "2026-06-10", c.lines, c.paid, "0", c.due);
    balancePurchaseDiscount("CJ1", c.due, c.paid);
    EXPECT_EQ(tableText("select jh_zje from jxc_jhsp order by id"), c.lineTotals) << c.name;
    EXPECT_EQ(tableText("select j_yfje, j_sfje from jxc_jhd", {}, "/"), c.header) << c.name;
    EXPECT_EQ(tableText("select jh_dj, jh_je from jxc_jhsp order by id limit 1", {}, "/"), c.firstLine) << c.name;
  }
}

TEST_F(PurchaseDiscountTest, ThePriceDifferenceLineCarriesTheDifference) {
  // With this setting the shortfall goes onto a line of goods 00000000 and is not spread over the
  // goods lines.
  csXsjgts = "1";
  addGoods("G1");
  writeReceipt("CJ1", "2026-06-10", {{"G1", 10, 5}}, 45, "0");
  balancePurchaseDiscount("CJ1", 50, 45);
  // The second call replaces the difference of the first: one line of -6 remains, neither a second
  // line beside -5 nor a sum of -11.
  balancePurchaseDiscount("CJ1", 50, 44);
  EXPECT_EQ(tableText("select jh_zje from jxc_jhsp where g_sn='00000000' order by id"), "-6");
}

}  // namespace
