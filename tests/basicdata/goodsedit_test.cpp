/*
 * Drives the forms that add and modify a goods through their own controls, then reads the tables
 * back, so a test follows a value from the typed field to the stored row. The forms take their
 * opening parameters from globals such as passKey, openMode and openParam, which have to be set
 * before the form opens. A form's action is queued with the runner first and the form is opened
 * modally after that; messages and answers are queued ahead of the click that raises them.
 * Amounts, numbers and dates can be checked exactly because the base fixture fixes the clock at 14
 * March 2026 and class 7 is written before each test.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "basicdata/goods/classtree.h"
#include "basicdata/goods/goodsrecord.h"
#include "basicdata/goods/picturefiles.h"
#include "basicdata/goods/spxxgl.h"
#include "basicdata/goods/spxxgledit.h"
#include "basicdata/goods/spxxglpic.h"
#include "basicdata/goods/unitslists.h"
#include "core/datamodule.h"
#include "core/globals.h"
#include "core/posting/postpurchase.h"
#include "core/sysparams.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "stock/kccx.h"
#include "tests/basicdata/goodsfixture.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/tabletext.h"

namespace {

class GoodsEditTest : public GoodsTest {
 protected:
  // The base runs first because addClass writes into the database that it prepares. Tests that
  // choose class 7 count on this row and expect numbers starting at 70000001.
  void SetUp() override {
    GoodsTest::SetUp();
    csSpbh = u"1"_s;
    csTmzdsc = u"0"_s;
    addClass(7, 1, u"1001"_s, u"文具");
    // Tells the add form who opened it. With this value the form stays open after a save and
    // proposes the next number; the purchase test replaces it with "cgjh" and sees the form close
    // instead.
    passKey = u"spxxgl"_s;
  }
  void TearDown() override {
    passKey.clear();
    GoodsTest::TearDown();
  }
  // The order matters: the form's own chooseClass takes whatever item is current in the tree, so
  // the item is made current first. Choosing also proposes a goods number, which is why tests that
  // type a number do so afterwards.
  static void chooseClass(TF_GoodsEdit& form, int key) {
    form.classTree()->setCurrentItem(goodsclass::findClassItem(form.classTree(), key));
    form.chooseClass();
  }
  // The unit is picked from the units already in the box, not typed. A text the box doesn't hold
  // gives index -1 from findText, which leaves the box without a selection.
  static void fill(TF_GoodsEdit& form, const QString& name, const QString& unit) {
    setText(form, "g_name", name);
    auto* unitBox = form.control<QComboBox>(u"ComDw"_s);
    unitBox->setCurrentIndex(unitBox->findText(unit));
  }
  // Opens the box's list and takes the item with Enter, as an operator does.
  static void chooseInList(QComboBox* box, const QString& text) {
    box->showPopup();
    QAbstractItemView* list = box->view();
    list->setCurrentIndex(box->model()->index(box->findText(text), 0));
    // Accepting the item in the popup emits the box's activated signal even when that item is
    // already the current one. Setting the index from code would emit nothing in that case, and
    // the unit test chooses the same command twice in a row.
    QTest::keyClick(list, Qt::Key_Return);
  }
  static void setNumber(TF_GoodsEdit& form, const char* name, double value) {
    form.control<QDoubleSpinBox>(QString::fromLatin1(name))->setValue(value);
  }
  // The action is handed to the runner before the form opens, because runModal holds this call
  // until the form is done. Checks on the tables belong after inAdd, checks on the controls inside
  // the action.
  void inAdd(std::function<void(TF_Spxxgl_Add&)> action) {
    runner.expect<TF_Spxxgl_Add>(std::move(action));
    qui::runModal(*F_Spxxgl_Add());
  }
  // openMode carries the number of the goods to modify. It is cleared once the form is done, so a
  // form opened later in the same test doesn't take it for its own parameter.
  void inModi(const QString& sn, std::function<void(TF_Spxxgl_Modi&)> action) {
    openMode = sn;
    runner.expect<TF_Spxxgl_Modi>(std::move(action));
    qui::runModal(*F_Spxxgl_Modi());
    openMode.clear();
  }
};

// Follows one save through the goods row, the stock row, the month's row and the ledger. Five
// pieces at 2.5 make the 12.5 expected as amount in both the month and the ledger. The proposed
// number is the class key followed by a running number, eight digits in all: 7 and 0000001.
TEST_F(GoodsEditTest, ProposedNumberAndOpeningStockWriteGoodsStockMonthAndLedgerRows) {
  inAdd([&](TF_Spxxgl_Add& f) {
    chooseClass(f, 7);
    EXPECT_EQ(f.control<QLineEdit>(u"g_sn"_s)->text(), u"70000001");
    fill(f, u"铅笔"_s, u"张"_s);
    setNumber(f, "g_jj", 2.5);
    setNumber(f, "g_kc", 5);
    click(f, "btnSave");
    EXPECT_EQ(f.control<QLineEdit>(u"g_sn"_s)->text(), u"70000002") << "the next goods of the class is proposed";
    EXPECT_EQ(f.control<QLineEdit>(u"gc_name"_s)->text(), u"文具");
  });
  openSelect(u"select * from jxc_goods where g_sn = '70000001'"_s);
  EXPECT_EQ(selectedText(u"g_name"_s), u"铅笔");
  // No short code was typed, so it comes from the name: the pinyin initials of 铅 (qian) and 笔
  // (bi).
  EXPECT_EQ(selectedText(u"g_jm"_s), u"QB");
  EXPECT_EQ(selectedText(u"gc_sn"_s), u"1001");
  EXPECT_EQ(selectedText(u"gc_cid"_s), u"7");
  // Nothing has been received yet, so the last purchase price starts as the preset price typed
  // into g_jj.
  EXPECT_EQ(selectedText(u"g_scjj"_s), u"2.5");
  EXPECT_EQ(selectedText(u"g_kc"_s), u"5");
  openSelect(u"select kc_sl, kc_zsl, kc_cbj, ck_sn from jxc_kcsp where g_sn = '70000001'"_s);
  EXPECT_EQ(selectedText(u"kc_sl"_s), u"5");
  EXPECT_EQ(selectedText(u"kc_zsl"_s), u"5");
  EXPECT_EQ(selectedText(u"ck_sn"_s), u"100001");
  // The month key follows from the fixed clock, as does the ledger date further down.
  openSelect(u"select js_sl, js_zje from jxc_kcjs where js_rq = '2026-03' and ck_sn = '100001'"_s);
  EXPECT_EQ(selectedText(u"js_sl"_s), u"5");
  EXPECT_EQ(selectedText(u"js_zje"_s), u"12.5");
  // Counted before the row is read: with a second ledger row, the values checked next could come
  // from either of them.
  EXPECT_EQ(v(u"select count(*) from jxc_goodslist where g_sn = '70000001'"_s), u"1");
  openSelect(u"select * from jxc_goodslist where g_sn = '70000001'"_s);
  EXPECT_EQ(selectedText(u"gl_flag"_s), u"qc");
  EXPECT_EQ(selectedText(u"ghs_name"_s), u"期初建账");
  EXPECT_EQ(selectedText(u"gl_zje"_s), u"12.5");
  EXPECT_EQ(selectedText(u"gl_kdrq"_s), u"2026-03-14");
  EXPECT_EQ(selectedText(u"ck_name"_s), u"主仓库");
  EXPECT_EQ(selectedText(u"a_name"_s), u"admin");
}

// A goods typed in without opening stock gets its stock row of 0 in the form's warehouse, as an
// imported goods does: the stock query lists it, in that warehouse and over all of them, and the
// ledger's opening row agrees with the stock.
TEST_F(GoodsEditTest, AGoodsAddedWithoutOpeningStockIsListedInTheStockQueryAtZero) {
  drive.command<TF_Spxxgl>(u"spxxgl"_s, [&](TF_Spxxgl& list) {
    // The add form's action is queued before btnAdd is clicked, since the click opens that form on
    // top of the list. verifyDone then shows that the add form really ran before the test moves on
    // to the stock query.
    runner.expect<TF_Spxxgl_Add>([&](TF_Spxxgl_Add& f) {
      chooseClass(f, 7);
      fill(f, u"铅笔"_s, u"张"_s);
      setNumber(f, "g_jj", 2.5);
      click(f, "btnSave");
    });
    list.control<QPushButton>(u"btnAdd"_s)->click();
    runner.verifyDone();
  });
  // A goods that isn't in the grid gives row -1 and so a null string, which differs from "0". That
  // keeps "not listed" apart from "listed with no stock".
  const auto listed = [](const TF_Kccx& f) {
    const int row = FormDriver::rowOf(*f.cxGrid1, u"g_sn"_s, u"70000001"_s);
    return row < 0 ? QString() : F_DataModule->Q_Kccx1.value(row, u"kcsl"_s).toString();
  };
  drive.command<TF_Kccx>(u"kccxKc"_s, [&](TF_Kccx& f) {
    EXPECT_EQ(listed(f), u"0"_s) << "all warehouses";
    f.comCk->setCurrentIndex(f.comCk->findText(u"主仓库"_s));
    EXPECT_EQ(listed(f), u"0"_s) << "主仓库";
  });
  // The stock row holds the cost price 2.5 although its quantities are 0. Rows are joined with a
  // comma by default, so a second stock row would show up in this text as well.
  EXPECT_EQ(
      tableText(u"select kc_sl, kc_zsl, kc_cbj, ck_sn from jxc_kcsp where g_sn = '70000001' order by id"_s, {}, u" "_s),
      u"0 0 2.5 100001");
  EXPECT_EQ(tableText(u"select gl_flag, gl_kc from jxc_goodslist where g_sn = '70000001' order by id"_s, {}, u" "_s),
            u"qc 0");
  EXPECT_EQ(tableText(u"select log_note from jxc_log order by id"_s, {}, u""_s, u"|"_s), u"增加商品：70000001，铅笔");
}

TEST_F(GoodsEditTest, ClassPanelCreatesAClassThatTheFormTakes) {
  inAdd([&](TF_Spxxgl_Add& f) {
    auto* panel = f.control<QWidget>(u"classPanel"_s);
    EXPECT_FALSE(panel->isVisible());
    QTest::mouseClick(f.control<QLineEdit>(u"gc_name"_s), Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    f.classTree()->setCurrentItem(goodsclass::findClassItem(f.classTree(), 1));
    f.findChild<QAction*>(u"actAddClass"_s)->trigger();
    EXPECT_EQ(f.classTree()->currentItem()->text(0), u"新类别");
    // The action left the new class as the current item, so chooseClass takes it without a further
    // selection and closes the panel.
    f.chooseClass();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(f.control<QLineEdit>(u"gc_name"_s)->text(), u"新类别");
    EXPECT_EQ(f.control<QLineEdit>(u"g_sn"_s)->text(), u"80000001") << "classes 1, 2 and 7 exist: the new key is 8";
  });
}

// Each row of the table leaves one thing wrong and the rest acceptable, so the message seen
// belongs to that one check. The "增加新..." texts are commands in the boxes and don't count as a
// unit or a specification.
TEST_F(GoodsEditTest, SaveChecksRunInOrderAndWriteNothing) {
  addGoods(u"70000009"_s, u"旧商品"_s);
  const struct {
    bool chooseClass;
    const char* sn;
    const char* name;
    const char* unit;
    const char* spec;
    const char* message;
  } cases[] = {
      {false, "1", "甲", "张", "", "类别名称必须填写！"},
      {true, "", "甲", "张", "", "商品编号必须填写！"},
      {true, "1", "", "张", "", "商品名称必须填写！"},
      {true, "1", "甲", "增加新单位...", "", "商品单位必须填写！"},
      {true, "1", "甲", "张", "增加新规格型号...", "商品规格型号错误，请重新填写！"},
      {true, "70000009", "甲", "张", "", "商品编号已经存在，请重新输入！"},
  };
  for (const auto& c : cases) {
    prompts.expectMessage(QString::fromUtf8(c.message));
    inAdd([&](TF_Spxxgl_Add& f) {
      // The class comes before the number because choosing it proposes one; the other way round
      // the proposal would replace the number under test.
      if (c.chooseClass) chooseClass(f, 7);
      setText(f, "g_sn", QString::fromUtf8(c.sn));
      f.control<QComboBox>(u"comGgxh"_s)->setEditText(QString::fromUtf8(c.spec));
      fill(f, QString::fromUtf8(c.name), QString::fromUtf8(c.unit));
      f.btnSaveClick();
    });
  }
  // The two are the built-in goods 00000000 and the 70000009 added above, so none of the six
  // attempts wrote a row.
  EXPECT_EQ(v(u"select count(*) from jxc_goods"_s), u"2");
}

TEST_F(GoodsEditTest, QuestionsStopTheSaveOnNo) {
  addGoods(u"1"_s, u"铅笔"_s);
  // Answers are used up in the order of the three saves. The first save stops at the duplicate
  // name; the second, with the alert switched off, gets as far as the question about opening stock
  // and stops there; the third is told yes and writes.
  prompts.answer(u"商品名称已经存在"_s, false).answer(u"建立期初库存时"_s, false).answer(u"建立期初库存时"_s, true);
  inAdd([&](TF_Spxxgl_Add& f) {
    chooseClass(f, 7);
    fill(f, u"铅笔"_s, u"张"_s);
    f.control<QCheckBox>(u"chkAlert"_s)->setChecked(true);
    click(f, "btnSave");
    f.control<QCheckBox>(u"chkAlert"_s)->setChecked(false);
    setNumber(f, "g_kc", 5);
    click(f, "btnSave");
    click(f, "btnSave");
  });
  // The number is still 70000001 because the two stopped saves used none up. No price was typed,
  // so 5 pieces at 0 give an amount of 0.
  EXPECT_EQ(v(u"select gl_zje from jxc_goodslist where g_sn = '70000001'"_s), u"0") << "valued at price 0";
}

// Opened for a purchase form, the add form hides the opening stock, closes after one save and
// hands the new number back in passDjh. The goods still gets its stock row, with quantity 0.
TEST_F(GoodsEditTest, PurchaseFormsGetTheNewNumberBackAndNoOpeningStock) {
  passKey = u"cgjh"_s;
  inAdd([&](TF_Spxxgl_Add& f) {
    EXPECT_FALSE(f.control<QDoubleSpinBox>(u"g_kc"_s)->isVisibleTo(&f));
    chooseClass(f, 7);
    fill(f, u"橡皮"_s, u"盒"_s);
    click(f, "btnSave");
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(passDjh, u"70000001");
  EXPECT_EQ(dialogFlag, u"0");
  EXPECT_EQ(tableText(u"select kc_sl from jxc_kcsp where g_sn = '70000001' order by id"_s), u"0")
      << "its stock row, and nothing in it";
  EXPECT_TRUE(hasCommandForm(u"TF_Spxxgl_Add"_s));
  // These globals outlive the test, so they are emptied here to keep this number from reaching the
  // next one.
  passDjh.clear();
  dialogFlag.clear();
}

TEST_F(GoodsEditTest, BarcodeFollowsTheNumberByTheGenerationMethod) {
  csTmzdsc = u"1"_s;
  csTmscff = u"1"_s;
  addClass(12, 1, u"1002"_s, u"十二");
  inAdd([&](TF_Spxxgl_Add& f) {
    chooseClass(f, 12);
    EXPECT_EQ(f.control<QLineEdit>(u"g_sptm"_s)->text(), u"1212000001");
    // Changed while the form is open: the barcode that follows shows that the method is read again
    // for each number and not just once on opening.
    csTmscff = u"0"_s;
    f.control<QLineEdit>(u"g_sn"_s)->clear();
    // The number is typed key by key because typing emits the line edit's textEdited signal, which
    // setText does not. With method 0 the barcode is the number as it stands, here A12.
    QTest::keyClicks(f.control<QLineEdit>(u"g_sn"_s), u"A12"_s);
    EXPECT_EQ(f.control<QLineEdit>(u"g_sptm"_s)->text(), u"A12");
  });
}

TEST_F(GoodsEditTest, PasteCopiesTheSourceIntoANewNumberOfItsClass) {
  csSpbh = u"0"_s;
  addGoods(u"70000001"_s, u"钢笔"_s, u"690"_s, u"1001"_s);
  // addGoods writes class 2, so the source is moved to class 7 to have the copy numbered there.
  // 70000001 is taken by the source itself, which makes 70000002 the next number.
  execSql(u"update jxc_goods set gc_cid = 7, g_jj = 3, g_sccs = '文具厂' where g_sn = '70000001'"_s);
  // The source is passed by the id of its row, unlike inModi, which passes the goods number.
  openParam = v(u"select id from jxc_goods where g_sn = '70000001'"_s);
  inAdd([&](TF_Spxxgl_Add& f) {
    EXPECT_EQ(f.control<QLineEdit>(u"g_sn"_s)->text(), u"70000002");
    EXPECT_EQ(f.control<QLineEdit>(u"g_name"_s)->text(), u"钢笔");
    EXPECT_EQ(f.control<QLineEdit>(u"g_sptm"_s)->text(), QString()) << "the barcode is not copied";
    EXPECT_EQ(f.control<QLineEdit>(u"g_sccs"_s)->text(), u"文具厂");
    EXPECT_DOUBLE_EQ(f.control<QDoubleSpinBox>(u"g_jj"_s)->value(), 3);
  });
}

TEST_F(GoodsEditTest, ModifyCarriesANewNumberOrKeepsItWhereDocumentsUseIt) {
  addGoods(u"1"_s, u"铅笔"_s, u"111"_s, u"1001"_s);
  addGoods(u"2"_s, u"套装"_s, u"222"_s, u"1001"_s);
  execSql(u"insert into jxc_tm (g_sn, tm_sl) values ('1', 3)"_s);
  execSql(u"insert into jxc_plxx (g_sn, pl_gsn, pl_sl) values ('2', '1', 2)"_s);
  // Gives the row values that a careless save would spread: a short code made by hand, and a
  // preset price of 1 that differs from the last purchase price of 9. The save rebuilds the code
  // from the name as QB but leaves the 9 alone, and the average that was never set stays empty.
  execSql(u"update jxc_goods set g_jm = 'HAND', g_scjj = 9, g_jj = 1 where g_sn = '1'"_s);
  inModi(u"1"_s, [&](TF_Spxxgl_Modi& f) {
    EXPECT_TRUE(f.control<QLineEdit>(u"g_sn"_s)->isEnabled());
    setText(f, "g_sn", u"1A"_s);
    click(f, "btnSave");
  });
  EXPECT_EQ(tableText(u"select g_jm, g_scjj, g_pjjj from jxc_goods where g_sn = '1A'"_s, {}, u"/"_s), u"QB/9/")
      << "the last purchase price and the average stay what they were";
  // The barcode row and the ingredient line of goods 2 refer to goods 1 by its number, so both
  // have to move to 1A with it or they would point at nothing.
  EXPECT_EQ(v(u"select g_sn from jxc_tm"_s), u"1A");
  EXPECT_EQ(v(u"select pl_gsn from jxc_plxx"_s), u"1A");
  EXPECT_EQ(tableText(u"select log_note from jxc_log order by id"_s, {}, u""_s, u"|"_s), u"修改商品：1A，铅笔");
  // A purchase line is a document that uses the number, so the field for goods 2 is locked. The
  // barcode and ingredient rows above didn't lock it for goods 1.
  execSql(u"insert into jxc_jhsp (j_sn, g_sn) values ('CJ1', '2')"_s);
  inModi(u"2"_s, [&](TF_Spxxgl_Modi& f) { EXPECT_FALSE(f.control<QLineEdit>(u"g_sn"_s)->isEnabled()); });
}

// A name pasted with a NUL in it (from a file another program wrote) can't be stored: the
// operator is told so in the field's own caption, nothing is saved and the form stays open.
TEST_F(GoodsEditTest, ANamePastedWithANulIsRefusedNamingTheField) {
  prompts.expectMessage(u"“商品名称”中含有不能保存的空字符（NUL），本次操作未保存！"_s);
  inAdd([&](TF_Spxxgl_Add& f) {
    chooseClass(f, 7);
    fill(f, {}, u"张"_s);
    auto* name = f.control<QLineEdit>(u"g_name"_s);
    QGuiApplication::clipboard()->setText(u"铅笔"_s + QChar(0) + u"HB"_s);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    // Makes sure the NUL came through the paste. If the field had dropped it, the name would be an
    // ordinary one and the refusal would have nothing to refuse.
    ASSERT_TRUE(name->text().contains(QChar(0)));
    QTest::mouseClick(f.control<QAbstractButton>(u"btnSave"_s), Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
  });
  prompts.verifyDone();
  EXPECT_EQ(v(u"select count(*) from jxc_goods where g_sn = '70000001'"_s), u"0");
  EXPECT_EQ(v(u"select count(*) from jxc_kcsp"_s), u"0");
}

// A goods with its preset purchase price 3 is edited from the goods list: its name and barcode
// changed, and in some cases the preset price typed anew, then F5. Received at 4, its average
// and last purchase price are the receipt's and stay; while nothing has moved it they are still
// the preset price, and a new preset price is theirs too.
TEST_F(GoodsEditTest, AnEditKeepsTheAverageAndTheLastPurchasePrice) {
  struct Case {
    const char* name;
    bool received;
    const char* typedPreset;  // empty: not typed
    const char* prices;       // g_jj/g_scjj/g_pjjj after the edit
  };
  const Case cases[] = {
      {"received, renamed", true, "", "3/4/4"},
      {"received, preset typed", true, "5", "5/4/4"},
      {"never moved, renamed", false, "", "3/3/3"},
      {"never moved, preset typed", false, "5", "5/5/5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All four cases use the number 70000001, so what the previous case left has to go first. Only
    // jxc_goods keeps a row, the built-in goods 00000000.
    for (const char* table : {"jxc_goods", "jxc_goodslist", "jxc_kcsp", "jxc_kcjs", "jxc_jhd", "jxc_jhsp"})
      execSql(u"delete from "_s + QLatin1String(table) + u" where "_s +
              (QLatin1String(table) == QLatin1String("jxc_goods") ? u"g_sn <> '00000000'"_s : u"1 = 1"_s));
    GoodsRecord g;
    g.classCode = u"1001"_s;
    g.classId = 7;
    g.sn = u"70000001"_s;
    g.name = u"铅笔"_s;
    g.unit = u"支"_s;
    g.purchasePrice = 3;
    goods::insertGoods(g, 0, u"100001"_s);
    if (c.received) {
      execSql(
          u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, jh_dzl, jh_tax, jh_taxdj, jh_taxje, "
          "jh_rksl, a_name) values ('CJ26031410001', '70000001', 10, 4, 40, 40, 1, 0, 4, 0, 10, 'admin')"_s);
      execSql(
          u"insert into jxc_jhd (j_sn, j_jhrq, ghs_sn, u_sn, ck_sn, j_yfje, j_sfje, j_fpje, j_yf, j_bzf, j_kmmc, "
          "j_jsfs, j_yhje, j_hkje, j_status, j_checker, j_chkrq, a_name) values ('CJ26031410001', '2026-03-14', "
          "'100001', '100001', '100001', 40, 40, 0, 0, 0, '现金', 1, 0, 0, 1, 'admin', '2026-03-14', 'admin')"_s);
      // Posting the receipt of 10 pieces at 4 onto a stock of 0 sets both prices: the average is
      // 40 / 10 = 4 and the last purchase price is 4, while the preset price stays at 3.
      postPurchaseReceipt(u"CJ26031410001"_s);
    }
    runner.expect<TF_Spxxgl>([&](TF_Spxxgl& list) {
      const int row = FormDriver::rowOf(*list.grid(), u"g_sn"_s, u"70000001"_s);
      ASSERT_GE(row, 0);
      drive.clickRow(*list.grid(), row);
      runner.expect<TF_Spxxgl_Modi>([&](TF_Spxxgl_Modi& f) {
        // Typed through the keyboard into the focused field, as an operator would. Selecting the
        // old text first makes the typing replace it instead of adding to it.
        for (const auto& [field, typed] : {std::pair{"g_name", "红铅笔"}, std::pair{"g_sptm", "6901"}}) {
          auto* edit = f.control<QLineEdit>(QString::fromLatin1(field));
          ASSERT_TRUE(drive.focusOn(*edit));
          edit->selectAll();
          drive.type(f, QString::fromUtf8(typed));
        }
        // An empty string starts with its terminating zero, so the cases without a typed price
        // skip this block and save the preset price as it was loaded.
        if (*c.typedPreset) {
          auto* preset = f.control<QDoubleSpinBox>(u"g_jj"_s);
          ASSERT_TRUE(drive.focusOn(*preset));
          preset->selectAll();
          drive.type(f, QString::fromLatin1(c.typedPreset));
        }
        drive.press(f, Qt::Key_F5);
        EXPECT_FALSE(f.isVisible());
      });
      list.control<QPushButton>(u"btnModi"_s)->click();
      runner.verifyDone();
    });
    qui::runModal(*F_Spxxgl());
    EXPECT_EQ(tableText(u"select g_name, g_sptm from jxc_goods where g_sn = '70000001'"_s, {}, u"/"_s),
              u"红铅笔/6901"_s);
    // For "received, preset typed" the 5 goes into g_jj alone and gives 5/4/4. Without a receipt
    // the other two prices still equal the old preset price and follow it, giving 5/5/5.
    EXPECT_EQ(tableText(u"select g_jj, g_scjj, g_pjjj from jxc_goods where g_sn = '70000001'"_s, {}, u"/"_s),
              QString::fromLatin1(c.prices));
  }
}

TEST_F(GoodsEditTest, ModifyRefusesANumberOfAnotherGoods) {
  addGoods(u"1"_s, u"铅笔"_s, {}, u"1001"_s);
  addGoods(u"2"_s, u"钢笔"_s, {}, u"1001"_s);
  prompts.expectMessage(u"商品编号已存在！"_s);
  inModi(u"1"_s, [&](TF_Spxxgl_Modi& f) {
    setText(f, "g_sn", u"2"_s);
    click(f, "btnSave");
    EXPECT_TRUE(f.isVisible());
  });
}

// The unit box starts empty; choosing "增加新单位..." in its list opens the unit list, also a
// second time after the list was left without a unit; the arrow keys pass the command by.
TEST_F(GoodsEditTest, UnitListHandsTheNewUnitBackIntoTheUnitBox) {
  inAdd([&](TF_Spxxgl_Add& f) {
    auto* unit = f.control<QComboBox>(u"ComDw"_s);
    EXPECT_EQ(unit->currentIndex(), -1);
    EXPECT_EQ(unit->itemText(0), u"增加新单位...");
    // Leaving the unit list without a unit keeps the box on the command itself. The next choice
    // therefore picks the item that is already current and must open the list all the same.
    runner.expect<TF_Dwgl>([](TF_Dwgl& list) { list.reject(); });
    chooseInList(unit, u"增加新单位..."_s);
    EXPECT_EQ(unit->currentText(), u"增加新单位...");
    // Expectations are nested in the order the forms open: the unit list, then its add form. The
    // first click on OK with an empty name raises the message queued below and leaves the add form
    // open for the second try.
    runner.expect<TF_Dwgl>([&](TF_Dwgl& list) {
      runner.expect<TF_Dwgl_Add>([](TF_Dwgl_Add& add) {
        click(add, "btnOK");  // empty
        setText(add, "tname", u"箱"_s);
        click(add, "btnOK");
      });
      list.addClick();
    });
    prompts.expectMessage(u"单位名称必须填写！"_s);
    chooseInList(unit, u"增加新单位..."_s);
    runner.verifyDone();
    EXPECT_EQ(unit->currentText(), u"箱");
    EXPECT_EQ(unit->itemText(0), u"增加新单位...");
    // The arrow keys step from unit to unit and never stop on the command.
    QTest::keyClick(unit, Qt::Key_Up);
    // The new unit stands at index 1, right below the command at index 0. Up has no unit to go to
    // and stays; Down goes on to index 2.
    EXPECT_EQ(unit->currentText(), u"箱");
    QTest::keyClick(unit, Qt::Key_Down);
    EXPECT_EQ(unit->currentIndex(), 2);
  });
  EXPECT_EQ(v(u"select dw_sn from jxc_dw where dw_name = '箱'"_s), u"100003");
}

TEST_F(GoodsEditTest, PicturesAreStoredAsJpegUnderTheNumberAndNeverOutsideTheFolder) {
  const QString png = programDir() + u"/Photo.PNG"_s;
  QImage image(20, 20, QImage::Format_ARGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(png, "PNG"));
  ScriptedFileChooser chooser;
  // One answer for each browsePicture call. The message queued next belongs to the second save,
  // whose number isn't fit to be a file name.
  chooser.answerOpen(png).answerOpen(png);
  prompts.expectMessage(kPictureNameRefused);
  inAdd([&](TF_Spxxgl_Add& f) {
    chooseClass(f, 7);
    fill(f, u"相片"_s, u"张"_s);
    f.browsePicture();
    click(f, "btnSave");
    fill(f, u"坏编号"_s, u"张"_s);
    // Joined to the picture folder, this number would lead one level up to escape.jpg in the
    // program folder, which is the path checked below. Neither the file nor the goods row may come
    // into being.
    setText(f, "g_sn", u"../escape"_s);
    f.browsePicture();
    click(f, "btnSave");
  });
  const QString saved = programDir() + u"/picture/70000001.jpg"_s;
  QImage back(saved);
  ASSERT_FALSE(back.isNull());
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The bytes show that the PNG was converted and not just copied under a new extension.
  EXPECT_TRUE(file.read(3).startsWith("\xFF\xD8\xFF")) << "a JPEG file";
  EXPECT_FALSE(QFile::exists(programDir() + u"/escape.jpg"_s));
  EXPECT_EQ(v(u"select count(*) from jxc_goods where g_sn = '../escape'"_s), u"0");
  EXPECT_FALSE(savePic(programDir() + u"/x.jpeg"_s, u"1.jpg"_s)) << "other extensions write nothing";
}

TEST_F(GoodsEditTest, CaptureDialogWorksWithoutACameraAndViewerTellsAMissingPicture) {
  addGoods(u"5"_s, u"有图"_s, {}, u"1001"_s);
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(saveImageAsPicture(image, u"5"_s));
  inModi(u"5"_s, [&](TF_Spxxgl_Modi& f) {
    runner.expect<TF_Spxxgl_Pic>([](TF_Spxxgl_Pic& d) {
      EXPECT_FALSE(d.control<QPushButton>(u"btnTake"_s)->isEnabled()) << "no camera on this machine";
      click(d, "btnSave");
    });
    f.captureUnderNumber();
    EXPECT_FALSE(f.control<QLabel>(u"Image_Pic"_s)->pixmap().isNull()) << "the existing picture is shown";
  });
  prompts.expectMessage(u"图片不存在！"_s);
  // passValue names the file for the viewer. Only goods 5 has a picture, so 6.jpg is missing and
  // the viewer says so.
  passValue = u"6.jpg"_s;
  runner.expect<TF_Spxxgl_Pic2>([](TF_Spxxgl_Pic2&) {});
  qui::runModal(*F_Spxxgl_Pic2());
  passValue.clear();
  // Deleting the goods takes its picture file along, so a later goods with the same number doesn't
  // inherit it.
  goods::deleteGoods(u"5"_s);
  EXPECT_FALSE(QFile::exists(picturePath(u"5"_s)));
}

// "重命名" in the goods forms' class panel opens the name for editing in place, and the name
// typed is the class's new name.
TEST_F(GoodsEditTest, RenameInTheClassPanelEditsTheNameInPlace) {
  inAdd([&](TF_Spxxgl_Add& f) {
    click(f, "btnClass");
    QTreeWidget* tree = f.classTree();
    tree->setCurrentItem(goodsclass::findClassItem(tree, 7));
    f.findChild<QAction*>(u"actRenameClass"_s)->trigger();
    // Qt item views create their in-place editor as a child of the viewport, so it is looked up
    // there. Return in the editor commits the name and must not reach the form as a key that
    // closes it.
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "no editor opened";
    editor->setText(u"办公用品"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
  });
  EXPECT_EQ(v(u"select gc_name from jxc_goodsclass where gc_key = 7"_s), u"办公用品");
}

}  // namespace
