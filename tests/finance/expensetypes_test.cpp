// The type list of expenses and income, opened from the entry dialogs: each dialog's own
// direction, names unique whatever their direction and as stored, renames that leave the
// records alone, and the refusals of a delete.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "finance/fyjsr.h"
#include "finance/fyjsrentry.h"
#include "finance/fylx.h"
#include "platform/ui/datagrid.h"
#include "tests/finance/expenseshop.h"

using namespace Qt::StringLiterals;

namespace {

// The list runs inside the click that opens it, so both helpers are called from the body answering
// it and act on the list as it stands then.
class ExpenseTypesTest : public ExpenseTest {
 protected:
  // The type dialog in the list, opened by the button, answered by the body.
  void editType(TF_Fylx& list, const char* button, const QString& name, const QString& note = {}) {
    // Queued before the click: the dialog is answered while the click is still running, and
    // callers read the grid as soon as this returns.
    runner.expect<TF_Fylx_Sele>([&](TF_Fylx_Sele& d) {
      d.tname->setText(name);
      d.tnote->setText(note);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    list.control<QPushButton>(QString::fromLatin1(button))->click();
  }
  static void chooseType(TF_Fylx& list, const QString& name) {
    // ASSERT_GE ends only this helper. After a missing name the caller runs on with the row chosen
    // before, so read the first failure first.
    const int row = FormDriver::rowOf(*list.grid(), u"fy_lx"_s, name);
    ASSERT_GE(row, 0) << name.toStdString();
    FormDriver::clickRow(*list.grid(), row);
  }
};

TEST_F(ExpenseTypesTest, TypesAreKeptFromTheDialogsWithTheirRefusals) {
  // Written before any rename, so that the rename of 运费 below has a record under the old name to
  // leave alone.
  insertAuditedRecord(u"CJ25030110001"_s, u"2025-03-01"_s, u"运费"_s, -12);
  openExpenses([&](TF_Fyjsr& w) {
    addExpense(w, [&](ExpenseEntryDialog& d) {
      // This body only runs at the btnFylx click further down, with the entry dialog still open
      // beneath the list.
      runner.expect<TF_Fylx>([&](TF_Fylx& list) {
        EXPECT_EQ(list.windowTitle(), u"类型"_s);
        EXPECT_EQ(callerForm, u"add"_s);
        // 收入 is absent here because it has the other direction, yet the loop below finds its name
        // taken.
        EXPECT_EQ(column(*list.grid(), u"fy_lx"_s), (QStringList{u"费用"_s, u"运费"_s, u"包装费"_s}));

        // The outer blanks go and the half-width comma becomes the full-width one, so both
        // spellings clash with this type from now on.
        editType(list, "btnAdd", u" 房租,水电 "_s, u"每月"_s);
        EXPECT_EQ(column(*list.grid(), u"fy_lx"_s).last(), u"房租，水电"_s) << "trimmed and shaped";
        // Taken, of either direction, as stored and letter case aside.
        for (const QString& taken : {u"收入"_s, u"房租,水电"_s, u"房租，水电"_s}) {
          runner.expect<TF_Fylx_Sele>([&](TF_Fylx_Sele& dialog) {
            dialog.tname->setText(taken);
            prompts.expectMessage(u"类型已经存在，不能加入！"_s);
            QTest::keyClick(&dialog, Qt::Key_F5);
            EXPECT_TRUE(dialog.isVisible()) << taken.toStdString();
            // Blanks alone count as an empty name. The dialog stays open, and no message is queued
            // for this second F5.
            dialog.tname->setText(u"   "_s);
            QTest::keyClick(&dialog, Qt::Key_F5);
            EXPECT_TRUE(dialog.isVisible()) << "an empty name does nothing";
          });
          list.control<QPushButton>(u"btnAdd"_s)->click();
        }
        prompts.verifyDone();

        // A rename leaves the records of the previous name as they are.
        chooseType(list, u"运费"_s);
        runner.expect<TF_Fylx_Sele>([](TF_Fylx_Sele& dialog) {
          EXPECT_EQ(dialog.windowTitle(), u"类型设置"_s);
          EXPECT_EQ(dialog.tname->text(), u"运费"_s);
          dialog.tname->setText(u"快递费"_s);
          QTest::keyClick(&dialog, Qt::Key_F5);
        });
        list.control<QPushButton>(u"btnModi"_s)->click();
        // Direction and note joined by a blank. The rename changed the name alone: the direction
        // is still 0, that of an expense, and the note is the one 运费 had.
        EXPECT_EQ(value(u"select fy_fx || ' ' || fy_note from jxc_fylx where fy_lx = '快递费'"_s), u"0 运费支出"_s);
        EXPECT_EQ(record(u"CJ25030110001"_s, u"fy_lx"_s), u"运费"_s);
        chooseType(list, u"快递费"_s);
        // Renaming onto another type's name meets the same refusal as adding it.
        runner.expect<TF_Fylx_Sele>([&](TF_Fylx_Sele& dialog) {
          dialog.tname->setText(u"包装费"_s);
          prompts.expectMessage(u"类型已经存在，不能加入！"_s);
          QTest::keyClick(&dialog, Qt::Key_F5);
        });
        list.control<QPushButton>(u"btnModi"_s)->click();

        struct Case {
          QString type, refusal;
        };
        // This record is what puts 包装费 in use; 费用 is refused for being built in.
        insertAuditedRecord(u"FY25030210001"_s, u"2025-03-02"_s, u"包装费"_s, -3);
        for (const Case& c : QList<Case>{{u"费用"_s, u"系统内置类型，不能删除！"_s},
                                         {u"包装费"_s, u"该项目类型已发生业务，不能删除！"_s}}) {
          chooseType(list, c.type);
          prompts.expectMessage(c.refusal);
          list.control<QPushButton>(u"btnDele"_s)->click();
        }
        // Records of the old name no longer hold the renamed type.
        chooseType(list, u"快递费"_s);
        prompts.answer(u"您确定要删除该类型信息吗！"_s, true);
        list.control<QPushButton>(u"btnDele"_s)->click();
        EXPECT_EQ(column(*list.grid(), u"fy_lx"_s), (QStringList{u"费用"_s, u"包装费"_s, u"房租，水电"_s}));
      });
      d.btnFylx->click();
      EXPECT_TRUE(callerForm.isEmpty());
      // Three types at the start, 房租，水电 added and the renamed 运费 deleted leave three again.
      EXPECT_EQ(d.comFylx->count(), 3) << "the type box refilled";
      EXPECT_EQ(d.comFylx->currentIndex(), 0);
    });

    addIncome(w, [&](ExpenseEntryDialog& d) {
      runner.expect<TF_Fylx>([&](TF_Fylx& list) {
        EXPECT_EQ(column(*list.grid(), u"fy_lx"_s), QStringList{u"收入"_s});
        // The test passes no direction. The new type takes it from the income dialog the list was
        // opened from, which the query at the end reads as 1.
        editType(list, "btnAdd", u"利息"_s);
        chooseType(list, u"收入"_s);
        prompts.expectMessage(u"系统内置类型，不能删除！"_s);
        list.control<QPushButton>(u"btnDele"_s)->click();
      });
      d.btnFylx->click();
      EXPECT_EQ(d.comFylx->itemText(1), u"利息"_s);
    });
    EXPECT_EQ(value(u"select fy_fx from jxc_fylx where fy_lx = '利息'"_s), u"1"_s);
  });
}

}  // namespace
