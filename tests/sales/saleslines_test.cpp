// The sale's and the customer return's line dialogs as the operator drives them: the price
// proposed for the customer, the refusals and questions of the confirmation, and the line
// each mode writes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "core/datamodule.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "sales/saleslinedialogs.h"
#include "tests/sales/salelinefixture.h"

using namespace Qt::StringLiterals;

namespace {

// Each case puts the tables and parameters into a known state, opens the dialog and reads the
// price it proposes before anything is typed.
TEST_F(SaleLineTest, ProposesThePriceForTheCustomer) {
  struct Case {
    const char* what;
    const char* levels;    // csCs013
    const char* proposal;  // csXsdj
    const char* setUp;
    const char* mode;
    double price;
  };
  // The numbers are all different, so each expectation names its source: 12.34 is the preset
  // price, 7.25 the price of K1's level 1003, 11.11 the quotation, 9.5 the audited sale and 8 the
  // staged row. The quotation case leaves the level price in place and so proves which of the two
  // comes first.
  const Case cases[] = {
      {"levels off: the preset sale price", "False", "0", "", "spxs_add", 12.34},
      {"level 1003: its price", "True", "0", "", "spxs_add", 7.25},
      {"a level price of 0 proposes 0", "True", "0", "update jxc_goods set g_sj3 = 0", "spxs_add", 0},
      {"the customer's last quotation first", "True", "0",
       "insert into jxc_khbj (kh_sn, g_sn, kb_bj, kb_bjrq) values ('K1', 'G1', 11.11, '2026-01-02')", "spxs_add",
       11.11},
      {"the customer's last audited sale price", "False", "1",
       "insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_status) values ('XS0', 'K1', 'W1', 1);"
       "insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_sl) values ('XS0', 'G1', 9.5, 1)",
       "spxs_add", 9.5},
      {"a staged row keeps its price", "True", "0",
       "insert into jxc_tempspxf (a_name, g_sn, ts_dj, ts_sl, ts_dzl, ts_tax) values ('admin', 'G1', 8, 2, 1, 0)",
       "spxs_modi", 8},
  };
  for (const Case& c : cases) {
    // Without this the quotation of 11.11 would still be there for the later cases and be proposed
    // again.
    for (const char* table : {"jxc_khbj", "jxc_lsxsd", "jxc_lsxssp", "jxc_tempspxf"})
      execSql(u"delete from "_s + QLatin1String(table));
    // The third case sets the level price to 0, so it is put back before each case's own
    // statements run.
    execSql(u"update jxc_goods set g_sj3 = 7.25"_s);
    // The set-up text is cut at each semicolon, so no literal in it may contain one. An empty text
    // gives no statements.
    for (const QString& sql : QString::fromUtf8(c.setUp).split(u';', Qt::SkipEmptyParts)) execSql(sql);
    csCs013 = QString::fromLatin1(c.levels);
    csXsdj = QString::fromLatin1(c.proposal);
    // Opened after the set-up statements, so that the staged row of the last case is in the query
    // when the dialog edits it.
    openQuery(F_DataModule->Q_Tempspxf, u"select id, g_sn from jxc_tempspxf"_s);
    openMode = QString::fromLatin1(c.mode);
    drive.form<TF_Spxs_Sele>([&](TF_Spxs_Sele& d) {
      EXPECT_DOUBLE_EQ(d.tgsj->value(), c.price) << c.what;
      EXPECT_EQ(d.goods.gkc->text(), u"10.00"_s) << c.what;
      EXPECT_EQ(d.goods.gname->text(), u"可乐"_s) << c.what;
    });
  }
}

// 12.34 at 0.8 is 9.872, compared as 9.87: below a purchase price of 9.90, not below 9.80 or
// 9.87, and below a cost of 9.88 typed into the cost editor.
TEST_F(SaleLineTest, RefusesALowDiscountAndAsksBeforeSellingBelowPurchasePriceOrCost) {
  // Replaces the fixture's 0 and makes 0.8 the lowest discount allowed.
  csZdzk = u"0.8"_s;
  csCs002 = u"True"_s;
  openMode = u"spxs_add"_s;
  execSql(u"update jxc_goods set g_jj = 9.90"_s);
  drive.form<TF_Spxs_Sele>([&](TF_Spxs_Sele& d) {
    typeInto(d.tgsj, u"12.34"_s);
    // 0.75 is under the limit, so F5 is refused outright with a message; there is no question to
    // answer.
    typeInto(d.tdzl, u"0.75"_s);
    prompts.expectMessage(u"商品的最低折扣为：“0.8”，\r\n\r\n打折率不能低于最低折扣！"_s);
    drive.press(d, Qt::Key_F5);
    EXPECT_TRUE(d.isVisible());
    // The limit itself is allowed. The check moves on to the price, where 9.87 is below the
    // purchase price of 9.90.
    typeInto(d.tdzl, u"0.8"_s);
    EXPECT_EQ(d.lzhj->text(), u"9.87"_s);
    // Answering No keeps the dialog open and stages nothing, which the count of 0 confirms.
    prompts.answer(u"打折后售价小于进价，继续销售吗?"_s, false);
    drive.press(d, Qt::Key_F5);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(value(u"select count(*) from jxc_tempspxf"_s), u"0"_s);
  });
  prompts.verifyDone();
  // The refusal and the question come up under different titles.
  EXPECT_EQ(prompts.shown().first().title, u"系统提示"_s);
  EXPECT_EQ(prompts.shown().last().title, u"信息提醒"_s);

  // The questions each pair of purchase price and cost must raise, every one answered Yes. An
  // empty list means the line is confirmed without being asked.
  struct Case {
    double purchasePrice;
    const char* cost;
    QStringList questions;
  };
  // Being equal is not being below: in the third case the purchase price and the cost are both
  // 9.87 and nothing is asked. In the last, only the cost lies above the selling price, so only
  // its question comes.
  const Case cases[] = {
      {9.90, "5", {u"打折后售价小于进价，继续销售吗?"_s}},
      {9.80, "5", {}},
      {9.87, "9.87", {}},
      {9.80, "9.88", {u"该商品销售价格低于其成本价格，是否继续销售?"_s}},
  };
  for (const Case& c : cases) {
    // The first two cases expect the same row, so one left over from the first would hide a second
    // that wrote nothing.
    execSql(u"delete from jxc_tempspxf"_s);
    execSql(u"update jxc_goods set g_jj = :p"_s, {{u"p"_s, c.purchasePrice}});
    for (const QString& q : c.questions) prompts.answer(q, true);
    drive.form<TF_Spxs_Sele>([&](TF_Spxs_Sele& d) {
      typeInto(d.tgsj, u"12.34"_s);
      typeInto(d.tdzl, u"0.8"_s);
      typeInto(d.tcbj, QString::fromLatin1(c.cost));
      typeInto(d.tsl, u"2"_s);
      drive.press(d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible()) << c.purchasePrice << c.cost;
    });
    prompts.verifyDone();
    // The total keeps its decimals: 12.34 × 0.8 × 2 = 19.744, not twice the rounded 9.87, because
    // csZjews is False. The cost typed goes into both cost columns.
    EXPECT_EQ(
        staged({u"ts_dj"_s, u"ts_dzl"_s, u"ts_sl"_s, u"ts_zje"_s, u"ts_cbj"_s, u"ts_cbj2"_s}),
        u"ts_dj=12.34|ts_dzl=0.8|ts_sl=2|ts_zje=19.744|ts_cbj=%1|ts_cbj2=%1"_s.arg(QLatin1String(c.cost)).toStdString())
        << c.purchasePrice << c.cost;
  }
}

// What the operator may see and change: sale prices with the price right, changed only with
// csXgdj; tax and discount fields by their settings; the cost with csCs002 and the sales cost
// right; the retail price with csLsj.
TEST_F(SaleLineTest, ShowsThePriceFieldsTheOperatorMaySee) {
  // The first two groups are what is set before the dialog opens, the rights and then the
  // parameters; the last group is what must then show.
  struct Case {
    const char* what;
    bool seePrice, seeCost;
    const char *changePrice, *tax, *discounts, *cost, *retail;
    bool price, priceEditable, total, taxShown, discountShown, costShown, retailShown;
  };
  // Without the price right, tax and discount are hidden although their settings are on, while the
  // cost still shows by its own right. The price there counts as editable though hidden, since
  // enabling and showing are separate states of a widget.
  const Case cases[] = {
      {"everything on", true, true, "True", "True", "True", "True", "True", true, true, true, true, true, true, true},
      {"prices fixed", true, true, "False", "False", "False", "False", "False", true, false, true, false, false, false,
       false},
      {"no price right", false, true, "True", "True", "True", "True", "False", false, true, false, false, false, true,
       false},
      {"no sales cost right", true, false, "True", "False", "True", "True", "False", true, true, true, false, true,
       false, false},
  };
  openMode = u"spxs_add"_s;
  for (const Case& c : cases) {
    canSeePrice = c.seePrice;
    canSeeSaleCost = c.seeCost;
    csXgdj = QString::fromLatin1(c.changePrice);
    csHs = QString::fromLatin1(c.tax);
    csJhzk = QString::fromLatin1(c.discounts);
    csCs002 = QString::fromLatin1(c.cost);
    csLsj = QString::fromLatin1(c.retail);
    drive.form<TF_Spxs_Sele>([&](TF_Spxs_Sele& d) {
      EXPECT_EQ(d.tgsj->isVisible(), c.price) << c.what;
      // The box and the chooser button are taken together: a case expecting true needs both
      // enabled, while one expecting false is met as soon as either is disabled. The tax and
      // discount pairs below work the same way.
      EXPECT_EQ(d.tgsj->isEnabled() && d.btnSpsj->isEnabled(), c.priceEditable) << c.what;
      EXPECT_EQ(d.tzje->isVisible(), c.total) << c.what;
      EXPECT_EQ(d.ttax->isVisible() && d.ttaxdj->isVisible(), c.taxShown) << c.what;
      EXPECT_EQ(d.tdzl->isVisible() && d.lzhj->isVisible(), c.discountShown) << c.what;
      EXPECT_EQ(d.tcbj->isVisible(), c.costShown) << c.what;
      EXPECT_EQ(d.tlsj->isVisible(), c.retailShown) << c.what;
    });
  }
  // The list that SaleLineTest::TearDown clears has neither the two rights nor csLsj, so they are
  // put back here for the tests that follow.
  canSeePrice = true;
  canSeeSaleCost = true;
  csLsj.clear();
}

// A sale already being entered: line XS1 stands in jxc_lsxssp itself, and mode "spxs" edits it
// there instead of staging a row. No header is stored for it; the warehouse W1 and customer K1 are
// those of the pick target set by the base.
class SaleEntryLineTest : public SaleLineTest {
 protected:
  void SetUp() override {
    SaleLineTest::SetUp();
    execSql(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_sl, ls_dzl, ls_tax, ls_lsj, ls_cbj2, ls_zje, a_name) "
        "values ('XS1', 'G1', 12, 1, 1, 0, 15, 5, 12, 'admin')"_s);
    openMode = u"spxs"_s;
  }
  // Call it before opening the dialog, which edits the row this query stands on.
  void openLines() { openQuery(F_DataModule->Q_Lsxssp, u"select id, g_sn from jxc_lsxssp where gl_djh = 'XS1'"_s); }
  std::string line() {
    return rowText(u"jxc_lsxssp"_s,
                   {u"ls_dj"_s, u"ls_sl"_s, u"ls_cksl"_s, u"ls_zje"_s, u"ls_je"_s, u"ls_cbj"_s, u"ls_zcb"_s},
                   u"gl_djh = 'XS1'"_s);
  }
};

// The stock check, the issued quantity by csSpck and the rounding of totals by csZjews /
// csJews, on the line of the sale being entered.
TEST_F(SaleEntryLineTest, ChecksStockAndWritesIssuedQuantityAndRoundedAmounts) {
  // An empty message or question means that none may be needed for the line to be confirmed.
  struct Case {
    const char* what;
    const char* negativeStock;  // csKc
    const char* separateIssue;  // csSpck
    const char* roundTotals;    // csZjews, to 1 decimal
    const char* quantity;
    const char* price;
    const char* message;   // a refusal
    const char* question;  // answered Yes
    const char* line;      // the line afterwards
  };
  // Ten are in stock at a cost of 5. Twelve are refused and the line stays as reset, or after Yes
  // are written as 12 × 12 = 144 with a cost of 60. With separate issue the 3 sold still carry
  // their cost of 15, but the issued quantity is 0. With rounding, 13.33 × 3 = 39.99 becomes 40
  // while the unit price stays 13.33.
  const Case cases[] = {
      {"more than in stock is refused", "False", "False", "False", "12", "12", "库存数量小于销售数量，不能出库！", "",
       "ls_dj=12|ls_sl=1|ls_cksl=0|ls_zje=12|ls_je=0|ls_cbj=0|ls_zcb=0"},
      {"or asked with negative stock", "True", "False", "False", "12", "12", "",
       "库存数量小于销售数量，销售后将产生负库存，继续销售吗?",
       "ls_dj=12|ls_sl=12|ls_cksl=12|ls_zje=144|ls_je=144|ls_cbj=5|ls_zcb=60"},
      {"separate goods issue issues nothing yet", "False", "True", "False", "3", "12", "", "",
       "ls_dj=12|ls_sl=3|ls_cksl=0|ls_zje=36|ls_je=36|ls_cbj=5|ls_zcb=15"},
      {"totals rounded to csJews", "False", "False", "True", "3", "13.33", "", "",
       "ls_dj=13.33|ls_sl=3|ls_cksl=3|ls_zje=40|ls_je=40|ls_cbj=5|ls_zcb=15"},
  };
  for (const Case& c : cases) {
    // Every case starts again from quantity 1 and empty amounts. The refused case expects exactly
    // these values back.
    execSql(
        u"update jxc_lsxssp set ls_dj = 12, ls_sl = 1, ls_cksl = 0, ls_zje = 12, ls_je = 0, ls_cbj = 0, "
        "ls_zcb = 0"_s);
    csKc = QString::fromLatin1(c.negativeStock);
    csSpck = QString::fromLatin1(c.separateIssue);
    csZjews = QString::fromLatin1(c.roundTotals);
    // One decimal in place of the fixture's 2, with which 39.99 would stay as it is.
    csJews = u"1"_s;
    openLines();
    if (*c.message) prompts.expectMessage(QString::fromUtf8(c.message));
    if (*c.question) prompts.answer(QString::fromUtf8(c.question), true);
    drive.form<TF_Spxs_Sele>([&](TF_Spxs_Sele& d) {
      EXPECT_DOUBLE_EQ(d.tsl->value(), 1) << c.what;
      // The quantity has the focus, selected whole, each time the dialog opens.
      EXPECT_EQ(FormDriver::focused(d)->objectName(), u"tsl"_s) << c.what;
      // Typed without selecting first: the 1 is already selected, so the digits replace it. If the
      // dialog opened without that selection they would be added to it.
      FormDriver::type(d, QString::fromLatin1(c.quantity));
      typeInto(d.tgsj, QString::fromLatin1(c.price));
      drive.press(d, Qt::Key_F5);
      // Only a refusal keeps the dialog open; a question answered Yes lets it close.
      EXPECT_EQ(d.isVisible(), *c.message != 0) << c.what;
    });
    prompts.verifyDone();
    EXPECT_EQ(line(), c.line) << c.what;
  }
}

// A total typed over a price of 0 gives the price: after Yes to the below-purchase-price and
// below-cost questions, 50 for 4 is 12.5 a unit, with neither tax nor discount.
TEST_F(SaleEntryLineTest, ATotalOverAPriceOfZeroGivesThePrice) {
  // Turns the tax fields on, so that a tax rate can be typed at all.
  csHs = u"True"_s;
  openLines();
  // Both questions come although 12.5 is above the purchase price of 9.80 and the cost of 5: they
  // are asked while the price is still 0, before it is worked out from the total. The texts are
  // fragments of the full messages.
  prompts.answer(u"打折后售价小于进价"_s, true).answer(u"低于其成本价格"_s, true);
  drive.form<TF_Spxs_Sele>([&](TF_Spxs_Sele& d) {
    typeInto(d.tgsj, u"0"_s);
    typeInto(d.ttax, u"13"_s);
    typeInto(d.tdzl, u"0.9"_s);
    typeInto(d.tsl, u"4"_s);
    typeInto(d.tzje, u"50"_s);
    drive.press(d, Qt::Key_F5);
  });
  prompts.verifyDone();
  // The typed tax of 13 and discount of 0.9 are dropped for 0 and 1; otherwise 4 at 12.5 would not
  // come back to the 50 entered.
  EXPECT_EQ(rowText(u"jxc_lsxssp"_s, {u"ls_dj"_s, u"ls_taxdj"_s, u"ls_tax"_s, u"ls_dzl"_s, u"ls_taxje"_s, u"ls_zje"_s},
                    u"gl_djh = 'XS1'"_s),
            "ls_dj=12.5|ls_taxdj=12.5|ls_tax=0|ls_dzl=1|ls_taxje=0|ls_zje=50");
}

// The history page offers the customer's earlier sales of the goods, quantities in the
// quantity format; a double-click takes price and quantity.
TEST_F(SaleEntryLineTest, TakesPriceAndQuantityFromTheCustomersHistory) {
  // The quantity format is a global, so the old value is kept and put back at the end. A failed
  // ASSERT in the lambda leaves only the lambda, so that line is still reached.
  const int decimals = std::exchange(qtyDecimals, 2);
  // The customer stands on the header and the goods on the line, so the earlier sale needs both
  // rows to count as K1's history of G1.
  execSql(
      u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_status) values ('XS0', 'K1', 'W1', "
      "'2026-01-05', 1)"_s);
  execSql(u"insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_sl, ls_zje) values ('XS0', 'G1', 11.5, 6, 69)"_s);
  openLines();
  drive.form<TF_Spxs_Sele>([&](TF_Spxs_Sele& d) {
    ASSERT_EQ(d.historyGrid->model()->rowCount(), 1);
    EXPECT_EQ(d.historyGrid->model()->index(0, d.historyGrid->columnOf(u"ls_sl"_s)).data().toString(), u"6.00"_s);
    // The line held 12 and 1 before. The double-click brings in 11.5 and 6, and the total follows
    // as 69.
    drive.doubleClickRow(*d.historyGrid, 0);
    EXPECT_DOUBLE_EQ(d.tgsj->value(), 11.5);
    EXPECT_DOUBLE_EQ(d.tsl->value(), 6);
    EXPECT_DOUBLE_EQ(d.tzje->value(), 69);
  });
  qtyDecimals = decimals;
}

// The return's dialog on a line of a pending return: warehouse, customer and date come from
// its header, the cost is the one at that date, the total follows the rounded tax price.
TEST_F(SaleLineTest, TheReturnLineOfAPendingReturnTakesItsCostAtTheReturnsDate) {
  // Status 0 keeps the return pending. Its date lies between the two receipts below.
  execSql(
      u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_status) values ('XT1', 'K1', 'W1', "
      "'2026-06-01', 0)"_s);
  // The line belongs to clerk, so the check of a_name at the end can show that the save rewrites
  // it.
  execSql(
      u"insert into jxc_xsthsp (gl_djh, g_sn, th_dj, th_sl, th_dzl, th_tax, th_lsj, a_name) values "
      "('XT1', 'G1', 12, 2, 1, 0, 15, 'clerk')"_s);
  // On 2026-06-01 only the May receipt had happened, so the cost must be 4.5. Taking 6 would mean
  // the later receipt was used, and 5 the current cost in jxc_kcsp.
  execSql(
      u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, ck_sn, gl_sl, gl_pjjj) values "
      "('cj', 'CJ1', '2026-05-01', 'G1', 'W1', 5, 4.5), ('cj', 'CJ2', '2026-06-10', 'G1', 'W1', 5, 6)"_s);
  // Only the document number is given. Warehouse and customer are left empty, so they can come
  // from nowhere but the header.
  docs::currentPickTarget() = {nullptr, u"XT1"_s, {}, {}};
  openQuery(F_DataModule->Q_Shsp, u"select id, g_sn from jxc_xsthsp"_s);
  openMode = u"xsth_modish"_s;
  prompts.expectMessage(u"数量不能为0！"_s);
  drive.form<TF_Xsth_Sele>([&](TF_Xsth_Sele& d) {
    EXPECT_EQ(d.windowTitle(), u"商品信息(销售退货)"_s);
    EXPECT_FALSE(d.tzje->isVisible());
    EXPECT_FALSE(d.tcbj->isVisible());
    EXPECT_DOUBLE_EQ(d.tgsj->value(), 12);
    // A quantity of 0 is refused and the dialog stays open, so the same dialog is then corrected
    // and confirmed.
    typeInto(d.tsl, u"0"_s);
    drive.press(d, Qt::Key_F5);
    EXPECT_TRUE(d.isVisible());
    typeInto(d.tsl, u"3"_s);
    typeInto(d.tgsj, u"12.5"_s);
    typeInto(d.tdzl, u"0.9"_s);
    drive.press(d, Qt::Key_F5);
    EXPECT_FALSE(d.isVisible());
  });
  prompts.verifyDone();
  // 12.5 × 0.9 is 11.25, and three of them make 33.75; the cost is 4.5 × 3 = 13.5. The retail
  // price of 15 was not typed and stays as stored.
  EXPECT_EQ(
      rowText(u"jxc_xsthsp"_s,
              {u"th_dj"_s, u"th_sl"_s, u"th_dzl"_s, u"th_zje"_s, u"th_je"_s, u"th_lsj"_s, u"th_cbj"_s, u"th_zcb"_s},
              u"gl_djh = 'XT1'"_s),
      "th_dj=12.5|th_sl=3|th_dzl=0.9|th_zje=33.75|th_je=33.75|th_lsj=15|th_cbj=4.5|th_zcb=13.5");
  EXPECT_EQ(value(u"select a_name from jxc_xsthsp"_s), u"admin"_s);
}

}  // namespace
