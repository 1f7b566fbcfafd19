/*
 * Exercises the checks that stand between a document and its audit or unaudit:
 * stockShortageMessage for goods that would run short, checkStocktakeBlock for stocktakings that
 * forbid an audit, laterStocktakeCheck for those that forbid undoing one. A test writes rows
 * straight into the tables through the fixture's static helpers, calls a check with the document
 * number and compares the whole returned text. A pass is an empty string from the shortage check
 * and "ok" from the other two. The global csKc decides how a shortage is worded, so the fixture
 * sets it before a test and clears it afterwards.
 */
#include "core/posting/guards.h"

#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/schema/drivers.h"
#include "core/sysparams.h"
#include "tests/support/programfolder.h"
#include "tests/support/schematemplate.h"

namespace {

class GuardTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    createAllTablesFromTemplate();
    // "False" makes a shortage a refusal; a test that wants the question instead sets "True"
    // itself.
    csKc = QStringLiteral("False");
  }
  void TearDown() override {
    // csKc is a global and outlives the fixture, so a value left here would reach later tests.
    csKc.clear();
    ProgramFolderTest::TearDown();
  }
  // The two quantities are separate arguments so that a test can make them disagree and show which
  // one the check reads.
  static void stock(const QString& w, const QString& g, double physical, double book) {
    execSql(QStringLiteral(
                "insert into jxc_kcsp (ck_sn, g_sn, kc_sl, kc_zsl, kc_cbj, kc_xssl) values (:w, :g, :a, :b, 0, 0)"),
            {{"w", w}, {"g", g}, {"a", physical}, {"b", book}});
  }
  static void saleLine(const QString& n, const QString& g, double qty) {
    execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh, g_sn, ls_sl) values (:n, :g, :q)"),
            {{"n", n}, {"g", g}, {"q", qty}});
  }
  // Status 0 is a stocktaking still to be audited, 1 an audited one. The goods go into a line
  // table of their own, joined to the header by the number.
  static void stocktake(const QString& n, const QString& w, const QString& date, int status, const QString& g) {
    execSql(QStringLiteral("insert into jxc_kcpd (gl_djh, ck_sn, pd_rq, pd_status) values (:n, :w, :d, :s)"),
            {{"n", n}, {"w", w}, {"d", date}, {"s", status}});
    execSql(QStringLiteral("insert into jxc_kcpdsp (gl_djh, g_sn) values (:n, :g)"), {{"n", n}, {"g", g}});
  }
  // The flag "pd" marks an entry posted by a stocktaking; the quantity plays no part in these
  // tests and is fixed at 1.
  static void ledger(const QString& n, const QString& flag, const QString& w, const QString& g, const QString& date) {
    execSql(
        QStringLiteral(
            "insert into jxc_goodslist (gl_djh, gl_flag, ck_sn, g_sn, gl_kdrq, gl_sl) values (:n, :f, :w, :g, :d, 1)"),
        {{"n", n}, {"f", flag}, {"w", w}, {"g", g}, {"d", date}});
  }
};

// Ends with the opening quote, so an expected text is this prefix, the goods number, and an ending
// that starts with the closing quote.
const QString kShortPrefix = QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“");

TEST_F(GuardTest, ShortageComparesSummedLinesWithBookStock) {
  stock("01", "G1", 100, 5);  // physical stock plays no part
  saleLine("XS1", "G1", 5);
  // 5 sold against 5 in the books leaves 0, which is not short; the next line makes it 6 against
  // 5.
  EXPECT_EQ(stockShortageMessage("XS1", "01", "XS"), QString());
  saleLine("XS1", "G1", 1);  // a second line of the same goods is added in
  EXPECT_EQ(stockShortageMessage("XS1", "01", "XS"), kShortPrefix + "G1”：不能销售！");
  csKc = QStringLiteral("True");
  EXPECT_EQ(stockShortageMessage("XS1", "01", "XS"), kShortPrefix + "G1”：销售将会出现负库存，是否继续？");
}

TEST_F(GuardTest, ShortageCountsAGoodsWithoutStockRowAsZero) {
  // G9 has no stock row, so 1 is compared with 0 and is short. Were "00000000" counted, it would
  // sort before G9 and be named instead.
  saleLine("XS1", "G9", 1);
  saleLine("XS1", "00000000", 50);  // the price-difference line moves no stock
  EXPECT_EQ(stockShortageMessage("XS1", "01", "XS"), kShortPrefix + "G9”：不能销售！");
  EXPECT_EQ(stockShortageMessage("XS1", "02", "ZZ"), QString());  // no such kind
}

TEST_F(GuardTest, ShortageNamesTheFirstShortGoodsWithTheKindsText) {
  struct Case {
    const char* kind;
    const char* insert;
    const char* end;
  } cases[] = {
      {"CJ", "insert into jxc_jhsp (j_sn, g_sn, jh_sl) values (:n, :g, 3)", "”：不能出库！"},
      {"CT", "insert into jxc_thsp (gl_djh, g_sn, th_sl) values (:n, :g, 3)", "”：不能退货！"},
      {"XT", "insert into jxc_xsthsp (gl_djh, g_sn, th_sl) values (:n, :g, 3)", "”：不能出库！"},
      {"DB", "insert into jxc_dbsp (gl_djh, g_sn, db_sl) values (:n, :g, 3)", "”：不能出库！"},
      {"JH", "insert into jxc_khjhsp (gl_djh, g_sn, jh_sl) values (:n, :g, 3)", "”：不能出库！"},
  };
  stock("01", "A1", 2, 2);
  stock("01", "B1", 2, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const QString n = QString::fromLatin1(c.kind) + "1";
    // B1 goes in before A1 and both are short, 3 against 2, so naming A1 shows that the goods
    // number decides and not the order of entry.
    execSql(QString::fromLatin1(c.insert), {{"n", n}, {"g", "B1"}});
    execSql(QString::fromLatin1(c.insert), {{"n", n}, {"g", "A1"}});
    EXPECT_EQ(stockShortageMessage(n, "01", c.kind), kShortPrefix + "A1" + QString::fromUtf8(c.end));
  }
}

TEST_F(GuardTest, StocktakeBlocksAuditByDateStatusWarehouseAndGoods) {
  execSql("insert into jxc_lsxsd (gl_djh, ck_sn) values ('XS1', '01')");
  saleLine("XS1", "G1", 1);
  const QString pending =
      "还有未审核的库存盘点单，请先审核库存盘点单，\r\n\r\n在库存盘点单未审核之前不能审核任何单据！";
  const QString later = "在单据‘XS1’之后已做过盘点，\r\n\r\n在盘点日期之前不能审核任何单据！";
  stocktake("PD1", "01", "2024-05-10", 0, "G1");
  // A pending stocktaking blocks documents dated on its own day or later: the 10th is held, the
  // 9th passes.
  EXPECT_EQ(checkStocktakeBlock("XS1", "2024-05-10"), pending);
  EXPECT_EQ(checkStocktakeBlock("XS1", "2024-05-09"), "ok");
  execSql("update jxc_kcpd set pd_status = 1 where gl_djh = 'PD1'");  // audited now, so no longer pending
  stocktake("PD2", "01", "2024-05-20", 1, "G1");
  // An audited one works the other way round and blocks strictly earlier dates: the 19th is held,
  // the 20th itself passes.
  EXPECT_EQ(checkStocktakeBlock("XS1", "2024-05-19"), later);
  EXPECT_EQ(checkStocktakeBlock("XS1", "2024-05-20"), "ok");
  // Other goods or another warehouse don't stand in the way.
  stocktake("PD3", "01", "2024-06-10", 1, "G2");
  stocktake("PD4", "02", "2024-06-10", 1, "G1");
  // PD1 and PD2 lie before June, so PD3 and PD4 are the ones that could block, and each differs
  // from XS1 in one respect.
  EXPECT_EQ(checkStocktakeBlock("XS1", "2024-06-01"), "ok");
}

// A kind the guard does not know (an order) counts no stock, so no stocktaking stands in its
// way; a known kind whose header names no warehouse is held against every stocktaking.
TEST_F(GuardTest, StocktakeOfUnknownKindPassesAndOfAnUnknownWarehouseLooksAtEveryStocktake) {
  stocktake("PD1", "09", "2024-05-10", 1, "G7");
  EXPECT_EQ(checkStocktakeBlock("CD1", "2024-05-01"), "ok");
  EXPECT_EQ(checkStocktakeBlock("QQ1", "2024-05-01"), "ok");
  // XS9 has neither header nor lines, yet PD1 blocks it although its warehouse 09 and goods G7
  // have nothing to do with the document.
  EXPECT_EQ(checkStocktakeBlock("XS9", "2024-05-01"),
            "在单据‘XS9’之后已做过盘点，\r\n\r\n在盘点日期之前不能审核任何单据！");
  EXPECT_EQ(checkStocktakeBlock("XS9", "2024-05-10"), "ok");
  stocktake("PD2", "09", "2024-05-12", 0, "G7");
  EXPECT_EQ(checkStocktakeBlock("CD1", "2024-05-20"), "ok");
  EXPECT_EQ(checkStocktakeBlock("XS9", "2024-05-20"),
            "还有未审核的库存盘点单，请先审核库存盘点单，\r\n\r\n在库存盘点单未审核之前不能审核任何单据！");
}

TEST_F(GuardTest, LaterStocktakeOfTheSameGoodsAndWarehouseBlocksUnaudit) {
  EXPECT_EQ(laterStocktakeCheck("XS1"), "ok");  // nothing posted
  ledger("XS1", "xs", "01", "G1", "2024-05-10");
  ledger("PD9", "pd", "02", "G1", "2024-05-11");  // another warehouse
  ledger("PD8", "pd", "01", "G2", "2024-05-11");  // other goods
  EXPECT_EQ(laterStocktakeCheck("XS1"), "ok");
  // PD7 matches both goods and warehouse and carries the same date as XS1, which is enough to
  // block; the message names its number.
  ledger("PD7", "pd", "01", "G1", "2024-05-10");
  EXPECT_EQ(laterStocktakeCheck("XS1"),
            "在此单据‘XS1’之后已做过库存盘点单，\r\n\r\n单号为：【PD7】，\r\n\r\n在库存盘点单之前的单据不能取消审核！");
}

}  // namespace
