// The sales goods pickers: the sale's picker opened by F2 stages the goods chosen at the price
// of the customer's level, asks the repeat and the shortage question once per adding action
// and copies the staged rows into the sale; the return's picker writes return lines.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/ui/datagrid.h"
#include "sales/saleslinedialogs.h"
#include "sales/salespickers.h"
#include "sales/spxs.h"
#include "tests/sales/saleshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Shop fixture for the picker tests: four goods, of which G and H are in stock and K and L are
// not, so one list holds both the goods a sale can take and those that raise the shortage
// question.
class SalesPickerTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    csCs013 = u"1"_s;  // C is of level 1001
    addGoods(u"G"_s, u"690001"_s, 9);
    addGoods(u"H"_s, u"690002"_s, 3);
    addGoods(u"K"_s, u"690003"_s, 4);
    addGoods(u"L"_s, u"690004"_s, 4);
    // The level price 7 differs from the 9 given to addGoods, so a line priced 7 proves that the
    // customer's level was used. The 5 in g_xspl puts G at the top of the picker's list.
    execSql(u"update jxc_goods set g_sj1 = 7, g_xspl = 5 where g_sn = 'G'"_s);
    // The receipt costs, 5 for G and 2 for H, come back as ls_cbj on the sale lines and th_cbj on
    // the return line.
    receive(u"G"_s, 10, 5);
    receive(u"H"_s, 10, 2);
  }
  // Gives the sale lines in the order they were added, fields joined by colons: goods, quantity,
  // price, cost and issued quantity. "G:1:7:5:1" is one G at 7, cost 5, already issued.
  static QString lines() {
    return tableText(u"select g_sn, ls_sl, ls_dj, ls_cbj, ls_cksl from jxc_lsxssp order by id"_s);
  }
};

TEST_F(SalesPickerTest, TheSalesPickerStagesAtTheLevelPriceAndAsksOncePerAction) {
  csKc = u"1"_s;  // goods without stock are listed and asked about
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    // The customer is set before the scan because the line takes its price from that customer's
    // level.
    form.setParty(kCustomerC, u"C"_s);
    ASSERT_TRUE(drive.focusOn(*form.tSptm));
    drive.type(form, u"690001"_s);
    drive.press(form, Qt::Key_Return);
    EXPECT_EQ(lines(), u"G:1:7:5:1"_s) << "the scan is priced by C's level";

    // The handler is registered before F2 is pressed, as it runs when the picker opens; verifyDone
    // after the key press checks that it did run.
    runner.expect<TF_Spxs_Add>([&](TF_Spxs_Add& picker) {
      EXPECT_EQ(picker.windowTitle(), u"增加商品(商品销售)"_s);
      EXPECT_TRUE(picker.chkCk->isVisibleTo(&picker)) << "offered while negative stock is allowed";
      picker.chkCk->click();  // every goods, those without a stock row in W1 too
      EXPECT_EQ(picker.cxGrid1->model()->rowCount(), 4);
      EXPECT_EQ(picker.cxGrid1->query()->value(0, u"g_sn"_s).toString(), u"G"_s) << "the best seller first";
      ASSERT_TRUE(drive.focusOn(*picker.tsl));
      picker.tsl->selectAll();
      drive.type(picker, u"2"_s);
      ASSERT_TRUE(drive.focusOn(*picker.cxGrid1));
      drive.press(picker, Qt::Key_A, Qt::ControlModifier);
      // Strict prompts pin the number of questions. G is already on the sale, so the repeat
      // question comes once and Yes keeps it; K and L are both short, yet a single No has to cover
      // them. G and H remain, staged at quantity 2.
      prompts.strict()
          .answer(u"该商品已添加，需要重复添加吗？"_s, true)
          .answer(u"库存数量小于销售数量，销售后将产生负库存，继续销售吗?"_s, false);
      picker.btnSele->click();
      prompts.verifyDone();
      prompts.strict(false);
      EXPECT_EQ(picker.cxGrid3->model()->rowCount(), 2) << "K and L are skipped by one answer";
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
    // The repeated G stands as a line of its own beside the scanned one and is not merged into it.
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 3);
    // The scanned G is 1 x 7, the picked G 2 x 7 and H 2 x 3, 27 in all.
    EXPECT_DOUBLE_EQ(form.tyfje->value(), 7 + 14 + 6);
    // The answer is queued before Escape raises the question. After No the form leaves none of its
    // lines in the table, which the count below confirms.
    prompts.answer(u"当前单据还未保存"_s, false);
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(count(u"jxc_lsxssp"_s), 0);
}

TEST_F(SalesPickerTest, ConfirmedLinesFollowSeparateGoodsIssue) {
  // With this switch on, a sale line starts with issued quantity 0, where the scan in the test
  // above gave 1.
  csSpck = u"1"_s;
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    runner.expect<TF_Spxs_Add>([&](TF_Spxs_Add& picker) {
      EXPECT_FALSE(picker.chkCk->isVisibleTo(&picker));
      EXPECT_EQ(picker.cxGrid1->model()->rowCount(), 2) << "only goods in stock in W1";
      ASSERT_TRUE(drive.focusOn(*picker.tkey));
      drive.type(picker, u"690002"_s);
      // The key text must have narrowed the list to H alone, since the double click below
      // addresses row 0.
      ASSERT_EQ(picker.cxGrid1->model()->rowCount(), 1);
      drive.doubleClickRow(*picker.cxGrid1, 0);
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
    EXPECT_EQ(lines(), u"H:1:3:2:0"_s) << "the default customer's retail level; issued later";
    prompts.answer(u"当前单据还未保存"_s, false);
    drive.press(form, Qt::Key_Escape);
  });
}

TEST_F(SalesPickerTest, TheReturnPickerWritesReturnLinesOfThePendingReturn) {
  execSql(
      u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_status) values ('XT2503040001', :c, '100001', "
      "'2025-03-04', 0)"_s,
      {{u"c"_s, kCustomerC}});
  // The picker is opened here without its return form, so the test itself fills the shared target
  // with the return's number, warehouse and customer.
  docs::currentPickTarget() = {nullptr, u"XT2503040001"_s, u"100001"_s, kCustomerC};
  drive.form<TF_Xsth_Add>([&](TF_Xsth_Add& picker) {
    EXPECT_EQ(picker.windowTitle(), u"增加商品(销售退货)"_s);
    EXPECT_FALSE(picker.tsl->isVisibleTo(&picker));
    drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"G"_s));
    QTest::keyClick(&picker, Qt::Key_F5);
  });
  // The target outlives the picker, so it is cleared to keep this return from reaching a later
  // test.
  docs::currentPickTarget() = {};
  // One G at C's level price 7 gives amount 7, with the receipt cost 5.
  EXPECT_EQ(tableText(u"select g_sn, th_sl, th_dj, th_zje, th_cbj from jxc_xsthsp where gl_djh = 'XT2503040001'"_s, {},
                      u" "_s),
            u"G 1 7 7 5"_s);
}

// "显示当前仓库的商品" starts ticked and keeps what the operator chose at the next opening; the
// customer's box starts cleared every time. The lists count their goods.
TEST_F(SalesPickerTest, TheSalesPickerKeepsTheWarehouseChoiceBetweenOpenings) {
  csKc = u"1"_s;
  struct Opening {
    bool warehouseTicked;
    int listed;
  };
  // The order matters: the first opening unticks the warehouse box, and the second must find it
  // so. The list goes from G and H to all four goods.
  for (const Opening& o : {Opening{true, 2}, Opening{false, 4}}) {
    SCOPED_TRACE(o.warehouseTicked);
    drive.form<TF_Spxs>([&](TF_Spxs& form) {
      runner.expect<TF_Spxs_Add>([&](TF_Spxs_Add& picker) {
        EXPECT_EQ(picker.chkCk->isChecked(), o.warehouseTicked);
        EXPECT_FALSE(picker.chkGhs->isChecked());
        EXPECT_EQ(picker.cxGrid1->model()->rowCount(), o.listed);
        EXPECT_EQ(picker.cxGrid1->countText(), u"商品数："_s + QString::number(o.listed));
        if (o.warehouseTicked) {
          picker.chkCk->click();
          EXPECT_EQ(picker.cxGrid1->model()->rowCount(), 4) << "K and L have no stock row in W1";
          // Ticked here so that the cleared box at the second opening shows a reset and not merely
          // an untouched default.
          picker.chkGhs->click();
        }
        // The picker is left by Escape, so the warehouse choice must be kept even when no goods
        // are confirmed.
        drive.press(picker, Qt::Key_Escape);
      });
      drive.press(form, Qt::Key_F2);
      runner.verifyDone();
      drive.press(form, Qt::Key_Escape);
    });
  }
}

// The return picker's staged goods are changed through its menu as the sale picker's are: one
// changed in its line dialog, one deleted, then all after the question.
TEST_F(SalesPickerTest, TheReturnPickersStagedListHasItsMenu) {
  csTmzdsc = u"1"_s;  // a double click stages at once
  csXt = u"0"_s;      // every goods is listed
  // No return row is inserted for this number: the test works on the staged goods and leaves by
  // Escape without confirming them.
  docs::currentPickTarget() = {nullptr, u"XT2503040001"_s, u"100001"_s, kCustomerC};
  drive.form<TF_Xsth_Add>([&](TF_Xsth_Add& picker) {
    EXPECT_EQ(picker.cxGrid1->countText(), u"商品数：4"_s);
    for (const char* goods : {"G", "H", "K"})
      drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, QString::fromLatin1(goods)));
    ASSERT_EQ(picker.cxGrid3->model()->rowCount(), 3);
    // Looks an action up by object name and checks that it is also in the grid's action list,
    // because under ActionsContextMenu Qt builds the menu from that list. EXPECT is used since
    // ASSERT cannot stand in a lambda that returns a value.
    const auto item = [&](const char* name) {
      QAction* action = picker.cxGrid3->findChild<QAction*>(QString::fromLatin1(name));
      EXPECT_TRUE(action && picker.cxGrid3->actions().contains(action)) << name;
      return action;
    };
    EXPECT_EQ(picker.cxGrid3->contextMenuPolicy(), Qt::ActionsContextMenu);
    // The lookup may return null, so this stops the lambda before an action is dereferenced below.
    ASSERT_TRUE(item("mnuModify") && item("mnuDelete") && item("mnuDeleteAll"));
    EXPECT_EQ(item("mnuModify")->text(), u"修改(&X)"_s);

    // The row is selected first because the menu actions work on the selected goods; H goes from
    // quantity 1 to 2 and G stays untouched.
    drive.clickRow(*picker.cxGrid3, drive.rowOf(*picker.cxGrid3, u"g_sn"_s, u"H"_s));
    runner.expect<TF_Xsth_Sele>([&](TF_Xsth_Sele& d) {
      d.tsl->setValue(2);
      drive.press(d, Qt::Key_F5);
    });
    item("mnuModify")->trigger();
    runner.verifyDone();
    EXPECT_EQ(value(u"select ts_sl from jxc_tempspxf where g_sn = 'H'"_s), u"2"_s);

    drive.clickRow(*picker.cxGrid3, drive.rowOf(*picker.cxGrid3, u"g_sn"_s, u"G"_s));
    prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
    item("mnuDelete")->trigger();
    EXPECT_EQ(tableText(u"select g_sn from jxc_tempspxf order by g_sn"_s), u"H,K"_s);
    // The same question is answered No and then Yes, so both outcomes are seen on the two goods
    // left, H and K.
    prompts.answer(u"您确定要删除当前全部商品吗！"_s, false);
    item("mnuDeleteAll")->trigger();
    EXPECT_EQ(picker.cxGrid3->model()->rowCount(), 2) << "No keeps them";
    prompts.answer(u"您确定要删除当前全部商品吗！"_s, true);
    item("mnuDeleteAll")->trigger();
    prompts.verifyDone();
    EXPECT_EQ(picker.cxGrid3->model()->rowCount(), 0);
    drive.press(picker, Qt::Key_Escape);
  });
  docs::currentPickTarget() = {};
}

}  // namespace
