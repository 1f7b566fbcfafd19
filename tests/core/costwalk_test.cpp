/*
 * Runs the moving-average cost calculation over small ledgers of one goods in one warehouse and
 * checks the stock, average and value it writes back. The table-driven test enters a case's
 * movements, recalculates from the first one entered, and compares the last ledger row and the
 * warehouse cost with the expected figures. A separate test recalculates with one row left out, as
 * is done before that row is deleted. Movements must be in the ledger before the calculation
 * starts, because it is told where to begin by a row's id.
 */
#include <gtest/gtest.h>

#include "core/dbo.h"
#include "core/posting/costwalk.h"
#include "core/sysparams.h"
#include "tests/core/posting_shop.h"

namespace {

// The flag decides how qty acts: a sale "xs" has a positive quantity and lowers the stock, while a
// return "ct" carries a negative one.
struct Movement {
  QString date;
  QString flag;
  double qty;
  double price;
};

// goodsAverage is the cost on the goods record, used when the first movement has nothing before
// it. stock, average and value describe the last ledger row; warehouseCost is what kc_cbj must
// hold afterwards.
struct WalkCase {
  const char* name;
  double goodsAverage;
  QVector<Movement> rows;  // in entry (id) order
  bool fixedCost;
  double stock, average, value;
  double warehouseCost;
};

class CostWalkTest : public PostingShopTest, public ::testing::WithParamInterface<WalkCase> {};

// The highest id is the new row's as long as ids rise and nothing else inserts in between, which
// holds within these tests.
qint64 insertMovement(const Movement& m) {
  execSql(QStringLiteral("insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, ck_sn, gl_sl, gl_dj) values "
                         "(:f, 'T', :d, 'G1', '100001', :q, :p)"),
          {{"f", m.flag}, {"d", m.date}, {"q", m.qty}, {"p", m.price}});
  return queryValue(QStringLiteral("select max(id) from jxc_goodslist")).toLongLong();
}

TEST_P(CostWalkTest, WalksTheLedgerToItsFinalStockValueAndAverage) {
  const WalkCase& c = GetParam();
  addGoods("G1", c.goodsAverage);
  // The starting cost 9.99 equals none of the expected averages, so finding it afterwards proves
  // that the walk left the warehouse cost alone.
  execSql(
      QStringLiteral("insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl, kc_cbj, kc_xssl) values "
                     "('G1', '100001', 0, 0, 9.99, 0)"));
  csCs009 = c.fixedCost ? QStringLiteral("True") : QStringLiteral("False");
  qint64 first = 0;
  for (const Movement& m : c.rows) {
    const qint64 id = insertMovement(m);
    // Keeps the id entered first, which isn't always the earliest by date: in the back-dated case
    // the opening row comes last.
    if (!first) first = id;
  }
  recalcGoodsCost(QString::number(first), QStringLiteral("0"));
  // The walk starts at the first inserted row's date; rows dated before it count as opening.
  walkGoodsCost("G1", "100001", QString());

  const QVector<LedgerValues> rows = ledger("G1");
  ASSERT_FALSE(rows.isEmpty());
  // With so small a tolerance the stored average must already be rounded to two decimals: 5.71,
  // not 5.714.
  EXPECT_NEAR(rows.last().kc, c.stock, 1e-9);
  EXPECT_NEAR(rows.last().pjjj, c.average, 1e-9);
  EXPECT_NEAR(rows.last().kczje, c.value, 1e-9);
  EXPECT_NEAR(number("select kc_cbj from jxc_kcsp where g_sn='G1'"), c.warehouseCost, 1e-9);
  // The rows must form a chain: each opens with the stock and value the one before it closed with.
  // The first has no predecessor, so the loop starts at 1.
  for (int i = 1; i < rows.size(); ++i) {
    EXPECT_NEAR(rows[i].sqsl, rows[i - 1].kc, 1e-9);
    EXPECT_NEAR(rows[i].sqje, rows[i - 1].kczje, 1e-9);
  }
}

// A receipt into negative stock weighs the shortage by its size: -4 at 5 and 10 at 6 give (20 +
// 60) / 14 = 5.71, and the 6 left are worth 34.26. Order matters too: a sale of 15 before the
// receipt gives (15 + 50) / 15 = 4.33, whereas both receipts first give (30 + 50) / 20 = 4.
INSTANTIATE_TEST_SUITE_P(
    CostWalk, CostWalkTest,
    ::testing::Values(
        WalkCase{
            "ReceiptIntoStock", 0, {{"2026-01-01", "qc", 10, 4}, {"2026-01-02", "cj", 10, 5}}, false, 20, 4.5, 90, 4.5},
        WalkCase{"ReceiptIntoNegativeStock",
                 0,
                 {{"2026-01-01", "qc", 10, 5}, {"2026-01-02", "xs", 14, 7}, {"2026-01-03", "cj", 10, 6}},
                 false,
                 6,
                 5.71,
                 34.26,
                 5.71},
        WalkCase{"ReturnOfTheWholeStock",
                 0,
                 {{"2026-01-01", "qc", 10, 4}, {"2026-01-02", "ct", -10, 4.8}},
                 false,
                 0,
                 4.8,
                 0,
                 4.8},
        WalkCase{"SaleKeepsTheAverage",
                 0,
                 {{"2026-01-01", "qc", 10, 4}, {"2026-01-02", "cj", 10, 5}, {"2026-01-03", "xs", 5, 9}},
                 false,
                 15,
                 4.5,
                 67.5,
                 4.5},
        WalkCase{"FirstMovementStartsAtTheGoodsAverage", 3, {{"2026-01-05", "xs", 5, 9}}, false, -5, 3, -15, 3},
        // Same date: the sale (smaller id) is walked before the receipt.
        WalkCase{"SameDateRowsWalkInIdOrder",
                 0,
                 {{"2026-01-01", "qc", 10, 3}, {"2026-01-02", "xs", 15, 9}, {"2026-01-02", "cj", 10, 5}},
                 false,
                 5,
                 4.33,
                 21.65,
                 4.33},
        // A back-dated opening row entered last is walked first, by its date.
        WalkCase{"BackDatedRowWalksByDate",
                 0,
                 {{"2026-01-02", "cj", 10, 5}, {"2026-01-02", "xs", 15, 9}, {"2026-01-01", "qc", 10, 3}},
                 false,
                 5,
                 4,
                 20,
                 4},
        WalkCase{"FixedCostKeepsTheWarehouseCost",
                 0,
                 {{"2026-01-01", "qc", 10, 4}, {"2026-01-02", "cj", 10, 5}},
                 true,
                 20,
                 4.5,
                 90,
                 9.99}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class CostWalkLeaveOutTest : public PostingShopTest {};

TEST_F(CostWalkLeaveOutTest, TheLeftOutRowKeepsItsValuesAndLaterRowsForgetIt) {
  addGoods("G1");
  execSql(QStringLiteral(
      "insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl, kc_cbj, kc_xssl) values ('G1', '100001', 0, 0, 0, 0)"));
  const qint64 a = insertMovement({"2026-01-01", "qc", 10, 4});
  const qint64 b = insertMovement({"2026-01-02", "cj", 10, 6});
  insertMovement({"2026-01-03", "xs", 4, 9});
  // Fills all three rows first: the average is 5 after the receipt, and the sale leaves 16 of 20.
  recalcGoodsCost(QString::number(a), QStringLiteral("0"));
  // A copy taken before the second run, to compare the left-out row with itself.
  const LedgerValues before = ledger("G1")[1];
  // "1" leaves row b out: the sale now opens with 10 instead of 20, leaves 6, and costs 4 as if
  // the receipt at 6 had never come.
  recalcGoodsCost(QString::number(b), QStringLiteral("1"));
  const QVector<LedgerValues> rows = ledger("G1");
  EXPECT_NEAR(rows[1].pjjj, before.pjjj, 1e-9);  // untouched until its caller deletes it
  EXPECT_NEAR(rows[2].sqsl, 10, 1e-9);
  EXPECT_NEAR(rows[2].kc, 6, 1e-9);
  EXPECT_NEAR(rows[2].pjjj, 4, 1e-9);
  EXPECT_NEAR(number("select kc_cbj from jxc_kcsp where g_sn='G1'"), 4, 1e-9);
}

}  // namespace
