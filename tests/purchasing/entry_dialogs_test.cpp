// The receipt's entry as the operator meets it, opened from the main window's command: what
// was entered in the header stays through the goods picker, the line dialog and the staff
// picker, and the save stores it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/globals.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "purchasing/cgjh.h"
#include "purchasing/purchaselinedialogs.h"
#include "purchasing/purchasepickers.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// The staff picker of another subsystem: hands back the name it was made with.
class StandInStaffPicker : public QDialog {
 public:
  explicit StandInStaffPicker(QString name) : name_(std::move(name)) {}
  void choose() {
    // The name is handed over under the key comUser before accept() ends the dialog, so it is
    // already there when the caller carries on after the picker closes.
    qui::handBack(u"comUser"_s, name_);
    accept();
  }

 private:
  QString name_;
};

// Adds two goods, a second supplier and two staff to the base fixture's data, and wraps the
// operator's steps in helpers. Each helper queues what a dialog is to do before it sends the key
// or click that opens it, because the dialog runs inside that call.
class EntryDialogsTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 5);
    addGoods(u"H"_s, u"690002"_s, 2.5);
    // The code HYJD is what the lower-case "hyjd" typed in the first test has to find.
    execSql(
        u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_forbid, ck_sn) values "
        "('100002', '华源机电', 'HYJD', 0, '-1')"_s);
    // The two people differ in u_cg and u_xs: 采购员乙 has u_cg set, 营业员丙 has u_xs instead. The last
    // test depends on this difference.
    execSql(
        u"insert into jxc_user (u_sn, u_name, u_cg, u_xs, u_jy) values ('100002', '采购员乙', 1, 0, 0), "
        "('100003', '营业员丙', 0, 1, 0)"_s);
  }
  void TearDown() override {
    registerCommandForm(u"TF_User2"_s, {});
    ReceiptShopTest::TearDown();
  }

  void inReceipt(std::function<void(TF_Cgjh&)> body) { drive.command<TF_Cgjh>(u"cgjh"_s, std::move(body)); }

  // F2, then in the goods picker the goods' row chosen with the keys, F8 and the line dialog
  // confirmed with F5 (quantity `qty`), and F5 takes the staged goods into the receipt.
  void addWithPicker(TF_Cgjh& form, const QString& goods, const QString& qty) {
    // The lambdas hold goods and qty by reference, so both dialogs must have run before this
    // function returns; the F2 press at the end sees to that. A failed ASSERT in here leaves this
    // lambda, not the test.
    drive.next<TF_Cgjh_Add>([&](TF_Cgjh_Add& picker) {
      const int row = drive.rowOf(*picker.cxGrid1, u"g_sn"_s, goods);
      ASSERT_GE(row, 0) << goods.toStdString();
      drive.next<TF_Cgjh_Sele>([&](TF_Cgjh_Sele& line) {
        line.tsl->setFocus();
        // With the old quantity selected, the typed one replaces it instead of being added to its
        // digits.
        line.tsl->selectAll();
        drive.type(line, qty);
        drive.press(line, Qt::Key_F5);
      });
      drive.moveToRow(*picker.cxGrid1, row);
      drive.press(picker, Qt::Key_F8);
      drive.press(picker, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F2);
  }
  void chooseSupplier(TF_Cgjh& form, const QString& typed) {
    ASSERT_TRUE(drive.focusOn(*form.partyBox));
    form.partyBox->clear();
    drive.type(form, typed);
    drive.press(form, Qt::Key_F5);  // takes the supplier listed under what was typed
  }
  void chooseHandler(TF_Cgjh& form, const QString& name) {
    // The factory copies the name because it stays registered after this call. Its static QPointer
    // keeps one picker at a time: the next opening deletes the previous one, and deleting a null
    // pointer on the first is harmless.
    registerCommandForm(u"TF_User2"_s, [name] {
      static QPointer<StandInStaffPicker> picker;
      delete picker;
      picker = new StandInStaffPicker(name);
      return static_cast<QDialog*>(picker.data());
    });
    // The cast holds because the factory above builds nothing but StandInStaffPicker.
    runner.expect([](QDialog& d) { static_cast<StandInStaffPicker&>(d).choose(); });
    form.btnUser->click();
  }
  static int gridRows(TF_Cgjh& form) { return form.cxGrid->model()->rowCount(); }
};

TEST_F(EntryDialogsTest, SupplierHandlerAndNoteEnteredAroundThePickerAreSavedAndBooked) {
  inReceipt([&](TF_Cgjh& form) {
    chooseSupplier(form, u"hyjd"_s);
    EXPECT_EQ(form.partyBox->text(), u"华源机电"_s);
    addWithPicker(form, u"H"_s, u"4"_s);
    EXPECT_EQ(gridRows(form), 1);
    EXPECT_EQ(form.partyBox->text(), u"华源机电"_s) << "the picker's return keeps the supplier";
    chooseHandler(form, u"采购员乙"_s);
    EXPECT_EQ(form.comUser->currentText(), u"采购员乙"_s);
    ASSERT_TRUE(drive.focusOn(*form.tnote));
    drive.type(form, u"月底结清"_s);
    addWithPicker(form, u"G"_s, u"2"_s);
    EXPECT_EQ(form.partyBox->text(), u"华源机电"_s);
    EXPECT_EQ(form.comUser->currentText(), u"采购员乙"_s);
    EXPECT_EQ(form.tnote->text(), u"月底结清"_s);
    // The answer is queued before F5, since the question comes up while the key is being handled.
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(form.partyBox->text(), u"S"_s) << "the save starts the next receipt";
  });
  // Joining the columns checks all three at once; a null in one would make the whole string null.
  EXPECT_EQ(value(u"select ghs_sn || '|' || u_sn || '|' || j_note from jxc_jhd"_s), u"100002|100002|月底结清"_s);
  EXPECT_EQ(tableText(u"select k_ghskh, k_djlx, gl_djh from jxc_ysyfk order by id"_s), u"100002:CJ:CJ25030410001"_s);
  // The supplier that was not chosen must owe nothing; ifnull lets an unset balance count as 0.
  EXPECT_EQ(tableText(u"select ifnull(ghs_lwje, 0) from jxc_ghsxx where ghs_sn = '100001' order by id"_s), u"0"_s);
}

TEST_F(EntryDialogsTest, ABackDatedReceiptKeepsItsDateNumberAndLinesThroughThePickerAndTheLineDialog) {
  inReceipt([&](TF_Cgjh& form) {
    form.dateCg->setDate(QDate(2025, 3, 3));
    // Read after the date is set, because the number carries it: CJ, then 250303 for 3 March 2025,
    // then 10001.
    const QString number = form.numberLabel->text();
    EXPECT_EQ(number, u"CJ25030310001"_s);
    addWithPicker(form, u"G"_s, u"3"_s);
    EXPECT_EQ(form.dateCg->date(), QDate(2025, 3, 3));
    EXPECT_EQ(form.numberLabel->text(), number);
    ASSERT_EQ(gridRows(form), 1);
    // The line dialog on the line chosen in the grid, its quantity changed.
    drive.next<TF_Cgjh_Sele>([&](TF_Cgjh_Sele& line) {
      line.tsl->setFocus();
      line.tsl->selectAll();
      drive.type(line, u"7"_s);
      drive.press(line, Qt::Key_F5);
    });
    // The row is made current first, as the edit button works on the chosen line.
    drive.moveToRow(*form.cxGrid, 0);
    form.btnModi->click();
    EXPECT_EQ(form.dateCg->date(), QDate(2025, 3, 3));
    EXPECT_EQ(form.numberLabel->text(), number);
    ASSERT_EQ(gridRows(form), 1);
    // The edit replaces the quantity: 3 becomes 7, not 10, and the row count stays 1.
    EXPECT_DOUBLE_EQ(form.cxGrid->sum(u"jh_sl"_s), 7);
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
  });
  EXPECT_EQ(value(u"select j_sn || '|' || j_jhrq from jxc_jhd"_s), u"CJ25030310001|2025-03-03"_s);
  EXPECT_EQ(tableText(u"select g_sn, jh_sl from jxc_jhsp order by id"_s, {}, u"x"_s), u"Gx7"_s);
}

TEST_F(EntryDialogsTest, TheStaffPickerChoosesItsPersonOrNobodyOutsideTheKindsList) {
  inReceipt([&](TF_Cgjh& form) {
    chooseHandler(form, u"采购员乙"_s);
    EXPECT_EQ(form.comUser->currentText(), u"采购员乙"_s);
    chooseHandler(form, u"营业员丙"_s);  // a salesman, not listed for purchases
    // An index of -1 means nobody is selected, so the earlier choice of 采购员乙 is dropped as well.
    EXPECT_EQ(form.comUser->currentIndex(), -1);
    addWithPicker(form, u"G"_s, u"1"_s);
    EXPECT_EQ(form.comUser->currentIndex(), -1);
    prompts.expectMessage(u"请选择经办人！"_s);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
  });
  // The refused save must leave no receipt header behind.
  EXPECT_EQ(count(u"jxc_jhd"_s), 0);
}

}  // namespace
