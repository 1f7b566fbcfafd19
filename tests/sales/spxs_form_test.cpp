// The sales form driven as an operator drives it: the customer typed and chosen in its panel,
// goods by barcode and through the picker, F5 and the question answered; what the audit leaves
// in stock, the movement ledger and the customer's account; the save's refusals in their order.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <vector>

#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/sysparams.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/scannotice.h"
#include "sales/salespickers.h"
#include "sales/spxs.h"
#include "tests/sales/saleshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Enters sales through the real form with keys and clicks, then checks the rows they leave in the
// sale, stock, ledger and account tables. A customer is taken from the panel under the customer
// box, goods come from the barcode box or the picker, and F5 saves once the queued question is
// answered. Lines are in the database before the save, while the header appears with it, so the
// refusal tests look for a missing header. Settings such as csKc and csCs001 are globals that the
// tests change before the step that reads them.
class SpxsFormTest : public SaleShopTest {
 protected:
  // Neither goods has stock here. A test that sells one calls receive first, which gives it a
  // stock row in W1 and a cost.
  void SetUp() override {
    SaleShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 8);
    addGoods(u"H"_s, u"690002"_s, 3);
  }

  // The customer typed into the customer box, taken from its panel with F5.
  void chooseCustomer(TF_Spxs& form, const QString& typed) {
    ASSERT_TRUE(drive.focusOn(*form.partyBox));
    // The box starts with the default customer's name, so it is selected for the typed text to
    // replace it.
    form.partyBox->selectAll();
    drive.type(form, typed);
    ASSERT_TRUE(form.partyPanel->isVisible());
    // With the panel open F5 takes the customer listed there; with it closed the same key saves
    // the sale.
    drive.press(form, Qt::Key_F5);
  }
  void scan(TF_Spxs& form, const QString& code) {
    ASSERT_TRUE(drive.focusOn(*form.tSptm));
    drive.type(form, code);
    drive.press(form, Qt::Key_Return);
  }
  // Gives the sale rows of one goods as flag, quantity, unit cost, total cost, profit and
  // customer. Receipts are filtered out, so an unsold goods gives an empty text.
  static QString ledger(const QString& goods) {
    return tableText(
        u"select gl_flag, gl_sl, gl_cbj, gl_zcb, gl_lr, ghs_name from jxc_goodslist where g_sn = :g and gl_flag = 'xs' "
        "order by id"_s,
        {{u"g"_s, goods}}, u" "_s);
  }
};

TEST_F(SpxsFormTest, AReceivedGoodsSoldOnAccountLeavesStockLedgerAndTheCustomersBalance) {
  receive(u"G"_s, 10, 5);
  csCs013 = u"1"_s;  // C is of level 1001: g_sj1 prices its lines
  // The ordinary price is moved to 9 so that it differs from the level price of 8; a line at 8
  // then shows that the customer's level was used.
  execSql(u"update jxc_goods set g_sj = 9 where g_sn = 'G'"_s);
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    EXPECT_EQ(form.partyBox->text(), u"普通客户"_s);
    EXPECT_EQ(form.comCk->currentText(), u"W1"_s);
    chooseCustomer(form, u"CKH"_s);
    EXPECT_EQ(form.partyBox->text(), u"C"_s);
    EXPECT_EQ(passCustomerSn, kCustomerC);
    EXPECT_TRUE(form.LKhMsg->text().contains(u"一级"_s)) << form.LKhMsg->text().toStdString();
    EXPECT_EQ(form.comJsfs->currentText(), u"余款记入应收帐"_s);

    // The quantity is typed before the double click, because the double click adds the row with
    // the quantity standing in the box; F5 then ends the picker.
    runner.expect<TF_Spxs_Add>([&](TF_Spxs_Add& picker) {
      ASSERT_TRUE(drive.focusOn(*picker.tsl));
      picker.tsl->selectAll();
      drive.type(picker, u"4"_s);
      drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"G"_s));
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
    // The line is read from the table before any save: 4 x 8 = 32 at cost 5.
    EXPECT_EQ(tableText(u"select ls_sl, ls_dj, ls_zje, ls_cbj from jxc_lsxssp"_s, {}, u" "_s), u"4 8 32 5"_s);
    EXPECT_DOUBLE_EQ(form.tyfje->value(), 32);
    EXPECT_DOUBLE_EQ(form.tsfje->value(), 0);

    prompts.strict().answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    prompts.strict(false);
  });
  EXPECT_EQ(tableText(u"select kc_sl, kc_xssl from jxc_kcsp where g_sn = 'G' and ck_sn = '100001'"_s, {}, u" "_s),
            u"6 4"_s);
  // Cost 4 x 5 = 20 and profit 32 - 20 = 12, booked under the customer's name.
  EXPECT_EQ(ledger(u"G"_s), u"xs 4 5 20 12 C"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_flag = 'xs'"_s), u"1"_s);
  EXPECT_EQ(currentBalance(kCustomerC, u"kh"_s).toDouble(), 32);
  // Status 1, due 32, nothing paid, no discount, mode 1: the whole due is on account, which
  // matches the balance above.
  EXPECT_EQ(tableText(u"select ls_status, ls_yfje, ls_sfje, ls_yhje, ls_jsfs from jxc_lsxsd"_s, {}, u" "_s),
            u"1 32 0 0 1"_s);
}

// Follows one sale from the first scan to the fresh entry after it, with the customer chosen last,
// to show that goods may be scanned before the customer is set.
TEST_F(SpxsFormTest, TwoScansACustomerAndF5SaveAndAuditTheSale) {
  receive(u"G"_s, 10, 5);
  receive(u"H"_s, 10, 2);
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    // Kept from before the save, since the form shows the next number afterwards and the queries
    // need this one.
    const QString no = form.numberLabel->text();
    EXPECT_EQ(no, u"XS25030410001"_s);
    ASSERT_TRUE(form.tSptm->hasFocus()) << "the entry starts in the barcode box";
    scan(form, u"690001"_s);
    scan(form, u"690002"_s);
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 2);
    EXPECT_FALSE(form.comCk->isEnabled()) << "the warehouse stays while the sale has lines";
    chooseCustomer(form, u"南城"_s);  // found by its address
    EXPECT_EQ(form.partyBox->text(), u"C"_s);
    // One G at 8 and one H at 3; picking the customer after the scans leaves these prices as they
    // are.
    EXPECT_DOUBLE_EQ(form.tyfje->value(), 11);

    prompts.strict().answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    prompts.strict(false);
    EXPECT_EQ(
        tableText(u"select ls_status, kh_sn, ck_sn, u_sn, ls_yfje, ls_sfje, ls_jsfs from jxc_lsxsd where gl_djh = :n"_s,
                  {{u"n"_s, no}}, u"|"_s),
        u"1|100002|100001|100001|11|0|1"_s);
    EXPECT_EQ(tableText(u"select g_sn, ls_sl, ls_dj from jxc_lsxssp where gl_djh = :n order by id"_s, {{u"n"_s, no}}),
              u"G:1:8,H:1:3"_s);
    // The entry starts the next sale for the default customer.
    EXPECT_EQ(form.numberLabel->text(), u"XS25030410002"_s);
    EXPECT_EQ(form.partyBox->text(), u"普通客户"_s);
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 0);
  });
  // One of the ten received has gone from each goods, so the audit has reached both lines.
  EXPECT_EQ(
      tableText(u"select g_sn, kc_sl from jxc_kcsp where ck_sn = '100001' and g_sn in ('G', 'H') order by g_sn"_s),
      u"G:9,H:9"_s);
  EXPECT_DOUBLE_EQ(currentBalance(kCustomerC, u"kh"_s).toDouble(), 11);
}

// The customer chosen in its panel with the arrow keys and Enter (the panel's columns in their
// order): the scanner's next code lands in the barcode box, not in the customer box.
TEST_F(SpxsFormTest, ACustomerTakenFromThePanelLeavesTheScanToTheBarcodeBox) {
  receive(u"G"_s, 10, 5);
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    ASSERT_TRUE(drive.focusOn(*form.partyBox));
    form.partyBox->selectAll();
    drive.type(form, u"CKH"_s);
    ASSERT_TRUE(form.partyPanel->isVisible());
    QStringList captions;
    const QHeaderView* header = form.partyGrid->horizontalHeader();
    // Walks the columns in the order they stand on screen: logicalIndex turns a place into a model
    // column, and hidden columns are left out. A moved or newly shown column changes the list.
    for (int place = 0; place < header->count(); ++place)
      if (const int c = header->logicalIndex(place); !header->isSectionHidden(c))
        captions << form.partyGrid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{u"编号"_s, u"客户名称"_s, u"联系人"_s, u"联系电话"_s, u"联系地址"_s, u"客户类型"_s,
                                     u"所属地区"_s}));
    // Down moves the focus from the box into the panel's grid, where Return takes the current row.
    drive.press(form, Qt::Key_Down);
    ASSERT_TRUE(form.partyGrid->hasFocus());
    drive.press(form, Qt::Key_Return);
    EXPECT_FALSE(form.partyPanel->isVisible());
    EXPECT_EQ(form.partyBox->text(), u"C"_s);
    EXPECT_EQ(passCustomerSn, kCustomerC);
    EXPECT_TRUE(form.tSptm->hasFocus());
    // Typed without setting the focus first, unlike in scan: the keys have to land where choosing
    // the customer left the focus.
    drive.type(form, u"690001"_s);
    drive.press(form, Qt::Key_Return);
    EXPECT_EQ(form.partyBox->text(), u"C"_s);
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 1);
  });
}

// A customer added from the panel while its filter lists another is the one the sale takes.
TEST_F(SpxsFormTest, ACustomerAddedFromThePanelIsTheOneTheSaleTakes) {
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    ASSERT_TRUE(drive.focusOn(*form.partyBox));
    form.partyBox->selectAll();
    // The filter now lists C, so taking the first listed row after adding would give the wrong
    // customer.
    drive.type(form, u"CKH"_s);
    ASSERT_TRUE(form.partyPanel->isVisible());
    // The handler names no dialog class, so it takes the dialog as a plain QDialog and finds its
    // name field by object name.
    runner.expect([](QDialog& add) {
      add.findChild<QLineEdit*>(u"kh_name"_s)->setText(u"李记五金"_s);
      QTest::keyClick(&add, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F8);
    runner.verifyDone();
    // The new customer's number is made by the program, so it is read back by name and then
    // compared with the one the sale holds.
    const QString made = queryValue(u"select kh_sn from jxc_khxx where kh_name = '李记五金'"_s);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_FALSE(form.partyPanel->isVisible());
    EXPECT_EQ(form.partyBox->text(), u"李记五金"_s);
    EXPECT_EQ(passCustomerSn, made);
  });
}

// The header extras the sale declares: typed as an operator types them, saved into the
// sale's header; a setting that is off hides its fields with their captions.
TEST_F(SpxsFormTest, TheHeaderExtrasAreSavedAndHiddenByTheirSettings) {
  receive(u"G"_s, 10, 5);
  csKp = u"1"_s;
  csSpck = u"1"_s;
  // Ctrl+A is sent as a key because the boxes are of different kinds and a plain QWidget offers no
  // selectAll.
  const auto typeInto = [&](TF_Spxs& form, QWidget* box, const QString& text) {
    ASSERT_TRUE(drive.focusOn(*box));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    drive.type(form, text);
  };
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    const QString no = form.numberLabel->text();
    scan(form, u"690001"_s);
    typeInto(form, form.tsn2, u"S-7"_s);
    typeInto(form, form.tfpno, u"FP9"_s);
    typeInto(form, form.tfpje, u"8"_s);
    typeInto(form, form.tyf, u"2"_s);
    ASSERT_TRUE(drive.focusOn(*form.chkYf));
    // The state is read before Space flips it, so the expected text further down holds whichever
    // way the box starts: ticked before means the other side pays afterwards.
    const bool wePay = form.chkYf->isChecked();
    drive.press(form, Qt::Key_Space);
    ASSERT_TRUE(drive.focusOn(*form.chkZj));
    drive.press(form, Qt::Key_Space);
    prompts.answer(u"单据"_s, true);
    drive.press(form, Qt::Key_F5);
    EXPECT_EQ(
        tableText(u"select gl_djh2, ls_fpno, ls_fpje, ls_yf, ls_bzf, ls_yffs, ls_qk from jxc_lsxsd where gl_djh = :n"_s,
                  {{u"n"_s, no}}, u"|"_s),
        u"S-7|FP9|8|2|0|"_s + (wePay ? u"对方付运费"_s : u"我方付运费"_s) + u"|1"_s);
    EXPECT_EQ(tableText(u"select ls_cksl from jxc_lsxssp where gl_djh = :n"_s, {{u"n"_s, no}}), u"1"_s);
    EXPECT_TRUE(form.tsn2->text().isEmpty()) << "the next sale starts with empty extras";
    EXPECT_DOUBLE_EQ(form.tyf->value(), 0);
  });
  // Both settings are changed before a second form is opened, since the check is about how a new
  // form shows its fields.
  csKp = u"0"_s;
  csKddy = u"0"_s;
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    // The casts give the list one element type; the members point to different widget classes,
    // from which the loop could not deduce one.
    for (QWidget* w :
         {static_cast<QWidget*>(form.tfpno), static_cast<QWidget*>(form.tyf), static_cast<QWidget*>(form.chkYf)})
      EXPECT_FALSE(w->isVisibleTo(&form)) << w->objectName().toStdString();
    // The field saved as gl_djh2 depends on neither setting and has to stay while its neighbours
    // go.
    EXPECT_TRUE(form.tsn2->isVisibleTo(&form));
  });
}

TEST_F(SpxsFormTest, WithTimesKeptTheSaleIsDatedAtTheMomentOfSaving) {
  receive(u"G"_s, 10, 5);
  csCs014 = u"1"_s;
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    scan(form, u"690001"_s);
    prompts.answer(u"将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
  });
  // The setting is a global, so it is emptied again once the form is done with it.
  csCs014.clear();
  // The date column carries the time of day as well. The expected second is fixed, so the check
  // relies on the clock standing still in the test shop.
  EXPECT_EQ(value(u"select ls_xsrq || ' ' || ls_status from jxc_lsxsd"_s), u"2025-03-04 09:30:00 1"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_flag = 'xs'"_s), u"1"_s);
}

// A refused code is told for the document it was scanned into: the next document, after a
// save, starts without it.
TEST_F(SpxsFormTest, ARefusedScanIsNotToldOnTheNextDocument) {
  receive(u"G"_s, 1, 5);
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    scan(form, u"690001"_s);
    scan(form, u"999999"_s);
    // Makes sure there is a notice to lose; without it the empty text after the save would prove
    // nothing.
    ASSERT_FALSE(form.lScanNotice->text().isEmpty());
    prompts.answer(u"将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 0) << "a new document";
    EXPECT_TRUE(form.lScanNotice->text().isEmpty());
  });
}

TEST_F(SpxsFormTest, ABarcodeIsLookedUpInTheChosenWarehouse) {
  receive(u"G"_s, 1, 5);
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    // The refusals stand beside the barcode box and take no key: no message box.
    prompts.strict();
    // H exists as goods and its barcode is known, so the refusal comes from the missing stock row
    // and not from an unknown code.
    scan(form, u"690002"_s);  // H has no stock row in W1
    EXPECT_EQ(form.lScanNotice->text(), u"当前仓库中没有找到与该条码匹配的商品，请检查！"_s);
    scan(form, u"690001"_s);
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 1);
    EXPECT_TRUE(form.lScanNotice->text().isEmpty()) << "a code taken clears the refusal";
    // With this button checked a code already on the sale is refused; unchecked, the same code
    // adds another line.
    form.btnPanelAdd->setChecked(true);
    scan(form, u"690001"_s);
    EXPECT_TRUE(form.lScanNotice->text().startsWith(u"该商品已添加，不能重复添加"_s));
    prompts.strict(false);
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 1);
    // The question before a line with too little stock, while negative stock is allowed.
    csKc = u"1"_s;
    // Unchecked again, as otherwise the repeated code would be refused as a duplicate before the
    // stock question is reached.
    form.btnPanelAdd->setChecked(false);
    // The row is kept with a stock of zero, so the barcode is still found in W1 and just the
    // quantity falls short.
    execSql(u"update jxc_kcsp set kc_sl = 0, kc_zsl = 0 where g_sn = 'G'"_s);
    prompts.strict().answer(u"库存数量小于销售数量，销售后将产生负库存，继续销售吗?"_s, false);
    scan(form, u"690001"_s);
    prompts.verifyDone();
    prompts.strict(false);
    // The No to the stock question adds no line, so the one from the first scan is still alone.
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 1);
    prompts.answer(u"当前单据还未保存"_s, false);
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(count(u"jxc_lsxssp"_s), 0) << "No to the close question drops the lines";
}

// The save's refusals and questions in their order: case i breaks its own condition and
// every later case's too, and only its own refusal or question is put; nothing is saved.
struct RefusalCase {
  // Becomes the last part of the test's name, so it has to be unique and made of letters and
  // digits.
  const char* name;
  // Makes this case's condition fail. It runs on a form that may already be broken for the later
  // cases, so it must not depend on those being intact.
  std::function<void(TF_Spxs&)> breakIt;
  QString text;
  // True for a box answered with No, false for a message that is merely shown.
  bool question;
};

// The order of the entries is the order in which the save makes its checks, so a new check goes in
// at its own place and not at the end. The list is built on the first call, which lets the test
// registration and the test bodies share it.
const std::vector<RefusalCase>& refusalCases() {
  static const std::vector<RefusalCase> cases{
      {"NoLine", [](TF_Spxs&) {}, u"单据中没有业务发生，不能保存！"_s, false},
      {"NoCustomer", [](TF_Spxs& f) { f.partyBox->setText(u"  "_s); }, u"请选择客户！"_s, false},
      {"NoSalesman", [](TF_Spxs& f) { f.comUser->clear(); }, u"请选择经办人！"_s, false},
      {"NoWarehouse", [](TF_Spxs& f) { f.comCk->clear(); }, u"请选择仓库！"_s, false},
      {"NegativePaid", [](TF_Spxs& f) { f.tsfje->setValue(-1); }, u"实收金额不能小于0，请重新输入！"_s, false},
      {"ShortRefused",
       [](TF_Spxs&) {
         // With csKc "0" a short stock is refused, with "1" it is asked about. This case is
         // applied after ShortAsked, so its "0" is the value that stands when F5 is pressed.
         csKc = u"0"_s;
         execSql(u"update jxc_kcsp set kc_sl = 0, kc_zsl = 0 where g_sn = 'G'"_s);
       },
       u"该单据中至少一种商品库存不足，\r\n\r\n“G”：不能销售！"_s, false},
      {"ShortAsked",
       [](TF_Spxs&) {
         csKc = u"1"_s;
         execSql(u"update jxc_kcsp set kc_sl = 0, kc_zsl = 0 where g_sn = 'G'"_s);
       },
       u"“G”：销售将会出现负库存，是否继续？"_s, true},
      {"PrepaymentShort",
       [](TF_Spxs& f) {
         // C has paid nothing in advance, so the 8 due for one G is not covered. When NoCustomer
         // runs as well, it comes later and blanks the box this call fills.
         csCs001 = u"1"_s;
         f.setParty(u"100002"_s, u"C"_s);
       },
       u"该客户当前的预付款余额为：0.00，\r\n\r\n不足以支付本单的金额。\r\n\r\n继续保存吗？"_s, true},
      {"ConfirmationNo", [](TF_Spxs&) {}, u"单据保存后将直接审核，是否确认保存？"_s, true}};
  return cases;
}

// The parameter is an index and not a case, because a test also needs the cases that come after
// its own.
class SpxsSaveOrderTest : public SpxsFormTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(SpxsSaveOrderTest, RefusesOrAsksAndSavesNothing) {
  receive(u"G"_s, 1, 5);
  const auto& cases = refusalCases();
  const RefusalCase& c = cases[GetParam()];
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    // Case 0 is the sale without lines, so leaving out the scan is its whole breakage. For the
    // others the scan comes first, while stock and warehouse are still good.
    if (GetParam() > 0) scan(form, u"690001"_s);
    // Counts down from the last case to this one, both included. With nine cases and parameter 5
    // it applies 8, 7, 6 and 5, so the tested case is applied last and has the final say on what
    // it shares with the others, such as csKc.
    for (size_t i = cases.size(); i-- > GetParam();) cases[i].breakIt(form);
    prompts.strict();
    // A question gets No and a message is merely expected; if the save checked in another order, a
    // later case's text would come up instead.
    if (c.question)
      prompts.answer(c.text, false);
    else
      prompts.expectMessage(c.text);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    prompts.strict(false);
    // Escape asks about unsaved lines just when there are some. In the case without a line no
    // question comes, so no answer is queued for it.
    if (form.cxGrid->model()->rowCount() > 0) prompts.answer(u"当前单据还未保存"_s, false);
    drive.press(form, Qt::Key_Escape);
  });
  // Whichever way the save was stopped, no header was written.
  EXPECT_EQ(count(u"jxc_lsxsd"_s), 0);
}

// The range leaves out its upper end, so it yields the indexes 0 to 8 for nine cases and grows
// with the list.
INSTANTIATE_TEST_SUITE_P(Cases, SpxsSaveOrderTest, ::testing::Range<size_t>(0, refusalCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(refusalCases()[info.param].name);
                         });

}  // namespace
