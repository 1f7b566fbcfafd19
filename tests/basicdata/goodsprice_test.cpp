/*
 * Drives the goods modify form, its ingredient box and the quantity dialog through real clicks and
 * keys, then reads the database to see what was stored. Goods 1 is the product, and the other
 * goods serve as its components. A test opens the form through inModi and acts inside the
 * callback; the box's picker supplies a component, and TF_Spxxgl_Sele takes its quantity. Expected
 * dialogs and messages are queued before the click that raises them. The last test leaves the
 * forms aside and calls the price formula directly.
 */
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>

#include "basicdata/goods/spxxgledit.h"
#include "basicdata/goods/spxxglpfj.h"
#include "basicdata/goods/spxxglsele.h"
#include "core/datamodule.h"
#include "core/globals.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "tests/basicdata/goodsfixture.h"

namespace {

class GoodsPriceTest : public GoodsTest {
 protected:
  void SetUp() override {
    GoodsTest::SetUp();
    addGoods(u"1"_s, u"套餐"_s);
    addGoods(u"2"_s, u"面包"_s);
    addGoods(u"3"_s, u"牛奶"_s);
    execSql(
        u"update jxc_goods set g_sj = 10, g_sj1 = 9, g_sj2 = 8, g_sj3 = 7.25, g_sj4 = 6, g_sj5 = 5 where g_sn = '1'"_s);
  }
  // Runs the action in the modify form of goods 1, made of ingredients.
  void inModi(std::function<void(TF_Spxxgl_Modi&)> action) {
    // Set on each call, so a test that had cleared the flag still opens goods 1 as a product with
    // ingredients.
    execSql(u"update jxc_goods set g_tssp = 1 where g_sn = '1'"_s);
    openMode = u"1"_s;
    runner.expect<TF_Spxxgl_Modi>(std::move(action));
    qui::runModal(*F_Spxxgl_Modi());
    // openMode is shared state, so it is emptied again before the test opens another form.
    openMode.clear();
  }
  // The goods' row clicked in the ingredient picker, then its 确定.
  void pick(IngredientBox& box, const QString& sn) {
    // A missing goods gives a negative row. The ASSERT then leaves only this helper, and the
    // calling test runs on.
    const int row = drive.rowOf(*box.picker(), u"g_sn"_s, sn);
    ASSERT_GE(row, 0) << sn.toStdString();
    drive.clickRow(*box.picker(), row);
    box.findChild<QPushButton*>(u"btnPickOk"_s)->click();
  }
  // The ingredient line of that component chosen with the keys in the box's grid.
  void chooseLine(IngredientBox& box, const QString& sn) {
    const int row = drive.rowOf(*box.grid(), u"pl_gsn"_s, sn);
    ASSERT_GE(row, 0) << sn.toStdString();
    drive.moveToRow(*box.grid(), row);
  }
};

TEST_F(GoodsPriceTest, IngredientLinesAreAddedCheckedModifiedAndCopied) {
  // Goods 9 is the source for the copy. It shares component 2 with goods 1 but with quantity 4, so
  // an overwritten line would show up as 2:4.
  execSql(u"insert into jxc_goods (g_sn, g_name, g_jy, g_tssp, gc_sn) values ('9', '成品', 0, 1, '1000')"_s);
  execSql(u"insert into jxc_plxx (g_sn, pl_gsn, pl_sl) values ('9', '2', 4)"_s);
  execSql(u"insert into jxc_plxx (g_sn, pl_gsn, pl_sl) values ('9', '3', 0.5)"_s);
  // The first message answers the quantity 0, the second the repeated adding of goods 2.
  prompts.expectMessage(u"配料数量必须大于0，重新输入！"_s).expectMessage(u"配料信息已存在，不能加入！"_s);
  inModi([&](TF_Spxxgl_Modi& f) {
    IngredientBox& box = *f.ingredientBox();
    EXPECT_TRUE(box.isVisibleTo(&f));
    runner.expect<TF_Spxxgl_Sele>([](TF_Spxxgl_Sele& d) {
      EXPECT_EQ(d.windowTitle(), u"添加配料");
      EXPECT_DOUBLE_EQ(d.control<QDoubleSpinBox>(u"tsl"_s)->value(), 1);
      // Quantity 0 is refused with the dialog still open, so the second click in the same dialog
      // stores 2.
      d.control<QDoubleSpinBox>(u"tsl"_s)->setValue(0);
      click(d, "btnOK");
      d.control<QDoubleSpinBox>(u"tsl"_s)->setValue(2);
      click(d, "btnOK");
    });
    box.addClick();
    pick(box, u"2"_s);
    runner.expect<TF_Spxxgl_Sele>([](TF_Spxxgl_Sele& d) { click(d, "btnOK"); });
    box.addClick();
    pick(box, u"2"_s);
    // Copy from product 9: only its component 3 is new, with its quantity.
    box.copyClick();
    pick(box, u"9"_s);
    EXPECT_EQ(box.grid()->recordCount(), 2);
    chooseLine(box, u"3"_s);
    // This action only reads the dialog, so the line keeps its 0.5.
    runner.expect<TF_Spxxgl_Sele>([](TF_Spxxgl_Sele& d) {
      EXPECT_EQ(d.windowTitle(), u"修改配料");
      EXPECT_DOUBLE_EQ(d.control<QDoubleSpinBox>(u"tsl"_s)->value(), 0.5);
    });
    box.modifyClick();
  });
  // Ordering by id gives the order of insertion: 2 added by hand, then 3 from the copy. Goods 2
  // still has quantity 2 after the refused second adding and the copy.
  EXPECT_EQ(tableText(u"select pl_gsn, pl_sl from jxc_plxx where g_sn = '1' order by id"_s), u"2:2,3:0.5");
}

// The row the operator chooses in the picker or the lines grid, by mouse or keys, is the one
// the box adds, modifies or deletes, whichever row was first.
TEST_F(GoodsPriceTest, TheIngredientChosenInTheGridsIsTheOneAddedModifiedOrDeleted) {
  addGoods(u"4"_s, u"鸡蛋"_s);
  addGoods(u"5"_s, u"黄油"_s);
  prompts.answer(u"您确定要删除当前选中的配料吗！"_s, true);
  inModi([&](TF_Spxxgl_Modi& f) {
    IngredientBox& box = *f.ingredientBox();
    // The row is counted from 0 in the picker, which lists 2, 3, 4, 5. The quantity dialog is
    // queued first because btnPickOk opens it.
    const auto addRow = [&](int row, bool byMouse, double qty) {
      box.addClick();
      ASSERT_EQ(box.picker()->model()->rowCount(), 4);  // 2, 3, 4, 5: not the product itself
      runner.expect<TF_Spxxgl_Sele>([qty](TF_Spxxgl_Sele& d) {
        d.control<QDoubleSpinBox>(u"tsl"_s)->setValue(qty);
        click(d, "btnOK");
      });
      if (byMouse)
        drive.clickRow(*box.picker(), row);
      else
        drive.moveToRow(*box.picker(), row);
      box.findChild<QPushButton*>(u"btnPickOk"_s)->click();
    };
    addRow(2, true, 1);   // the third goods listed: 4
    addRow(3, false, 2);  // 5
    addRow(0, false, 3);  // 2
    EXPECT_EQ(tableText(u"select pl_gsn from jxc_plxx where g_sn = '1' order by id"_s), u"4,5,2");
    runner.expect<TF_Spxxgl_Sele>([](TF_Spxxgl_Sele& d) {
      // Quantity 3 was given to goods 2 alone, so it proves that the chosen line was opened and
      // not the first one, goods 4 with 1.
      EXPECT_DOUBLE_EQ(d.control<QDoubleSpinBox>(u"tsl"_s)->value(), 3);
      d.control<QDoubleSpinBox>(u"tsl"_s)->setValue(9);
      click(d, "btnOK");
    });
    chooseLine(box, u"2"_s);
    box.findChild<QPushButton*>(u"btnPlModi"_s)->click();
    drive.clickRow(*box.grid(), drive.rowOf(*box.grid(), u"pl_gsn"_s, u"5"_s));
    box.findChild<QPushButton*>(u"btnPlDele"_s)->click();
  });
  // The lines were 4:1, 5:2, 2:3. The modification makes the last 2:9 and the deletion takes out
  // 5.
  EXPECT_EQ(tableText(u"select pl_gsn, pl_sl from jxc_plxx where g_sn = '1' order by id"_s), u"4:1,2:9");
}

TEST_F(GoodsPriceTest, TheGoodsItselfIsNoIngredientAndTheLastLineDeletedClearsTheFlag) {
  execSql(u"update jxc_goods set g_tssp = 0 where g_sn = '1'"_s);
  // Both openParam and passDjh hold goods 1, so product and component are the same and the dialog
  // must refuse them.
  openParam = u"1"_s;
  passDjh = u"1"_s;
  openMode = u"add"_s;
  prompts.expectMessage(u"该配料信息不能加入！"_s);
  runner.expect<TF_Spxxgl_Sele>([](TF_Spxxgl_Sele& d) {
    click(d, "btnOK");
    EXPECT_TRUE(d.isVisible());
  });
  qui::runModal(*F_Spxxgl_Sele());
  passDjh.clear();
  execSql(u"insert into jxc_plxx (g_sn, pl_gsn, pl_sl) values ('1', '2', 1)"_s);
  prompts.answer(u"您确定要删除当前选中的配料吗！"_s, true);
  // inModi sets g_tssp back to 1, so the 0 read at the end comes from deleting the single line and
  // saving, not from the update at the start.
  inModi([&](TF_Spxxgl_Modi& f) {
    f.ingredientBox()->deleteClick();
    click(f, "btnSave");
  });
  EXPECT_EQ(v(u"select g_tssp from jxc_goods where g_sn = '1'"_s), u"0");
}

// F5 and Esc belong to the ingredient picker while it shows: F5 picks the goods and Esc hides
// the picker; neither saves nor closes the goods form.
TEST_F(GoodsPriceTest, F5AndEscInTheIngredientPickerActOnThePickerOnly) {
  inModi([&](TF_Spxxgl_Modi& f) {
    IngredientBox& box = *f.ingredientBox();
    click(f, "btnPlAdd");
    ASSERT_TRUE(box.picker()->isVisible());
    box.picker()->setFocus();
    runner.expect<TF_Spxxgl_Sele>([](TF_Spxxgl_Sele& d) { click(d, "btnOK"); });
    // The key goes to the picker itself, as it would with the focus there. The quantity dialog
    // that follows is confirmed with its default value.
    QTest::keyClick(box.picker(), Qt::Key_F5);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(box.picker()->isVisible());
    EXPECT_EQ(box.grid()->recordCount(), 1);

    click(f, "btnPlAdd");
    QTest::keyClick(box.picker(), Qt::Key_Escape);
    EXPECT_FALSE(box.picker()->isVisible());
    EXPECT_TRUE(f.isVisible());
  });
  runner.verifyDone();
  // Goods 2 is the first row the picker lists, and F5 took it. The second opening, ended by Esc,
  // added nothing.
  EXPECT_EQ(tableText(u"select pl_gsn from jxc_plxx where g_sn = '1' order by id"_s), u"2");
}

TEST_F(GoodsPriceTest, FormulaSetsTheTargetOfTheClassAloneOrOfEveryGoods) {
  addClass(3, 2, u"1000100"_s, u"子类");
  addGoods(u"4"_s, u"子类商品"_s, {}, u"1000100"_s);
  execSql(u"update jxc_goods set g_sj = 3"_s);
  // For class 1000 this sets g_sj2 to 0.85 times g_sj. Goods 2 gets 0.85 * 3, while goods 4 in
  // class 1000100 is left alone. The comparison is exact, so the expected value is the same
  // product of doubles.
  applyPriceFormula(1, 0, 0.85, u"1000"_s);
  EXPECT_EQ(v(u"select g_sj2 from jxc_goods where g_sn = '2'"_s).toDouble(), 0.85 * 3);
  EXPECT_EQ(v(u"select ifnull(g_sj2, 0) from jxc_goods where g_sn = '4'"_s).toDouble(), 0) << "sub-classes keep theirs";
  // An empty class means every goods: g_sj becomes twice g_jj, a missing g_jj counting as 0. The
  // query counts the rows that break this.
  applyPriceFormula(6, 7, 2, QString());
  EXPECT_EQ(v(u"select count(*) from jxc_goods where g_sj <> 2 * ifnull(g_jj, 0)"_s), u"0");
}

}  // namespace
