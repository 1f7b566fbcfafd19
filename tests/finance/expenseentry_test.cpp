// The expense and income dialogs: what they start with, what they refuse and in which order,
// the department added from the dialog, modification and deletion of pending records, and the
// vouchers and lists printed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "basicdata/staff/dept.h"
#include "core/sysparams.h"
#include "finance/fyjsr.h"
#include "finance/fyjsrentry.h"
#include "platform/ui/datagrid.h"
#include "tests/finance/expenseshop.h"

using namespace Qt::StringLiterals;

namespace {

// The helpers read a dialog's boxes and labels as an operator would see them, and reach the
// department list by keyboard.
class ExpenseEntryTest : public ExpenseTest {
 protected:
  // The items are returned in display order, so comparing the list also checks where the special
  // entries stand, such as 不记入账户 at the end.
  static QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  }
  static bool hasLabel(const QWidget& dialog, const QString& text) {
    for (const QLabel* label : dialog.findChildren<QLabel*>())
      if (label->text() == text) return true;
    return false;
  }
  // The department box moved to its last item, "添加新部门...", with the keys.
  static void chooseNewDepartment(ExpenseEntryDialog& d) {
    // The key below only counts as the operator's choice when the box has the focus. A failed
    // ASSERT leaves this helper, not the calling test.
    ASSERT_TRUE(FormDriver::focusOn(*d.comDept));
    // Reaching the last item opens the department list at once, so the test must have registered
    // its expectation for TF_Dept before calling.
    QTest::keyClick(d.comDept, Qt::Key_End);
  }
};

// Several fields are put wrong and then right one at a time, so that the messages come in the
// order amount, type, handler, department.
TEST_F(ExpenseEntryTest, ExpenseStartsAfreshRefusesInOrderAndTakesADepartmentAddedFromTheDialog) {
  openExpenses([&](TF_Fyjsr& w) {
    addExpense(w, [&](ExpenseEntryDialog& d) {
      EXPECT_EQ(d.windowTitle(), u"费用信息"_s);
      for (const QString& label : {u"费用名称："_s, u"费用金额："_s, u"付款账户："_s})
        EXPECT_TRUE(hasLabel(d, label)) << label.toStdString();
      EXPECT_EQ(items(d.comFylx), (QStringList{u"费用"_s, u"运费"_s, u"包装费"_s})) << "expense types only";
      EXPECT_EQ(items(d.comYhzh), (QStringList{u"现金"_s, u"工行帐号"_s, u"建行帐号"_s, u"不记入账户"_s}));
      EXPECT_EQ(d.comYhzh->currentText(), u"现金"_s);
      EXPECT_EQ(items(d.comDept), (QStringList{u"默认部门"_s, u"门店"_s, u"添加新部门..."_s}));
      EXPECT_EQ(d.comDept->currentText(), u"默认部门"_s);
      EXPECT_EQ(d.comUser->currentText(), u"默认员工"_s);
      EXPECT_EQ(d.tdate->date(), QDate(2025, 3, 4));
      EXPECT_EQ(d.tje->value(), 0);
      EXPECT_TRUE(d.btnPrint->isVisible());

      prompts.expectMessage(u"金额必须填写！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      d.tje->setValue(25);
      // The amount is valid by now, so the missing type is the first thing left to refuse.
      d.comFylx->setCurrentIndex(-1);
      prompts.expectMessage(u"请选择费用类型！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      d.comFylx->setCurrentIndex(1);
      d.comUser->setCurrentIndex(-1);
      prompts.expectMessage(u"请选择经办人！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      d.comUser->setCurrentIndex(d.comUser->findText(u"张三"_s));

      // The department list closed unconfirmed leaves the box empty.
      runner.expect<TF_Dept>([](TF_Dept&) { EXPECT_EQ(callerForm, u"fyjsr_add"_s); });
      // The expected list does nothing but check callerForm, so it closes without a confirmed row
      // and the box falls back to index -1 instead of keeping the "add" entry.
      chooseNewDepartment(d);
      EXPECT_EQ(d.comDept->currentIndex(), -1);
      prompts.expectMessage(u"请选择部门！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_TRUE(d.isVisible());
      // Settles the refusals so far, so that a prompt left over cannot be taken for one of the
      // second half.
      prompts.verifyDone();

      // A department added in the list and confirmed there is chosen.
      runner.expect<TF_Dept>([&](TF_Dept& list) {
        // The name dialog opens from inside the list's add button, so its expectation is
        // registered while the list is already running and before that click.
        runner.expect<TF_Dept_Sele>([](TF_Dept_Sele& name) {
          name.control<QLineEdit>(u"tname"_s)->setText(u"仓库部"_s);
          QTest::keyClick(&name, Qt::Key_F5);
        });
        list.control<QPushButton>(u"btnAdd"_s)->click();
        // The new row has to be selected before the confirmation, which hands the chosen row back
        // to the entry dialog.
        FormDriver::clickRow(*list.grid(), FormDriver::rowOf(*list.grid(), u"de_name"_s, u"仓库部"_s));
        list.btnQdClick();
      });
      chooseNewDepartment(d);
      EXPECT_EQ(d.comDept->currentText(), u"仓库部"_s);
      // callerForm is set while the list is open and must be empty afterwards, whereas openMode
      // has to outlive the nested window because the save still depends on it.
      EXPECT_TRUE(callerForm.isEmpty());
      EXPECT_EQ(openMode, u"fy_add"_s) << "the window's mode survives the department list";

      // The remark takes no reserved punctuation typed; what it holds is shaped when stored.
      ASSERT_TRUE(FormDriver::focusOn(*d.tnote));
      // The keystrokes pass through the field's filter, which drops the "!" and keeps the rest.
      FormDriver::type(d, u"三月!房租"_s);
      EXPECT_EQ(d.tnote->text(), u"三月房租"_s);
      // setText goes round the key filter, so the ASCII brackets do reach the save, where they
      // become full width and the outer blanks are cut.
      d.tnote->setText(u" 房租(三月) "_s);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible());
      // On a save the mode is replaced by the document number, and openParam tells the window that
      // the dialog succeeded.
      EXPECT_EQ(openMode, u"FY25030410001"_s);
      EXPECT_EQ(openParam, u"ok"_s);
    });
    EXPECT_TRUE(openMode.isEmpty() && openParam.isEmpty()) << "the window clears the hand-over";
    // The entered 25 is stored as -25 with flag 1 and 费用. The department is 100003, the number
    // after 门店's 100002, and 100002 in u_sn is 张三.
    EXPECT_EQ(record(u"FY25030410001"_s,
                     u"fy_rq, fy_lx, fy_je, fy_flag, fy_sc, u_sn, de_sn, fy_kmmc, fy_chk, fy_note, a_name"_s),
              u"2025-03-04|运费|-25|1|费用|100002|100003|现金|0|房租（三月）|admin"_s);
  });
}

// Covers the three ways a pending record can be changed or lost: modified, deleted after a Yes,
// and audited by somebody else between being listed and being acted on.
TEST_F(ExpenseEntryTest, PendingRecordsAreModifiedUnderTheirNumberAndDeletedWhileStillPending) {
  openExpenses([&](TF_Fyjsr& w) {
    const QString fee = enterExpense(w, {u"运费"_s, u"现金"_s, 25, QDate(2025, 3, 2), u"门店"_s, u"快递"_s});
    const QString gain = enterIncome(w, {u"收入"_s, u"工行帐号"_s, 8, QDate(2025, 3, 3)});

    // Registered ahead of the double click further down that opens it. The stored amount is -25,
    // so the dialog has to turn the sign for display and back again on saving 30.
    runner.expect<TF_Fyjsr_Add>([](TF_Fyjsr_Add& d) {
      EXPECT_EQ(d.tje->value(), 25) << "an expense shows its amount as entered";
      EXPECT_EQ(d.comFylx->currentText(), u"运费"_s);
      EXPECT_EQ(d.comDept->currentText(), u"门店"_s);
      EXPECT_EQ(d.tnote->text(), u"快递"_s);
      d.tdate->setDate(QDate(2025, 2, 27));
      d.comYhzh->setCurrentIndex(d.comYhzh->findText(u"不记入账户"_s));
      d.tje->setValue(30);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible());
    });
    // The record is about to move to 2025-02-27. Without the earlier start date it would drop out
    // of the list and could not be chosen for deletion below.
    w.period1.from->setDate(QDate(2025, 2, 1));
    w.btnSearch1->click();
    FormDriver::doubleClickRow(*w.cxGrid1, FormDriver::rowOf(*w.cxGrid1, u"gl_djh"_s, fee));
    EXPECT_EQ(record(fee, u"fy_rq, fy_je, fy_kmmc, fy_chk"_s, u" "_s), u"2025-02-27 -30 不记入账户 0"_s)

        << "its number stays when its date changes";

    // Answering No must leave the row in place; the same record is then chosen again and deleted
    // with Yes.
    choosePending(w, fee);
    prompts.answer(u"您确定要删除该信息吗！"_s, false);
    w.btn_Dele->click();
    EXPECT_EQ(record(fee, u"count(*)"_s), u"1"_s);
    choosePending(w, fee);
    prompts.answer(u"您确定要删除该信息吗！"_s, true);
    w.btn_Dele->click();
    EXPECT_EQ(record(fee, u"count(*)"_s), u"0"_s);
    EXPECT_EQ(column(*w.cxGrid1, u"gl_djh"_s), QStringList{gain});

    // Audited meanwhile at another workstation: neither modified nor deleted.
    const QString late = enterExpense(w, {u"费用"_s, u"现金"_s, 4, QDate(2025, 3, 4)});
    choosePending(w, late);
    // The update goes straight to the table, so the grid still shows the record as pending and the
    // refusal has to come from a fresh look at the database.
    execSql(u"update jxc_yyfy set fy_chk = '1' where gl_djh = :n"_s, {{u"n"_s, late}});
    // The two prompts come in this order: the question is answered first, and the check for an
    // audit follows the Yes.
    prompts.answer(u"您确定要删除该信息吗！"_s, true).expectMessage(u"该信息已审核，不能删除！"_s);
    w.btn_Dele->click();
    EXPECT_EQ(record(late, u"count(*)"_s), u"1"_s);
    runner.expect<TF_Fyjsr_Add1>([&](TF_Fyjsr_Add1& d) {
      EXPECT_EQ(d.windowTitle(), u"收入信息"_s);
      EXPECT_EQ(d.comFylx->currentText(), u"收入"_s);
      EXPECT_EQ(d.tje->value(), 8);
      // The audit happens while the dialog is already open, so the check has to be made at the
      // save, not when the record is loaded. The refused dialog stays open.
      execSql(u"update jxc_yyfy set fy_chk = '1' where gl_djh = :n"_s, {{u"n"_s, gain}});
      prompts.expectMessage(u"该信息已审核，不能修改！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_TRUE(d.isVisible());
    });
    choosePending(w, gain);
    w.btn_Modi->click();
    // The date is still the one entered, so the refused save wrote nothing.
    EXPECT_EQ(record(gain, u"fy_rq"_s), u"2025-03-03"_s);
  });
}

// F4 and the print button both save first and print from the saved record, which is why the
// voucher can carry its number.
TEST_F(ExpenseEntryTest, SaveAndPrintPrintsTheSavedRecordsVoucherAndListsPrintWhatTheyShow) {
  openExpenses([&](TF_Fyjsr& w) {
    QString layout;
    // A refused save prints nothing, stores nothing and keeps what was typed.
    const QString none = printed([&] {
      addExpense(w, [&](ExpenseEntryDialog& d) {
        d.tnote->setText(u"待填"_s);
        prompts.expectMessage(u"金额必须填写！"_s);
        // F4 goes through the same checks as F5, so a missing amount stops it before anything is
        // stored or printed.
        QTest::keyClick(&d, Qt::Key_F4);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.tnote->text(), u"待填"_s);
      });
    });
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(value(u"select count(*) from jxc_yyfy"_s), u"0"_s);

    QString text = printed(
        [&] {
          addExpense(w, [&](ExpenseEntryDialog& d) {
            fill(d, {u"包装费"_s, u"现金"_s, 100, QDate(2025, 3, 3)});
            // The button does what F4 does; the dialog closes because the save went through.
            d.btnPrint->click();
            EXPECT_FALSE(d.isVisible());
          });
        },
        &layout);
    EXPECT_EQ(layout, u"fyd.fr3"_s);
    for (const QString& part : {u"小店付款单"_s, u"壹佰元整"_s, u"包装费"_s, u"FY25030310001"_s})
      EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    // openPage has to be empty again once the voucher is printed, or it would carry over to a
    // later window.
    EXPECT_TRUE(openPage.isEmpty());

    // An income prints as 收款单 where the expense above printed as 付款单. The 12.5 is spelled out as
    // 壹拾贰元伍角.
    const QString gain = enterIncome(w, {u"收入"_s, u"工行帐号"_s, 12.5, QDate(2025, 3, 4)});
    choosePending(w, gain);
    text = printed([&] { w.btn_ChaKan->click(); });
    EXPECT_TRUE(text.contains(u"小店收款单"_s) && text.contains(u"壹拾贰元伍角"_s)) << text.toStdString();

    // One button prints whichever list is in view: fyjsrdsh.fr3 for the pending page, fyjsrmxb.fr3
    // for the detail and fyjsrhzb.fr3 for the summary.
    text = printed([&] { w.btn_Prin->click(); }, &layout);
    EXPECT_EQ(layout, u"fyjsrdsh.fr3"_s);
    EXPECT_TRUE(text.contains(u"2025-03-01"_s) && text.contains(gain)) << text.toStdString();
    // The detail and the summary show audited records, so both entries are audited before those
    // lists are printed.
    prompts.answer(u"您的操作将审核当前列表中所有未审核的单据"_s, true);
    w.btn_CheckAll->click();
    w.cxPage->setCurrentIndex(1);
    text = printed([&] { w.btn_Prin->click(); }, &layout);
    EXPECT_EQ(layout, u"fyjsrmxb.fr3"_s);
    EXPECT_TRUE(text.contains(u"FY25030310001"_s)) << text.toStdString();
    w.rbHz->click();
    text = printed([&] { w.btn_Prin->click(); }, &layout);
    EXPECT_EQ(layout, u"fyjsrhzb.fr3"_s);
    EXPECT_TRUE(text.contains(u"包装费支出"_s)) << text.toStdString();

    // Printing before saving is not allowed: no print button, and F4 does nothing.
    csBcqdy = u"1"_s;
    addExpense(w, [&](ExpenseEntryDialog& d) {
      EXPECT_FALSE(d.btnPrint->isVisible());
      // The amount is filled in so that an F4 which still saved would succeed and raise the count
      // below above the two records already stored.
      d.tje->setValue(5);
      QTest::keyClick(&d, Qt::Key_F4);
      EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(value(u"select count(*) from jxc_yyfy"_s), u"2"_s);
  });
}

}  // namespace
