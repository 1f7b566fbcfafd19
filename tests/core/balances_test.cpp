/*
 * Posts purchases, sales, receipts and payments, some of them back-dated, and checks that the
 * running balances of the partner, invoice and cash ledgers still equal the sums of their
 * movements. Documents are first written unaudited and then posted; the ledgers are read back with
 * SQL and through the balance functions. Further cases cover a rebalance that starts after the
 * last row, a receipt refused for a missing partner, and the order in which a cost price is looked
 * up.
 */
#include <gtest/gtest.h>

#include "core/dbo.h"
#include "core/posting/balances.h"
#include "core/posting/postingerror.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/receipts.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "tests/core/posting_shop.h"

namespace {

class BalanceTest : public PostingShopTest {
 protected:
  // Every taken row's balance equals the sum of the movements of its group up to it.
  void expectRunningBalances(const QString& table, const QString& group, const QString& taken, const QString& date,
                             const QString& movement, const QString& balance) {
    // The arguments are SQL fragments, so a group may be an expression such as k_type||k_ghskh.
    // Rows of one day are ordered by id, and the stored balances have to follow that same order to
    // match the sum.
    qdb::Query q(&F_DataModule->ADOConn);
    openQuery(q, QStringLiteral("select %1, %2, %3 from %4 where %5 order by %1, %6, id")
                     .arg(group, movement, balance, table, taken, date));
    QString current;
    double sum = 0;
    int rows = 0;
    for (q.first(); !q.eof(); q.next(), ++rows) {
      // A new group starts again from 0. This relies on the query sorting by group first, so that
      // the rows of a group stand together.
      if (q.field(0).asText() != current) {
        current = q.field(0).asText();
        sum = 0;
      }
      sum += q.field(1).asNumber();
      EXPECT_NEAR(q.field(2).asNumber(), sum, 1e-6) << table.toStdString() << " " << current.toStdString();
    }
    // Without this, a posting that wrote no rows would pass, as the loop would have nothing to
    // compare.
    EXPECT_GT(rows, 0) << table.toStdString();
  }

  // Writes the document with k_check 0 and leaves the posting to the caller. The partner is a
  // parameter so that a case can name one that does not exist.
  void writeReceiptDoc(const QString& no, const QString& kind, const QString& partner, const QString& date,
                       double amount) {
    execSql(
        "insert into jxc_ysyfk_dj (gl_djh, k_rq, k_fkfs, k_yfje, k_sfje, k_qcje, k_yhje, k_flag, k_type, k_djlx, "
        "k_djtxt, k_note, k_check, u_sn, a_name, k_ghskh, gl_djh2) values (:no, :rq, '现金', 0, :je, 0, 0, 1, "
        ":kind, :djlx, '', 'n', 0, '100001', 'clerk', :p, '')",
        {{"no", no}, {"rq", date}, {"je", amount}, {"kind", kind}, {"djlx", no.left(2)}, {"p", partner}});
  }
};

TEST_F(BalanceTest, RunningBalancesEqualTheSumOfTheirRowsAfterPostingsAndBackDatedEntries) {
  addGoods("G1");
  writeReceipt("CJ1", "2026-06-10", {{"G1", 10, 5}}, 20);
  postPurchaseReceipt("CJ1");
  writeSale("XS1", "2026-06-12", {{"G1", 2, 9}}, 10);
  postSale("XS1");
  writeSale("XS2", "2026-06-12", {{"G1", 1, 9}}, 0);
  postSale("XS2");
  // Back-dated documents and entries land before the rows already there.
  writeReceipt("CJ0", "2026-05-01", {{"G1", 4, 5}}, 5);
  postPurchaseReceipt("CJ0");
  writeSale("XS0", "2026-05-02", {{"G1", 1, 9}}, 9);
  postSale("XS0");
  writeReceiptDoc("SK1", "kh", "100001", "2026-06-11", 6);
  postCustomerReceipt("SK1");
  writeReceiptDoc("FK1", "ghs", "100001", "2026-05-20", 7);
  postSupplierPayment("FK1");
  // An unaudited cash row neither counts nor gets a balance.
  execSql("insert into jxc_xjyh (xj_rq, xj_je, xj_ljje, xj_chk, xj_kmmc) values ('2026-05-01', 1000, -1, '0', '现金')");
  // The early start date takes in all the cash rows of this case. The unaudited row is dated
  // before most of them, so its 1000 would show in the later balances if it were counted.
  rebalanceCash("现金", "2000-01-01");

  // The type is part of the group because customer and supplier share the number 100001; by number
  // alone their balances would run together.
  expectRunningBalances("jxc_ysyfk", "k_type||k_ghskh", "1=1", "k_rq", "k_qcje+k_yfje-k_sfje", "k_ljje");
  expectRunningBalances("jxc_fpdjb", "fp_type||fp_ghskh", "fp_check<>0", "fp_rq", "fp_qcje+fp_yfje-fp_kpje", "fp_ljje");
  expectRunningBalances("jxc_xjyh", "xj_kmmc", "xj_chk='1'", "xj_rq", "xj_je", "xj_ljje");
  // The -1 was put there as a marker, and finding it again shows that rebalancing did not write to
  // the unaudited row.
  EXPECT_NEAR(number("select xj_ljje from jxc_xjyh where xj_chk='0'"), -1, 1e-9);

  // Payables: 50-20, 20-5, payment 7 → 38; receivables: 9-9, 18-10, 9-0, receipt 6 → 11.
  EXPECT_NEAR(number("select ghs_lwje from jxc_ghsxx where ghs_sn='100001'"), 38, 1e-9);
  EXPECT_NEAR(number("select kh_lwje from jxc_khxx where kh_sn='100001'"), 11, 1e-9);
  EXPECT_EQ(currentBalance("100001", "kh"), "11");
  // By June 11 the sale of May 2 is paid in full, 9 - 9 = 0, and the receipt of 6 gives -6. The
  // two sales of June 12 are not yet counted. Before the first row, as in January, the balance is
  // 0.
  EXPECT_EQ(balanceAsOf("100001", "kh", "0", "2026-06-11"), "-6");
  EXPECT_EQ(balanceAsOf("100001", "kh", "0", "2026-01-01"), "0");
  // Cash: -20 + 10 + 0 - 5 + 9 + 6 - 7.
  EXPECT_EQ(cashBalance("现金"), "-7");
  // Cash rows carry their sign: a payment to a supplier is stored as -7, a customer's receipt as
  // 6.
  EXPECT_NEAR(number("select xj_je from jxc_xjyh where gl_djh='FK1'"), -7, 1e-9);
  EXPECT_NEAR(number("select xj_je from jxc_xjyh where gl_djh='SK1'"), 6, 1e-9);
  EXPECT_EQ(queryValue("select k_check||k_checker from jxc_ysyfk_dj where gl_djh='SK1'"), "1admin");
  // Takes the newest log entry, so FK1 has to remain the last document posted in this case.
  EXPECT_EQ(queryValue("select log_note from jxc_log order by id desc limit 1"),
            "审核付款，供货商：" + queryValue("select ghs_name from jxc_ghsxx where ghs_sn='100001'") + "，金额：7");
}

TEST_F(BalanceTest, RebalancingAPartnerWithoutLaterRowsStoresTheOpeningBalance) {
  execSql(
      "insert into jxc_ysyfk (k_ghskh, k_type, k_rq, k_qcje, k_yfje, k_sfje, k_ljje) values ('100001', 'kh', "
      "'2026-01-01', 5, 10, 3, 0)");
  // The first call works out the row itself: 5 + 10 - 3 = 12. The second starts in February, where
  // no row follows, and must carry the 12 over to the partner rather than store 0.
  rebalanceAccount("100001", "kh", "2026-01-01");
  rebalanceAccount("100001", "kh", "2026-02-01");
  EXPECT_NEAR(number("select k_ljje from jxc_ysyfk"), 12, 1e-9);
  EXPECT_NEAR(number("select kh_lwje from jxc_khxx where kh_sn='100001'"), 12, 1e-9);
}

TEST_F(BalanceTest, AReceiptOfAMissingPartnerIsRefused) {
  writeReceiptDoc("SK9", "kh", "999999", "2026-06-11", 6);
  // Taken after the document is written and before it is posted, so an equal snapshot afterwards
  // shows that the refused posting left nothing behind.
  const QStringList before = snapshot();
  EXPECT_THROW(postCustomerReceipt("SK9"), PostingRefused);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(BalanceTest, CostLookupsFallBackFromLedgerToWarehouseToGoods) {
  addGoods("G1", 7);
  addGoods("G2", 8);
  // G1 gets a different price at each level, 7 on the goods, 6 in the warehouse and 5 or 4.5 in
  // the ledger, so a result tells which level it came from. G2 has just the 8 on the goods.
  execSql("insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl, kc_cbj, kc_xssl) values ('G1', '100001', 0, 0, 6, 0)");
  execSql(
      "insert into jxc_goodslist (gl_flag, gl_kdrq, g_sn, ck_sn, gl_sl, gl_dj, gl_pjjj) values "
      "('cj', '2026-03-01', 'G1', '100001', 1, 5, 5), ('xs', '2026-05-02 09:30:00', 'G1', '100001', 1, 5, 4.5)");
  struct Case {
    const char* goods;
    const char* date;
    bool fixedCost;
    double at, atLedger, current;
  };
  const std::vector<Case> cases{
      {"G1", "2026-04-01", false, 5, 5, 6},      // the row on or before the date
      {"G1", "2026-01-01", false, 5, 5, 6},      // before the first movement: the first row after
      {"G1", "2026-05-02", false, 4.5, 4.5, 6},  // a row dated with its time is on its day
      {"G1", "2026-04-01", true, 6, 5, 6},       // fixed cost: the warehouse cost
      {"G2", "2026-04-01", false, 8, 8, 8},      // no ledger, no stock row: the goods' average
      {"G3", "2026-04-01", false, 0, 0, 0},      // nothing at all
  };
  for (const Case& c : cases) {
    // The switch changes costPriceAt alone: for G1 on April 1 it turns 5 into 6, while
    // costPriceAtLedger stays at 5.
    csCs009 = c.fixedCost ? "True" : "False";
    EXPECT_NEAR(costPriceAt(c.goods, "100001", c.date), c.at, 1e-9) << c.goods << c.date;
    EXPECT_NEAR(costPriceAtLedger(c.goods, "100001", c.date), c.atLedger, 1e-9) << c.goods << c.date;
    EXPECT_NEAR(currentCostPrice(c.goods, "100001"), c.current, 1e-9) << c.goods;
  }
  execSql("update jxc_goodslist set gl_pjjj=0");
  // Fixed cost has to be off here, since with it on the result would be 6 whatever the ledger
  // holds.
  csCs009 = "False";
  EXPECT_NEAR(costPriceAt("G1", "100001", "2026-04-01"), 6, 1e-9);  // a 0 in the ledger falls back
}

}  // namespace
