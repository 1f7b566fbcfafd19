/*
 * Opens the goods list and runs its actions (deleting, searching, sorting, copying, printing,
 * exporting), then checks the list and the tables they leave behind. The list shows the shared
 * query F_DataModule->Q_Goods, and actions on a single goods work on that query's current record,
 * so tests move the record first and call the action next. Dialogs, questions and messages are
 * queued before the action that raises them, as the action waits for them. Globals that a test
 * sets for the forms or the printing are put back at its end.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "basicdata/goods/classtree.h"
#include "basicdata/goods/spxxgl.h"
#include "basicdata/goods/spxxgldele.h"
#include "basicdata/goods/spxxgledit.h"
#include "basicdata/goods/spxxglquery.h"
#include "core/datamodule.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/gridmsg.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "shell/commands.h"
#include "tests/basicdata/goodsfixture.h"
#include "tests/support/pdftext.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/tabletext.h"

namespace {

class GoodsListTest : public GoodsTest {
 protected:
  void SetUp() override {
    GoodsTest::SetUp();
    csHcj = u"0"_s;
  }
  // Everything that needs the open list goes into the action. A second call in the same test opens
  // the list anew, which is how the layout test sees what was saved.
  void inList(std::function<void(TF_Spxxgl&)> action) {
    runner.expect<TF_Spxxgl>(std::move(action));
    qui::runModal(*F_Spxxgl());
  }
  // Reads the goods numbers in the query's own order, so one comparison covers both the filter and
  // the sorting.
  static QStringList listed() {
    QStringList sns;
    const qdb::Query& q = F_DataModule->Q_Goods;
    for (int r = 0; r < q.recordCount(); ++r) sns.append(q.value(r, u"g_sn"_s).toString());
    return sns;
  }
  // Moves the record that the list's actions work on. It can only find goods that the list shows
  // at the moment: one hidden by a filter has to be made visible first.
  static void current(const QString& sn) { ASSERT_TRUE(F_DataModule->Q_Goods.locate(u"g_sn"_s, sn)); }
};

TEST_F(GoodsListTest, DeleteRefusesBuiltInGoodsAndGoodsWithBusiness) {
  addGoods(u"1"_s, u"卖过的"_s);
  addGoods(u"2"_s, u"只有期初"_s);
  execSql(u"insert into jxc_lsxssp (gl_djh, g_sn) values ('XS26031410001', '1')"_s);
  // Goods 2 has an opening ledger row and 3 pieces in stock, but no document. That doesn't count
  // as business, so it can be deleted, and both rows go with it.
  execSql(u"insert into jxc_goodslist (gl_flag, g_sn) values ('qc', '2')"_s);
  execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl) values ('2', '100001', 3)"_s);
  prompts.expectMessage(u"该商品已发生过业务，单据号：XS26031410001 不能删除！"_s)
      .expectMessage(u"该商品为系统内置商品，不能删除！"_s)
      .answer(u"您确定要删除该商品信息吗！"_s, true);
  inList([&](TF_Spxxgl& list) {
    current(u"1"_s);
    list.deleteGoods();
    // The built-in goods is left out of the list until disabled goods are shown; without this tick
    // the next line wouldn't find it.
    list.control<QCheckBox>(u"chkJy"_s)->setChecked(true);
    current(u"00000000"_s);
    list.deleteGoods();
    current(u"2"_s);
    list.deleteGoods();
    EXPECT_FALSE(listed().contains(u"2"_s));
  });
  EXPECT_EQ(v(u"select count(*) from jxc_goods where g_sn in ('00000000', '1')"_s), u"2");
  // Two counts joined as text, so "00" means none in the ledger and none in stock.
  EXPECT_EQ(v(u"select count(*) from jxc_goodslist where g_sn = '2'"_s) +
                v(u"select count(*) from jxc_kcsp where g_sn = '2'"_s),
            u"00");
  EXPECT_EQ(tableText(u"select log_note from jxc_log order by id"_s, {}, u""_s, u"|"_s), u"删除商品：2，只有期初")
      << "refusals log nothing";
}

TEST_F(GoodsListTest, BulkDeleteReportsEachRefusalAndDeletesTheOthers) {
  addGoods(u"1"_s, u"卖过的"_s);
  addGoods(u"2"_s, u"甲"_s);
  addGoods(u"3"_s, u"乙"_s);
  execSql(u"insert into jxc_jhsp (j_sn, g_sn) values ('CJ26031410001', '1')"_s);
  // The question comes before the work and the count after it. One refusal doesn't end the run:
  // goods 1 is reported in the dialog, goods 2 and 3 are deleted, hence 2.
  prompts.answer(u"您确定要删除选中商品信息吗！"_s, true).expectMessage(u"成功删除：2  个商品信息。"_s);
  inList([&](TF_Spxxgl& list) {
    list.selectGoods({u"1"_s, u"2"_s, u"3"_s});
    runner.expect<TF_Spxxgl_Dele>([](TF_Spxxgl_Dele& d) {
      EXPECT_EQ(d.control<QLabel>(u"lblCount"_s)->text(), u"3");
      click(d, "btnOK");
      EXPECT_EQ(d.results(), u"商品编号：1 商品名称：卖过的  已发生过业务，单据号：CJ26031410001 不能删除！");
      EXPECT_TRUE(d.isVisible()) << "the dialog stays with its results";
    });
    list.bulkDelete();
    EXPECT_EQ(listed(), QStringList{u"1"_s});
  });
}

TEST_F(GoodsListTest, NamesWithQuotesWildcardsAndSqlAreStoredAsTypedAndFound) {
  // The add form reads passKey, and this fixture doesn't set it, so the test sets it here and
  // clears it at the end.
  passKey = u"spxxgl"_s;
  // A decoy for the search below: as a pattern, a_b would match aXb too and find two goods instead
  // of one.
  addGoods(u"Z1"_s, u"aXb"_s);
  const QString names[] = {u"O'Brien \"特级\""_s, u"100%纯棉"_s, u"a_b"_s, u"x'); drop table jxc_goods; --"_s};
  inList([&](TF_Spxxgl& list) {
    for (const QString& name : names) {
      runner.expect<TF_Spxxgl_Add>([&](TF_Spxxgl_Add& f) {
        setText(f, "g_name", name);
        auto* unit = f.control<QComboBox>(u"ComDw"_s);
        unit->setCurrentIndex(unit->findText(u"张"_s));
        f.classTree()->setCurrentItem(goodsclass::findClassItem(f.classTree(), 2));
        f.chooseClass();
        // The list grows by one with each goods saved, which makes the numbers differ: N1 while
        // only Z1 is listed, then N2 and so on. The class is chosen before this, as choosing it
        // can bring its own number.
        setText(f, "g_sn", u"N"_s + QString::number(list.grid()->recordCount()));
        click(f, "btnSave");
      });
      list.addGoods();
    }
    for (const QString& name : names) {
      setText(list, "tkey", name);
      EXPECT_EQ(list.grid()->recordCount(), 1) << name.toStdString();
    }
    // Of the five goods only 100%纯棉 contains the character. Taken as a wildcard it would find all
    // of them.
    setText(list, "tkey", u"%"_s);
    EXPECT_EQ(list.grid()->recordCount(), 1) << "a percent sign matches itself only";
  });
  for (const QString& name : names)
    EXPECT_EQ(v(u"select count(*) from jxc_goods where g_name = :n"_s, {{u"n"_s, name}}), u"1") << name.toStdString();
  passKey.clear();
}

TEST_F(GoodsListTest, ClassClickAndSearchNarrowTheList) {
  addClass(3, 1, u"1001"_s, u"饮料");
  addClass(4, 3, u"1001100"_s, u"果汁");
  addGoods(u"1"_s, u"可乐"_s, u"690111"_s, u"1001"_s);
  addGoods(u"2"_s, u"橙汁"_s, u"690222"_s, u"1001100"_s);
  addGoods(u"3"_s, u"毛巾"_s, {}, u"1000"_s);
  execSql(u"update jxc_goods set gg_name = 'abc' where g_sn = '3'"_s);
  inList([&](TF_Spxxgl& list) {
    EXPECT_EQ(listed(), (QStringList{u"1"_s, u"2"_s, u"3"_s})) << "the built-in goods is hidden";
    list.classTree()->setCurrentItem(goodsclass::findClassItem(list.classTree(), 3));
    // Setting the current item from code doesn't emit itemClicked, so the signal is sent by hand
    // to make the list filter.
    emit list.classTree()->itemClicked(list.classTree()->currentItem(), 0);
    EXPECT_EQ(listed(), (QStringList{u"1"_s, u"2"_s})) << "a class with its sub-classes";
    // The text is found in gg_name of goods 3, which lies outside the class just clicked. It can
    // only appear if the search drops the class filter.
    setText(list, "tkey", u"ABC"_s);
    EXPECT_EQ(listed(), QStringList{u"3"_s}) << "search ignores case and replaces the class filter";
    // Found in the barcodes 690111 and 690222; goods 3 has none.
    setText(list, "tkey", u"690"_s);
    EXPECT_EQ(listed(), (QStringList{u"1"_s, u"2"_s}));
  });
}

TEST_F(GoodsListTest, HeaderSortingGoesThroughTheFixedColumns) {
  addGoods(u"1"_s, u"乙"_s);
  addGoods(u"2"_s, u"甲"_s);
  // Goods 1 keeps the price 9.5 that addGoods writes, so ascending by price gives 2, 1. The second
  // argument of sortBy means descending, and by number that gives 2, 1 again.
  execSql(u"update jxc_goods set g_sj = 1 where g_sn = '2'"_s);
  inList([&](TF_Spxxgl& list) {
    list.sortBy(u"g_sj"_s, false);
    EXPECT_EQ(listed(), (QStringList{u"2"_s, u"1"_s}));
    list.sortBy(u"g_sn"_s, true);
    EXPECT_EQ(listed(), (QStringList{u"2"_s, u"1"_s}));
  });
  QVariantMap params;
  GoodsListFilter f;
  // A column name can't be bound as a parameter, so it is compared with the fixed columns before
  // it enters the SQL. A name that isn't one of them falls back to sorting by goods number.
  f.sortColumn = u"g_sn; drop table jxc_goods"_s;
  EXPECT_TRUE(goodsListSql(f, &params).endsWith(u"order by g.g_sn"_s));
}

TEST_F(GoodsListTest, DisableAndBulkToggleLeaveTheBuiltInGoodsAlone) {
  addGoods(u"1"_s, u"甲"_s);
  addGoods(u"2"_s, u"乙"_s);
  // Read beforehand, so the test depends only on this flag staying the same and not on what it is.
  const QString builtIn = v(u"select g_jy from jxc_goods where g_sn = '00000000'"_s);
  prompts.answer(u"您的操作将禁用选中的所有商品"_s, true);
  inList([&](TF_Spxxgl& list) {
    current(u"1"_s);
    list.toggleDisabled();
    EXPECT_TRUE(list.control<QCheckBox>(u"chkJy"_s)->isChecked()) << "the list then shows disabled goods";
    // The flag reads as a tick on the disabled goods and as nothing on the others.
    const auto* grid = list.control<qui::DataGrid>(u"gridGoods"_s);
    QStringList flags;
    for (const QString& sn : {u"1"_s, u"2"_s}) {
      current(sn);
      // The record number of the query serves as the row in the grid's model, so the cell read
      // belongs to the goods just located.
      flags << grid->model()->index(F_DataModule->Q_Goods.recNo(), grid->columnOf(u"g_jy"_s)).data().toString();
    }
    EXPECT_EQ(flags, (QStringList{u"√"_s, QString()}));
    list.selectGoods({u"00000000"_s, u"1"_s, u"2"_s});
    list.bulkToggleDisabled();
  });
  // The bulk action flips each selected goods on its own: goods 1, disabled a moment ago, goes
  // back to 0 and goods 2 goes to 1. The built-in goods was selected too and keeps its flag.
  EXPECT_EQ(tableText(u"select g_jy from jxc_goods order by g_sn"_s), builtIn + u",0,1"_s);
}

TEST_F(GoodsListTest, PasteOpensTheNewGoodsFormOncePerCopy) {
  addGoods(u"10000001"_s, u"样品"_s);
  inList([&](TF_Spxxgl& list) {
    current(u"10000001"_s);
    list.copyGoods();
    // One form is queued for two pastes. The first paste uses the copy up, so the second has
    // nothing to open.
    runner.expect<TF_Spxxgl_Add>(
        [](TF_Spxxgl_Add& f) { EXPECT_EQ(f.control<QLineEdit>(u"g_name"_s)->text(), u"样品"); });
    list.pasteGoods();
    list.pasteGoods();  // nothing: no copy since
  });
}

TEST_F(GoodsListTest, ShortCodeIsStoredUpperCasedThroughSafeName) {
  addGoods(u"1"_s, u"甲"_s);
  inList([&](TF_Spxxgl& list) {
    current(u"1"_s);
    // Queued without a form type, so the dialog arrives as a plain QDialog. The cast holds because
    // this dialog is a BaseForm, which setText and click need.
    runner.expect([](QDialog& d) {
      auto& form = static_cast<qui::BaseForm&>(d);
      setText(form, "tjm", u" ab-1 "_s);
      click(form, "btnOK");
    });
    list.editShortCode();
  });
  // The blanks around the text are cut off and the letters raised before safeName sees it.
  // Comparing with safeName itself leaves the treatment of the hyphen to that function.
  EXPECT_EQ(v(u"select g_jm from jxc_goods where g_sn = '1'"_s), safeName(u"AB-1"_s));
}

TEST_F(GoodsListTest, PriceTagsAndTheListReportPrintWhatTheListNarrowsTo) {
  layReport(u"goodsprice.fr3"_s);
  layReport(u"spxxgl.fr3"_s);
  addGoods(u"1"_s, u"可乐"_s);
  addGoods(u"2"_s, u"雪碧"_s);
  addGoods(u"3"_s, u"可可"_s);
  QList<int> rows;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    // The price tags print from their own query and the list report from the list's, so the hook
    // counts the rows of whichever is in use. One tag for the current goods gives 1; the search
    // for 可 leaves 可乐 and 可可, so all tags and the list give 2 each.
    rows.append(F_DataModule->Q_GoodsPrin.isOpen() ? F_DataModule->Q_GoodsPrin.recordCount()
                                                   : F_DataModule->Q_Goods.recordCount());
    EXPECT_GE(report.pageCount(), 1);
    return 1;
  });
  inList([&](TF_Spxxgl& list) {
    current(u"2"_s);
    list.printPriceTags(false);
    setText(list, "tkey", u"可"_s);
    list.printPriceTags(true);
    list.printList();
  });
  // The hook captures rows by reference and is kept outside this test, so it has to be taken down
  // before rows goes out of scope.
  qreport::setPreviewHook({});
  EXPECT_EQ(rows, (QList<int>{1, 2, 2}));
}

TEST_F(GoodsListTest, ExportWritesTheGridAndTheLayoutIsKeptUnderItsName) {
  addGoods(u"1"_s, u"可乐"_s);
  const QString book = programDir() + u"/goods.xlsx"_s;
  ScriptedFileChooser chooser;
  chooser.answerSave(book);
  inList([&](TF_Spxxgl& list) {
    list.exportGrid();
    list.grid()->setColumnWidth(u"g_name"_s, 333);
    // Set in advance because defineLayout looks at it while it runs; the layout file checked below
    // depends on it.
    gridMsgOk = u"1"_s;
    list.defineLayout();
  });
  EXPECT_TRUE(QFile::exists(book));
  EXPECT_TRUE(QFile::exists(programDir() + u"/Layout/spxxgl.ini"_s));
  // A new list has to come up with the width 333 set in the first one, which shows that the saved
  // layout is read back and not only written.
  inList([&](TF_Spxxgl& list) { EXPECT_EQ(list.grid()->columnWidth(list.grid()->columnOf(u"g_name"_s)), 333); });
}

TEST_F(GoodsListTest, MainWindowCommandOpensTheListAfterItsRightsCheck) {
  execSql(u"insert into jxc_role (r_sn, r_name, qtcz) values ('100002', '店员', :none)"_s,
          {{u"none"_s, QString(64, u'0')}});
  loginAs(u"100002"_s, u"clerk"_s, u"100002"_s);
  EXPECT_EQ(runCommand(u"spxxgl"_s), CommandResult::Refused);
  // The refusal has to come before the form is opened, so no dialog may have run for the clerk.
  EXPECT_TRUE(runner.dialogsRun().isEmpty());
  loginAs(u"100001"_s, u"admin"_s, u"100001"_s);
  runner.expect<TF_Spxxgl>([](TF_Spxxgl& list) { EXPECT_EQ(list.windowTitle(), u"商品信息管理"); });
  EXPECT_EQ(runCommand(u"spxxgl"_s), CommandResult::Opened);
}

// Goods that a pending document still lists (a purchase return or order, a customer return or
// exchange, a transfer, a loss or overflow, a split or bundle, a stocktaking, a loan, a sales
// order), or that another goods is made of, stay: the refusal names what holds them, in the list
// and in the bulk dialog alike.
TEST_F(GoodsListTest, DeleteRefusesGoodsOnPendingDocumentsAndIngredientLists) {
  addGoods(u"9"_s, u"果篮"_s);
  // Every row ties goods 1 down in one table and gives the refusal it must cause. Where two tables
  // share a prefix, as jxc_cfd and jxc_cfsp do, the numbers end in 0001 and 0002, so the message
  // shows which table was found. The last row has no document: goods 9 is made of goods 1 and is
  // named instead.
  const struct {
    const char* holder;
    const char* refusal;
  } cases[] = {
      {"insert into jxc_thsp (gl_djh, g_sn, th_sl) values ('CT26031410001', '1', 1)",
       "该商品已发生过业务，单据号：CT26031410001 不能删除！"},
      {"insert into jxc_cgsp (gl_djh, g_sn) values ('CD26031410001', '1')",
       "该商品已发生过业务，单据号：CD26031410001 不能删除！"},
      {"insert into jxc_xsthsp (gl_djh, g_sn, th_sl) values ('XT26031410001', '1', 1)",
       "该商品已发生过业务，单据号：XT26031410001 不能删除！"},
      {"insert into jxc_xshhsp (gl_djh, g_sn, ls_sl, ls_sl2) values ('XH26031410001', '1', 1, 1)",
       "该商品已发生过业务，单据号：XH26031410001 不能删除！"},
      {"insert into jxc_dbsp (gl_djh, g_sn, db_sl) values ('DB26031410001', '1', 1)",
       "该商品已发生过业务，单据号：DB26031410001 不能删除！"},
      {"insert into jxc_bssp (gl_djh, g_sn, bs_sl) values ('BS26031410001', '1', 1)",
       "该商品已发生过业务，单据号：BS26031410001 不能删除！"},
      {"insert into jxc_bysp (gl_djh, g_sn, by_sl) values ('BY26031410001', '1', 1)",
       "该商品已发生过业务，单据号：BY26031410001 不能删除！"},
      {"insert into jxc_cfd (gl_djh, g_sn, cf_sl) values ('CF26031410001', '1', 1)",
       "该商品已发生过业务，单据号：CF26031410001 不能删除！"},
      {"insert into jxc_cfsp (gl_djh, g_sn, cf_sl) values ('CF26031410002', '1', 1)",
       "该商品已发生过业务，单据号：CF26031410002 不能删除！"},
      {"insert into jxc_kbd (gl_djh, g_sn, kb_sl) values ('KB26031410001', '1', 1)",
       "该商品已发生过业务，单据号：KB26031410001 不能删除！"},
      {"insert into jxc_kbsp (gl_djh, g_sn, kb_sl) values ('KB26031410002', '1', 1)",
       "该商品已发生过业务，单据号：KB26031410002 不能删除！"},
      {"insert into jxc_kcpdsp (gl_djh, g_sn) values ('PD26031410001', '1')",
       "该商品已发生过业务，单据号：PD26031410001 不能删除！"},
      {"insert into jxc_khjhsp (gl_djh, g_sn, jh_sl) values ('JH26031410001', '1', 1)",
       "该商品已发生过业务，单据号：JH26031410001 不能删除！"},
      {"insert into jxc_xssp (gl_djh, g_sn, ls_sl) values ('XD26031410001', '1', 1)",
       "该商品已发生过业务，单据号：XD26031410001 不能删除！"},
      {"insert into jxc_plxx (g_sn, pl_gsn, pl_sl) values ('9', '1', 2)", "该商品是商品“果篮”的配料，不能删除！"},
  };
  for (const auto& c : cases) {
    addGoods(u"1"_s, u"苹果"_s);
    execSql(QString::fromUtf8(c.holder));
    prompts.expectMessage(QString::fromUtf8(c.refusal));
    inList([&](TF_Spxxgl& list) { click(list, "btnDele"); });  // its first row: goods 1
    prompts.verifyDone();
    EXPECT_EQ(v(u"select count(*) from jxc_goods where g_sn = '1'"_s), u"1") << c.holder;
    // Emptying all the tables leaves the next case with a single holder. If an earlier line stayed
    // behind, the refusal could name that document and hide a table that isn't checked.
    for (const char* table :
         {"jxc_thsp", "jxc_cgsp", "jxc_xsthsp", "jxc_xshhsp", "jxc_dbsp", "jxc_bssp", "jxc_bysp", "jxc_cfd", "jxc_cfsp",
          "jxc_kbd", "jxc_kbsp", "jxc_kcpdsp", "jxc_khjhsp", "jxc_xssp", "jxc_plxx"})
      execSql(u"delete from "_s + QLatin1String(table));
    execSql(u"delete from jxc_goods where g_sn = '1'"_s);
  }

  addGoods(u"1"_s, u"苹果"_s);
  execSql(u"insert into jxc_plxx (g_sn, pl_gsn, pl_sl) values ('9', '1', 2)"_s);
  prompts.answer(u"您确定要删除选中商品信息吗！"_s, true).expectMessage(u"成功删除：1  个商品信息。"_s);
  inList([&](TF_Spxxgl& list) {
    // Goods 1 is an ingredient of goods 9, and both are selected. Goods 1 is looked at while goods
    // 9 still exists, so it is refused although goods 9 is deleted in the same run, and the count
    // is 1.
    list.selectGoods({u"1"_s, u"9"_s});
    runner.expect<TF_Spxxgl_Dele>([](TF_Spxxgl_Dele& d) {
      click(d, "btnOK");
      EXPECT_EQ(d.results(), u"商品编号：1 商品名称：苹果  是商品“果篮”的配料，不能删除！");
    });
    list.bulkDelete();
  });
  EXPECT_EQ(tableText(u"select g_sn from jxc_goods where g_sn in ('1', '9') order by id"_s), u"1");
  EXPECT_EQ(v(u"select count(*) from jxc_plxx"_s), u"0") << "the product's own ingredient lines go with it";
}

// The class chosen in the list's tree is the new goods' class, and after 保存 the form is
// ready for the next goods: the number of the class proposed and the focus in the number.
TEST_F(GoodsListTest, NewGoodsStartInTheClassChosenInTheTreeAndSaveReturnsToTheFirstField) {
  // Turns on the proposed numbers that this test expects. The fixture doesn't set it, so it is
  // cleared again at the end.
  csSpbh = u"1"_s;
  addClass(7, 1, u"1001"_s, u"文具");
  inList([&](TF_Spxxgl& list) {
    QTreeWidget* tree = list.control<QTreeWidget>(u"classTree"_s);
    QTreeWidgetItem* stationery = goodsclass::findClassItem(tree, 7);
    // A real click at the item's place both selects the class and sends the signals the list
    // listens to. The check after it stops the action if the click landed on something else.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(stationery).center());
    ASSERT_EQ(tree->currentItem(), stationery);
    runner.expect<TF_Spxxgl_Add>([](TF_Spxxgl_Add& f) {
      EXPECT_EQ(f.control<QLineEdit>(u"gc_name"_s)->text(), u"文具");
      EXPECT_EQ(f.control<QLineEdit>(u"g_sn"_s)->text(), u"70000001");
      f.control<QLineEdit>(u"g_name"_s)->setText(u"铅笔"_s);
      auto* unit = f.control<QComboBox>(u"ComDw"_s);
      unit->setCurrentIndex(unit->findText(u"张"_s));
      // The focus is put into another field first, so finding it in g_sn afterwards is the work of
      // the save and not where it happened to be.
      f.control<QLineEdit>(u"g_bz"_s)->setFocus();
      QTest::keyClick(f.control<QLineEdit>(u"g_bz"_s), Qt::Key_F5);
      EXPECT_EQ(f.control<QLineEdit>(u"g_sn"_s)->text(), u"70000002");
      EXPECT_EQ(QApplication::focusWidget(), f.control<QLineEdit>(u"g_sn"_s));
    });
    click(list, "btnAdd");
  });
  EXPECT_EQ(v(u"select gc_sn from jxc_goods where g_sn = '70000001'"_s), u"1001");
  csSpbh.clear();
}

// The goods-list print names the class chosen in the tree as it is named, without quotes.
TEST_F(GoodsListTest, TheListPrintNamesTheClassWithoutQuotes) {
  layReport(u"spxxgl.fr3"_s);
  addClass(7, 1, u"1001"_s, u"文具");
  addGoods(u"1"_s, u"铅笔"_s, {}, u"1001");
  const QString pdf = programDir() + u"/list.pdf"_s;
  // Writes the report to a PDF at the moment it would be previewed; the text is read from that
  // file once the list is closed.
  qreport::setPreviewHook([&](const qreport::Report& report) {
    report.exportPdf(pdf);
    return 1;
  });
  inList([&](TF_Spxxgl& list) {
    QTreeWidget* tree = list.control<QTreeWidget>(u"classTree"_s);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(goodsclass::findClassItem(tree, 7)).center());
    // The print command is looked up by its menu text, so a change of that text leaves nothing to
    // trigger and no PDF to read.
    for (QAction* a : list.findChildren<QAction*>())
      if (a->text() == u"打印商品信息(&Z)") a->trigger();
  });
  qreport::setPreviewHook({});
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(u"商品类别:文具"_s)) << text.toStdString();  // read back folded to ASCII
  // The class name may reach the report as a quoted string, and the quotes must not show on paper.
  EXPECT_FALSE(text.contains(u"'文具'"_s));
}

}  // namespace
