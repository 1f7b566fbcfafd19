// The fixed-asset register as an operator drives it: an asset registered, increased by a
// movement that copies its data, decreased, listed by kind and keyword with the value that
// remains, modified, deleted and printed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "finance/gdzc.h"
#include "finance/gdzcentry.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "tests/finance/expenseshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the register through its own dialog, buttons and keys, then compares the grid with the rows
// stored in jxc_gdzc. An asset has no record of its own here: it is the set of movements sharing
// one number, with increases as positive amounts and decreases as negative ones, so the sum over a
// number is the value that remains. The later checks of the first test build on the movements
// entered before them, so the order of its steps matters.
class FixedAssetsTest : public ExpenseTest {
 protected:
  void openRegister(const std::function<void(TF_Gdzc&)>& body) { drive.command<TF_Gdzc>(u"gdzc"_s, body); }
  // "增加" with the dialog answered by the body.
  void addMovement(TF_Gdzc& r, const std::function<void(TF_Gdzc_Zj&)>& body) {
    // The dialog must be expected before the click, because the click is what opens it.
    runner.expect<TF_Gdzc_Zj>(body);
    r.btn_Add->click();
  }
  // The number typed into the focused number field and left with Enter.
  static void typeNumber(TF_Gdzc_Zj& d, const QString& number) {
    ASSERT_TRUE(FormDriver::focusOn(*d.tbh));
    d.tbh->selectAll();
    FormDriver::type(d, number);
    FormDriver::press(d, Qt::Key_Return);
  }
  // The whole table in order of entry, fields parted by a blank and rows by a semicolon, so one
  // comparison also catches a row too many.
  static QString movements() {
    return tableText(u"select zc_bh, zc_mc, zc_rq, zc_je, zc_lx, u_name, zc_note, a_name from jxc_gdzc order by id"_s,
                     {}, u" "_s, u";"_s);
  }
};

TEST_F(FixedAssetsTest, AnAssetIsRegisteredIncreasedDecreasedAndListedWithTheValueThatRemains) {
  openRegister([&](TF_Gdzc& r) {
    EXPECT_EQ(r.windowTitle(), u"固定资产台帐"_s);
    EXPECT_EQ(r.cxGrid->recordCount(), 0);
    EXPECT_EQ(r.comLx->currentText(), u"全部"_s);

    addMovement(r, [&](TF_Gdzc_Zj& d) {
      // A new movement starts in the number field, with a date and a person already filled in.
      EXPECT_EQ(FormDriver::focused(d), d.tbh);
      EXPECT_EQ(d.tdate->date(), QDate(2025, 3, 4));
      EXPECT_EQ(d.comUser->currentText(), u"默认员工"_s);
      struct Step {
        std::function<void()> change;
        QString refusal;
      };
      // The steps build on each other: each repairs what the one before was refused for and leaves
      // the next fault in place. This fixes the order of the checks as amount, number, name,
      // person. The last step also clears the person, since the dialog starts with one chosen.
      const QList<Step> refusals{
          {[] {}, u"金额不能为0！"_s},
          {[&] { d.tje->setValue(5000); }, u"资产编号不能为空！"_s},
          {[&] { d.tbh->setText(u" A001 "_s); }, u"资产名称不能为空！"_s},
          {[&] {
             d.tmc->setText(u"电脑"_s);
             d.comUser->setCurrentIndex(-1);
           },
           u"请选择经办人！"_s},
      };
      for (const Step& s : refusals) {
        s.change();
        prompts.expectMessage(s.refusal);
        QTest::keyClick(&d, Qt::Key_F5);
        EXPECT_TRUE(d.isVisible()) << s.refusal.toStdString();
      }
      d.comUser->setCurrentIndex(d.comUser->findText(u"张三"_s));
      d.tdate->setDate(QDate(2025, 1, 10));
      d.tlx->setText(u"办公设备"_s);
      d.tnote->setText(u"主机,显示器"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible());
    });
    // The number is stored without the blanks typed around it, and the comma in the remark becomes
    // a full-width one.
    EXPECT_EQ(movements(), u"A001 电脑 2025-01-10 5000 办公设备 张三 主机，显示器 admin"_s);

    // A further movement of the asset: its number copies the first movement, amount 0.
    addMovement(r, [&](TF_Gdzc_Zj& d) {
      typeNumber(d, u"A001"_s);
      EXPECT_EQ(d.tmc->text(), u"电脑"_s);
      EXPECT_EQ(d.tlx->text(), u"办公设备"_s);
      EXPECT_EQ(d.comUser->currentText(), u"张三"_s);
      // The amount is not copied, so confirming without typing one is refused and the first
      // movement's 5000 cannot be booked twice.
      EXPECT_EQ(d.tje->value(), 0);
      prompts.expectMessage(u"金额不能为0！"_s);
      QTest::keyClick(&d, Qt::Key_F5);
      d.tje->setValue(1000);
      d.tdate->setDate(QDate(2025, 2, 1));
      // Passing over the number again keeps what was typed.
      ASSERT_TRUE(FormDriver::focusOn(*d.tbh));
      FormDriver::press(d, Qt::Key_Return);
      EXPECT_EQ(d.tje->value(), 1000);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    addMovement(r, [&](TF_Gdzc_Zj& d) {
      typeNumber(d, u"A001"_s);
      // A decrease goes through the same dialog as an increase, told apart by the sign alone.
      d.tje->setValue(-1500);
      d.tdate->setDate(QDate(2025, 3, 1));
      d.tnote->setText(u"报废显示器"_s);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    addMovement(r, [&](TF_Gdzc_Zj& d) {
      // Numbers are matched by exact letter case: a001 finds no movement of A001 and copies
      // nothing. The number is then replaced by P-01, the only one stored from this dialog.
      typeNumber(d, u"a001"_s);
      EXPECT_TRUE(d.tmc->text().isEmpty()) << "another number, letter case and all";
      d.tmc->setText(u"打印机"_s);
      d.tbh->setText(u"P-01"_s);
      d.tje->setValue(800);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    // The list opened on the register's first movement stays on its period; search again from it.
    r.period.from->setDate(QDate(2025, 1, 1));
    r.btnSearch->click();
    EXPECT_EQ(r.cxGrid->recordCount(), 4);
    // 5000 + 1000 - 1500 for A001 plus 800 for P-01.
    EXPECT_DOUBLE_EQ(r.cxGrid->sum(u"zc_je"_s), 5300);

    // The kind is the index in the box: 0 lists all movements, 1 the increases, 2 the decreases.
    // The numbers are expected in list order.
    struct Case {
      int kind;
      QString keyword;
      QStringList numbers;
      double sum;
    };
    // The increases add up to 5000 + 1000 + 800 = 6800, and 电脑 to 5000 + 1000 - 1500 = 4500. The
    // remark typed as "主机," still finds the stored full-width comma. It matches two movements
    // because the second copied the remark of the first, while the decrease was given another.
    const QList<Case> cases{
        {1, {}, {u"A001"_s, u"A001"_s, u"P-01"_s}, 6800},
        {2, {}, {u"A001"_s}, -1500},
        {0, u"电脑"_s, {u"A001"_s, u"A001"_s, u"A001"_s}, 4500},  // what remains of the asset
        {0, u"P-0"_s, {u"P-01"_s}, 800},                          // a number as typed
        {0, u"主机,"_s, {u"A001"_s, u"A001"_s}, 6000},            // a remark as stored
    };
    for (const Case& c : cases) {
      r.comLx->setCurrentIndex(c.kind);
      r.tKey->setText(c.keyword);
      FormDriver::press(r, Qt::Key_F2);
      EXPECT_EQ(column(*r.cxGrid, u"zc_bh"_s), c.numbers) << c.kind << c.keyword.toStdString();
      EXPECT_DOUBLE_EQ(r.cxGrid->sum(u"zc_je"_s), c.sum) << c.kind << c.keyword.toStdString();
    }
    // The last keyword would hide the decrease, whose remark differs, so it is cleared before the
    // menu is tried. The menu items set the kind and search by themselves.
    r.tKey->clear();
    r.mnuReduced->trigger();
    EXPECT_EQ(r.comLx->currentText(), u"减少"_s);
    EXPECT_EQ(r.cxGrid->recordCount(), 1);
    r.mnuAll->trigger();
    EXPECT_EQ(r.cxGrid->recordCount(), 4);
  });
  // Opened again, the register starts on its first movement: every movement is listed.
  qui::destroyFormInstances();
  openRegister([&](TF_Gdzc& r) {
    // The period now begins at the earliest date entered, 2025-01-10, so the sum is again the full
    // 5300 without a search.
    EXPECT_EQ(r.period.from->date(), QDate(2025, 1, 10));
    EXPECT_DOUBLE_EQ(r.cxGrid->sum(u"zc_je"_s), 5300);
  });
}

TEST_F(FixedAssetsTest, AMovementIsModifiedInPlaceDeletedAloneAndPrinted) {
  // Two movements share the number A001 and carry the operator other, so a change that goes by
  // number, or one that overwrites the operator, would show.
  execSql(
      u"insert into jxc_gdzc (zc_bh, zc_mc, zc_rq, zc_je, u_name, a_name) values "
      "('A001', '电脑', '2025-03-01', 5000, '张三', 'other'), ('A001', '电脑', '2025-03-02', -100, '张三', 'other')"_s);
  openRegister([&](TF_Gdzc& r) {
    runner.expect<TF_Gdzc_Zj>([&](TF_Gdzc_Zj& d) {
      EXPECT_EQ(d.tje->value(), -100);
      EXPECT_EQ(d.comUser->currentText(), u"张三"_s);
      // Passing over the number it holds keeps the movement's own amount.
      EXPECT_EQ(FormDriver::focused(d), d.tbh);
      // Enter on the unchanged number must not copy again; that would replace the amount of -100
      // being modified.
      FormDriver::press(d, Qt::Key_Return);
      EXPECT_EQ(d.tje->value(), -100);
      d.tje->setValue(-250);
      d.tmc->setText(u"台式电脑"_s);
      QTest::keyClick(&d, Qt::Key_F5);
    });
    // Rows count from 0, so this opens the second movement, the decrease of 100.
    FormDriver::doubleClickRow(*r.cxGrid, 1);
    EXPECT_EQ(tableText(u"select zc_mc, zc_je, a_name from jxc_gdzc order by id"_s, {}, u" "_s, u";"_s),
              u"电脑 5000 other;台式电脑 -250 other"_s)

        << "that one row, its operator kept";
    EXPECT_EQ(r.cxGrid->query()->recNo(), 1) << "the list stays on the changed row";

    QString layout;
    const QString text = printed([&] { r.btn_Prin->click(); }, &layout);
    EXPECT_EQ(layout, u"gdzc.fr3"_s);
    // The changed name belongs to the second movement and the date to the first.
    EXPECT_TRUE(text.contains(u"台式电脑"_s) && text.contains(u"2025-03-01"_s)) << text.toStdString();

    // The list is still on the second row, so the first is made current before deleting. Answering
    // no keeps both rows; after yes the other movement remains, although it has the same number.
    FormDriver::clickRow(*r.cxGrid, 0);
    prompts.answer(u"您确定要删除当前固定资产信息吗！"_s, false);
    r.btn_Dele->click();
    EXPECT_EQ(r.cxGrid->recordCount(), 2);
    prompts.answer(u"您确定要删除当前固定资产信息吗！"_s, true);
    r.btn_Dele->click();
    EXPECT_EQ(column(*r.cxGrid, u"zc_mc"_s), QStringList{u"台式电脑"_s});
  });
}

}  // namespace
