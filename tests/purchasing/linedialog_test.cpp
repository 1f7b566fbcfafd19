// The arithmetic of a document line as one table of cases, and the receipt's line dialog
// showing and writing it in its modes.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/linearithmetic.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "purchasing/cgjh.h"
#include "purchasing/purchaselinedialogs.h"
#include "purchasing/warehousinglinedialog.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Checks the line arithmetic first as plain functions, then through the dialogs that use it. The
// functions take a LineEntry and change it in place, or turn it into the rounded LineValues of a
// confirmed line. The dialogs show such an entry while it is typed and, on confirmLine, write it
// to the staging table jxc_tempspxf. Rounding and tax settings are globals, and so are openMode
// and passDjh, which a dialog needs set before it opens.
class LineArithmeticTest : public ::testing::Test {
 protected:
  void TearDown() override {
    csZjews.clear();
    csJews.clear();
    moneyDecimals = 2;
  }
};

TEST_F(LineArithmeticTest, RulesAndRoundingOfOneTable) {
  // The first four steps recalculate after one field was edited; the two Confirm steps produce the
  // values to be stored.
  enum class Step { Price, TaxPrice, TotalByPrice, TotalByDiscount, ConfirmPurchase, ConfirmReturn };
  struct Case {
    const char* what;
    bool roundTotals;
    // In the order price, quantity, discount, tax rate in percent, tax price, total.
    docs::LineEntry in;
    Step step;
    // What is expected afterwards. The amount and tax are compared for the Confirm steps alone;
    // the zeros in the other cases are not looked at.
    double price, taxPrice, discount, total, amount, tax;
  };
  // The main example: 2.90 * 1.15 = 3.335, times 3 is 10.005, rounded to 10.01. Confirming a
  // purchase keeps that total but rounds the tax price to 3.34; a return computes 3.34 * 3 = 10.02
  // instead. The tax is 1.32 in both, which is 10.02 - 8.70. Backwards, a tax price of 5 at 25
  // percent gives price 4. With price 0 and a total of 120 for 10 pieces, price and tax price both
  // become 12, the discount goes to 1, and no tax is taken.
  const Case cases[] = {
      {"tax price 3.335 and total 10.005 reaching 10.01",
       true,
       {2.90, 3, 1, 15, 0, 0},
       Step::Price,
       2.90,
       3.335,
       1,
       10.01,
       0,
       0},
      {"unrounded total without csZjews", false, {2.90, 3, 1, 15, 0, 0}, Step::Price, 2.90, 3.335, 1, 10.005, 0, 0},
      {"price from the tax price", false, {0, 2, 1, 25, 5, 0}, Step::TaxPrice, 4, 5, 1, 10, 0, 0},
      {"price follows the tax price without tax", false, {0, 2, 0.5, 0, 5, 0}, Step::TaxPrice, 5, 5, 0.5, 5, 0, 0},
      {"total typed moves the price",
       true,
       {2.90, 3, 1, 15, 3.335, 12},
       Step::TotalByPrice,
       12 / 3.0 / 1.15,
       4,
       1,
       12,
       0,
       0},
      {"total typed moves the discount",
       true,
       {2.90, 3, 1, 15, 3.335, 12},
       Step::TotalByDiscount,
       2.90,
       3.335,
       12 / (3.335 * 3),
       12,
       0,
       0},
      {"confirmed: rounded prices, amount and tax",
       true,
       {2.90, 3, 1, 15, 3.335, 10.01},
       Step::ConfirmPurchase,
       2.90,
       3.34,
       1,
       10.01,
       8.70,
       1.32},
      {"confirmed: a total over price 0 derives the price",
       true,
       {0, 10, 0.8, 13, 0, 120},
       Step::ConfirmPurchase,
       12,
       12,
       1,
       120,
       120,
       0},
      {"return: total from the rounded tax price",
       true,
       {2.90, 3, 1, 15, 3.335, 0},
       Step::ConfirmReturn,
       2.90,
       3.34,
       1,
       10.02,
       8.70,
       1.32},
  };
  for (const Case& c : cases) {
    // Set for each case, because the rules read this global when they run: "1" rounds the total,
    // so 10.005 becomes 10.01, and "0" leaves it.
    csZjews = c.roundTotals ? u"1"_s : u"0"_s;
    csJews = u"2"_s;
    // A copy, since the rules write their results into the entry they are given.
    docs::LineEntry e = c.in;
    docs::LineValues v;
    switch (c.step) {
      case Step::Price:
        docs::linerules::fromPrice(e);
        break;
      case Step::TaxPrice:
        docs::linerules::fromTaxPrice(e);
        break;
      case Step::TotalByPrice:
        // False keeps the discount and moves the price: 12 / 3 gives a tax price of 4, and 4 /
        // 1.15 the price.
        docs::linerules::fromTotal(e, false);
        break;
      case Step::TotalByDiscount:
        // True keeps both prices and moves the discount: 12 / (3.335 * 3) is about 1.2, so it may
        // exceed 1.
        docs::linerules::fromTotal(e, true);
        break;
      case Step::ConfirmPurchase:
        v = docs::confirmPurchaseLine(e);
        break;
      case Step::ConfirmReturn:
        v = docs::confirmReturnLine(e);
        break;
    }
    // Confirming returns its values in v; the other steps leave theirs in e, and v stays unused.
    if (c.step == Step::ConfirmPurchase || c.step == Step::ConfirmReturn) {
      EXPECT_NEAR(v.price, c.price, 1e-9) << c.what;
      EXPECT_NEAR(v.taxPrice, c.taxPrice, 1e-9) << c.what;
      EXPECT_NEAR(v.discount, c.discount, 1e-9) << c.what;
      EXPECT_NEAR(v.total, c.total, 1e-9) << c.what;
      EXPECT_NEAR(v.amount, c.amount, 1e-9) << c.what;
      EXPECT_NEAR(v.tax, c.tax, 1e-9) << c.what;
    } else {
      EXPECT_NEAR(e.price, c.price, 1e-9) << c.what;
      EXPECT_NEAR(e.taxPrice, c.taxPrice, 1e-9) << c.what;
      EXPECT_NEAR(e.discount, c.discount, 1e-9) << c.what;
      EXPECT_NEAR(e.total, c.total, 1e-9) << c.what;
    }
  }
}

// Goods A1 at 2.90 with 15 percent tax, matching the main example of the table, so the dialog can
// be checked against the same numbers.
class ReceiptLineDialogTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"A1"_s, u"6901"_s, 2.90);
    csZjews = u"1"_s;
    csTax = u"15"_s;
    csHs = u"1"_s;
    csJhzk = u"False"_s;
  }
  void TearDown() override {
    csTax.clear();
    csHs.clear();
    csJhzk.clear();
    // The pick target is shared between dialogs, so it is emptied for the next test.
    docs::currentPickTarget() = {};
    ReceiptShopTest::TearDown();
  }
  // Selects the old text so that the keys replace it. Real key presses are used because the dialog
  // has to recalculate while the user types.
  static void type(QDoubleSpinBox* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  }
};

TEST_F(ReceiptLineDialogTest, ShowsTheLiveRulesAndStagesTheRoundedLine) {
  // Both globals tell the dialog what it is opened for, here a new receipt line for goods A1, and
  // therefore come before drive.form.
  openMode = u"cgjh_add"_s;
  passDjh = u"A1"_s;
  drive.form<TF_Cgjh_Sele>([&](TF_Cgjh_Sele& opened) {
    TF_Cgjh_Sele* dialog = &opened;
    type(dialog->tgpjjj, u"2.90"_s);
    type(dialog->tsl, u"3"_s);
    // The field shows 3.34, yet the total beside it is 10.01 and not 10.02: the calculation goes
    // on with the unrounded 3.335.
    EXPECT_EQ(dialog->ttaxdj->text(), u"3.34"_s);
    EXPECT_EQ(dialog->tzje->text(), u"10.01"_s);
    ASSERT_TRUE(dialog->confirmLine());
    qdb::Query q(&F_DataModule->ADOConn);
    // Staged lines belong to an operator, so the row is looked up by the current one's name.
    openQuery(q,
              u"select ts_dj, ts_sl, ts_je, ts_taxdj, ts_taxje, ts_zje, ts_tax from jxc_tempspxf where a_name = :op"_s,
              {{u"op"_s, curOperatorName}});
    ASSERT_FALSE(q.eof());
    EXPECT_DOUBLE_EQ(q.field(u"ts_zje"_s).value().toDouble(), 10.01);
    EXPECT_DOUBLE_EQ(q.field(u"ts_taxdj"_s).value().toDouble(), 3.34);
    EXPECT_NEAR(q.field(u"ts_je"_s).value().toDouble(), 8.70, 1e-9);
    EXPECT_NEAR(q.field(u"ts_taxje"_s).value().toDouble(), 1.32, 1e-9);
    q.close();

    // A total typed moves the price: 12 / 3 / 1.15.
    type(dialog->tzje, u"12.00"_s);
    // The entry keeps the full 3.478..., while the price field shows 3.48 and the tax price comes
    // out at exactly 4.
    EXPECT_NEAR(dialog->entry().price, 12 / 3.0 / 1.15, 1e-9);
    EXPECT_EQ(dialog->tgpjjj->text(), u"3.48"_s);
    EXPECT_EQ(dialog->ttaxdj->text(), u"4.00"_s);
  });
  openMode.clear();
  passDjh.clear();
}

// A price field the parameters hide takes its caption with it, and the return's dialog, which
// has no last purchase price, shows none over its goods fields.
TEST_F(ReceiptLineDialogTest, HiddenFieldsTakeTheirCaptions) {
  passDjh = u"A1"_s;
  // Compares each caption with its field instead of with a fixed state, so it holds for shown and
  // hidden fields alike. The two checks after the loop make sure that both kinds occur.
  const auto check = [](docs::LineDialog& dialog, bool isReturn) {
    auto* fields = dialog.findChild<QFormLayout*>();
    ASSERT_NE(fields, nullptr);
    // The casts give the list one element type; the fields are of different widget classes.
    for (QWidget* field : {static_cast<QWidget*>(dialog.ttax), static_cast<QWidget*>(dialog.ttaxdj),
                           static_cast<QWidget*>(dialog.tdzl)}) {
      QWidget* caption = fields->labelForField(field);
      ASSERT_NE(caption, nullptr);
      EXPECT_EQ(caption->isVisible(), field->isVisible()) << field->objectName().toStdString();
    }
    EXPECT_TRUE(dialog.ttax->isVisible()) << "tax shown";
    EXPECT_FALSE(dialog.tdzl->isVisible()) << "discount hidden";
    // The last purchase price is expected in the receipt's dialog and not in the return's.
    EXPECT_EQ(dialog.gscjj->isVisible(), !isReturn);
  };
  openMode = u"cgjh_add"_s;
  drive.form<TF_Cgjh_Sele>([&](TF_Cgjh_Sele& dialog) { check(dialog, false); });
  openMode = u"cgth_add"_s;
  drive.form<TF_Cgth_Sele>([&](TF_Cgth_Sele& dialog) { check(dialog, true); });
  openMode.clear();
  passDjh.clear();
}

TEST_F(ReceiptLineDialogTest, ZeroQuantityIsRefusedAndOtherModesWriteNothing) {
  passDjh = u"A1"_s;
  openMode = u"cgjh_add"_s;
  drive.form<TF_Cgjh_Sele>([&](TF_Cgjh_Sele& opened) {
    TF_Cgjh_Sele* dialog = &opened;
    type(dialog->tsl, u"0"_s);
    prompts.expectMessage(u"数量不能为0！"_s);
    EXPECT_FALSE(dialog->confirmLine());
    // The mode is changed under the open dialog, and activate is called to make it take the new
    // one.
    openMode = u"browse"_s;
    dialog->activate();
    type(dialog->tsl, u"2"_s);
    // True here means the dialog may close, not that something was staged.
    EXPECT_TRUE(dialog->confirmLine());
    // Covers both attempts: the refused zero and the line confirmed in browse mode.
    EXPECT_EQ(count(u"jxc_tempspxf"_s), 0);
  });
  openMode.clear();
  passDjh.clear();
}

TEST_F(ReceiptLineDialogTest, WarehousingInProposesWhatIsOutstandingAndRefusesMore) {
  execSql(
      u"insert into jxc_jhd (j_sn, j_jhrq, j_status, ghs_sn, ck_sn) values ('CJ1', '2025-03-01', 1, '100001', '100001')"_s);
  // 10 pieces bought and 4 already warehoused leave 6. The id2 of 77 is what passDjh names below
  // to select this line.
  execSql(u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_rksl, id2, a_name) values ('CJ1', 'A1', 10, 4, 77, 'admin')"_s);
  openMode = u"cgjh_add"_s;
  passDjh = u"77"_s;
  drive.form<TF_Cgrk_Sele>([&](TF_Cgrk_Sele& opened) {
    TF_Cgrk_Sele* dialog = &opened;
    EXPECT_DOUBLE_EQ(dialog->tsl->value(), 6);
    // With the 4 already in, 7 would make 11 of the 10 bought. The proposal of 6 is the highest
    // quantity accepted.
    dialog->tsl->setValue(7);
    prompts.expectMessage(u"入库数量不能大于进货数量！"_s);
    EXPECT_FALSE(dialog->confirmLine());
    dialog->tsl->setValue(6);
    ASSERT_TRUE(dialog->confirmLine());
    // In this mode the staging columns carry other things than their names suggest: ghs_sn holds
    // the purchase line's id2 and t_zp the receipt number. The date is 2025-03-04, not the
    // receipt's own 2025-03-01.
    EXPECT_EQ(
        tableText(u"select g_sn, ts_sl, ghs_sn, t_zp, t_jhrq from jxc_tempspxf where a_name = 'admin' order by id"_s,
                  {}, u"|"_s),
        u"A1|6|77|CJ1|2025-03-04"_s);
  });
  openMode.clear();
  passDjh.clear();
}

}  // namespace
