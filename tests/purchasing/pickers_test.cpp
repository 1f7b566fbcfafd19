// The goods pickers as an operator drives them from the receipt form: the quick filter,
// staging directly and through the line dialog, confirmation in staging order, the close
// question's three answers, the once-per-action questions and operator scoping.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/entrystate.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgjh.h"
#include "purchasing/purchaselinedialogs.h"
#include "purchasing/purchasepickers.h"
#include "purchasing/receiptrules.h"
#include "tests/purchasing/receiptshop.h"

using namespace Qt::StringLiterals;

namespace {

// Works the goods pickers with keys, clicks and selections and checks the staging table and the
// receipt lines they write. Goods picked from a list become rows of jxc_tempspxf under the
// operator's name; confirming turns them into document lines, and closing asks about them first.
// SetUp provides three goods, two of them sharing pinyin initials. Receipt tests open the picker
// from the form, while the last two set the pick target by hand and open pickers directly. A
// picker's body must be queued before the key or click that opens it. Settings are globals, so
// what a test changes has to be put back.
class PickerTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    // Both switches start off: the box filters at each key, and adding goods goes through the line
    // dialog unless a test turns direct staging on.
    csHcj = u"False"_s;
    csTmzdsc = u"False"_s;
    addGoods(u"A1"_s, u"6901"_s, 5);
    addGoods(u"B2"_s, u"6902"_s, 2.5);
    addGoods(u"C3"_s, u"6903"_s, 4);
    // Gives A1 and C3 the same initials and leaves B2 without them, so typing "pg" narrows three
    // goods to two.
    execSql(u"update jxc_goods set g_jm = 'PG' where g_sn in ('A1', 'C3')"_s);
  }
  void TearDown() override {
    csHcj.clear();
    csTmzdsc.clear();
    // SetUp does not set this one; it is cleared here because the short-stock test switches it on.
    csKc.clear();
    ReceiptShopTest::TearDown();
  }

  // The body runs in the receipt form opened from the main window's command.
  void inReceipt(const std::function<void()>& body) {
    drive.command<TF_Cgjh>(u"cgjh"_s, [&](TF_Cgjh& opened) {
      form = &opened;
      body();
    });
  }
  // The receipt's goods picker opened with F2; the body runs in it.
  void inPicker(const std::function<void(TF_Cgjh_Add*)>& body) {
    // Queued before the key press, because F2 opens the picker and the body has to be waiting by
    // then.
    drive.next<TF_Cgjh_Add>([&](TF_Cgjh_Add& picker) { body(&picker); });
    drive.press(*form, Qt::Key_F2);
  }
  static int listed(TF_Cgjh_Add& picker) { return picker.cxGrid1->model()->rowCount(); }
  // Selects the listed goods of those numbers in the first list.
  static void select(TF_Cgjh_Add& picker, const QStringList& goods) {
    // The loop adds to the selection with the Select flag, so rows chosen earlier would stay
    // selected without this.
    picker.cxGrid1->clearSelection();
    qdb::Query& q = *picker.cxGrid1->query();
    for (int row = 0; row < q.recordCount(); ++row)
      if (goods.contains(q.value(row, u"g_sn"_s).toString()))
        picker.cxGrid1->selectionModel()->select(picker.cxGrid1->model()->index(row, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // The goods numbers of a list in the order shown.
  static QStringList shown(qui::DataGrid& grid) {
    // Takes the row count from the model but the numbers from the grid's query, relying on the two
    // agreeing row by row, also after filtering or sorting.
    QStringList goods;
    for (int row = 0; row < grid.model()->rowCount(); ++row) goods << grid.query()->value(row, u"g_sn"_s).toString();
    return goods;
  }
  // The default argument is evaluated at each call, so it is the operator current at that moment.
  static int staged(const QString& op = curOperatorName) {
    return queryValue(u"select count(*) from jxc_tempspxf where a_name = :op"_s, {{u"op"_s, op}}).toInt();
  }
  QStringList receiptGoods() const {
    QStringList goods;
    qdb::Query q(&F_DataModule->ADOConn);
    // Ordering by id gives the lines in the order they were written. The form's number is read
    // anew at each call, so the result follows an entry that has moved to another number.
    openQuery(q, u"select g_sn from jxc_jhsp where j_sn = :no and a_name = :op order by id"_s,
              {{u"no"_s, form->entry().number()}, {u"op"_s, curOperatorName}});
    for (; !q.eof(); q.next()) goods << q.field(0).value().toString();
    return goods;
  }

  TF_Cgjh* form = nullptr;
};

TEST_F(PickerTest, TypingNarrowsAndStagedGoodsBecomeLinesInStagingOrder) {
  inReceipt([&] {
    // A row left by the same operator before the picker opens, there to show that opening removes
    // it.
    execSql(u"insert into jxc_tempspxf (g_sn, ts_sl, ts_dzl, a_name) values ('B2', 9, 1, :op)"_s,
            {{u"op"_s, curOperatorName}});
    std::vector<int> narrowing;
    runner.expect<TF_Cgjh_Add>([&](TF_Cgjh_Add& picker) {
      EXPECT_EQ(staged(), 0) << "opening empties what the operator left staged";
      EXPECT_EQ(listed(picker), 3);
      QTest::keyClicks(picker.tkey, u"p"_s);
      // "p" already leaves A1 and C3, and "pg" leaves the same two, hence 2 and 2 in the check
      // after the picker has closed.
      narrowing.push_back(listed(picker));
      QTest::keyClicks(picker.tkey, u"g"_s);
      narrowing.push_back(listed(picker));
      picker.tkey->clear();
      EXPECT_EQ(listed(picker), 3);
      // Staged one by one, in the order C3, A1, B2, each by a double-click with direct staging.
      csTmzdsc = u"1"_s;
      // The order differs from the list's own A1, B2, C3, so lines written in list order could not
      // pass for lines in staging order.
      for (const QString& goods : {u"C3"_s, u"A1"_s, u"B2"_s})
        drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, goods));
      EXPECT_EQ(picker.cxGrid3->model()->rowCount(), 3);
      EXPECT_EQ(receiptGoods(), QStringList{}) << "nothing reaches the receipt before the confirmation";
      // F5 confirms the staged rows and closes the picker.
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    click(*form, "btnAddOld");
    EXPECT_EQ(narrowing, (std::vector<int>{2, 2}));
    EXPECT_EQ(receiptGoods(), (QStringList{u"C3"_s, u"A1"_s, u"B2"_s}));
    EXPECT_EQ(staged(), 0);
    // One double-click stages a quantity of 1, which at A1's price of 5 also gives the line total
    // of 5 checked below.
    EXPECT_DOUBLE_EQ(number(u"select jh_rksl from jxc_jhsp where g_sn = 'A1'"_s), 1)
        << "warehousing-in off: received at once";
    EXPECT_DOUBLE_EQ(number(u"select jh_zje from jxc_jhsp where g_sn = 'A1'"_s), 5);
  });
}

TEST_F(PickerTest, EmptiedBoxShowsTheWholeListInItsCurrentOrder) {
  inReceipt([&] {
    inPicker([&](TF_Cgjh_Add* picker) {
      const QStringList all{u"A1"_s, u"B2"_s, u"C3"_s};
      EXPECT_EQ(shown(*picker->cxGrid1), all);
      EXPECT_EQ(picker->cxGrid1->countText(), u"合计：3"_s);
      QTest::keyClicks(picker->tkey, u"pg"_s);
      EXPECT_EQ(shown(*picker->cxGrid1), (QStringList{u"A1"_s, u"C3"_s}));
      picker->tkey->clear();
      EXPECT_EQ(shown(*picker->cxGrid1), all);
      // Sorted by number descending while the box is empty, then filtered and emptied again.
      const int number = picker->cxGrid1->columnOf(u"g_sn"_s);
      // Two clicks on the same header are needed: the order is descending after the second.
      emit picker->cxGrid1->horizontalHeader()->sectionClicked(number);
      emit picker->cxGrid1->horizontalHeader()->sectionClicked(number);
      const QStringList descending{u"C3"_s, u"B2"_s, u"A1"_s};
      EXPECT_EQ(shown(*picker->cxGrid1), descending);
      QTest::keyClicks(picker->tkey, u"p"_s);
      // Filtering must keep the chosen sort order, so C3 comes before A1 here, the reverse of the
      // filtered list above.
      EXPECT_EQ(shown(*picker->cxGrid1), (QStringList{u"C3"_s, u"A1"_s}));
      picker->tkey->clear();
      EXPECT_EQ(shown(*picker->cxGrid1), descending);
      // The list that is shown is the one adding works on.
      select(*picker, {u"B2"_s});
      // Row 1 of the descending list C3, B2, A1 is B2, the goods expected in the staging table.
      drive.clickRow(*picker->cxGrid1, 1);
      picker->autoSelect();
      EXPECT_EQ(value(u"select g_sn from jxc_tempspxf where a_name = :op"_s, {{u"op"_s, curOperatorName}}), u"B2"_s);
      // Empties the staging so that no rows are left for the closing question.
      docs::clearStaging();
      picker->reject();
    });
  });
}

// The list a typed text leaves holds exactly the rows its statement finds: names, pinyin
// initials, numbers, barcodes, specifications and colours, ASCII letters of either case, a
// typed "_" taken as it is, Chinese and full-width characters only as they are.
TEST_F(PickerTest, TypedTextListsWhatItsStatementFinds) {
  // Each row offers something different to find: Latin letters in a name, a literal "_" or "%", a
  // specification, full-width letters or a lower-case number. G02 has neither specification nor
  // colour, while G04 has an empty colour.
  const struct {
    const char* sn;
    const char* name;
    const char* jm;
    const char* code;
    const char* spec;  // null: none
    const char* colour;
  } goods[] = {
      {"G01", "不锈钢管 DN15", "BXGG", "6911", "DN15", "银色"}, {"G02", "Abc铜阀", "ABCTF", "6912", nullptr, nullptr},
      {"G03", "五折件50%", "WZJ", "6913", "Φ20", "红色"},       {"G04", "a_b件", "ABJ", "7001", "x_y", ""},
      {"G05", "镀锌钢板", "DXGB", "7002", "1.5mm", "灰色"},     {"g06", "ＡＢＣ全角", "QJ", "7003", nullptr, "蓝色"}};
  // A null pointer in the table is bound as SQL null and an empty string as an empty string, so
  // the filter meets both kinds of blank field.
  for (const auto& g : goods)
    execSql(
        u"insert into jxc_goods (g_sn, g_name, g_jm, g_sptm, gg_name, color_name, dw_name, g_kc, g_jj, g_cgpl, "
        "g_xspl) values (:sn, :name, :jm, :code, :spec, :colour, '个', 0, 1, 0, 0)"_s,
        {{u"sn"_s, QString::fromUtf8(g.sn)},
         {u"name"_s, QString::fromUtf8(g.name)},
         {u"jm"_s, QString::fromUtf8(g.jm)},
         {u"code"_s, QString::fromUtf8(g.code)},
         {u"spec"_s, g.spec ? QVariant(QString::fromUtf8(g.spec)) : QVariant()},
         {u"colour"_s, g.colour ? QVariant(QString::fromUtf8(g.colour)) : QVariant()}});
  // "G0" also finds g06, since ASCII case is ignored, but "abc" finds only G02 and not the
  // full-width name of g06. "_" finds G04 alone; as a wildcard it would match nearly everything.
  // "700" works through the barcodes 7001 to 7003, "dn1" and "1.5" through the specifications, "红"
  // through the colour.
  const struct {
    const char* typed;
    QStringList found;
  } cases[] = {{"钢", {u"G01"_s, u"G05"_s}},
               {"bxg", {u"G01"_s}},
               {"abc", {u"G02"_s}},
               {"ＡＢＣ", {u"g06"_s}},
               {"G0", {u"G01"_s, u"G02"_s, u"G03"_s, u"G04"_s, u"G05"_s, u"g06"_s}},
               {"dn1", {u"G01"_s}},
               {"_", {u"G04"_s}},
               {"a_b", {u"G04"_s}},
               {"红", {u"G03"_s}},
               {"Φ2", {u"G03"_s}},
               {"700", {u"G04"_s, u"G05"_s, u"g06"_s}},
               {"1.5", {u"G05"_s}},
               {"色", {u"G01"_s, u"G03"_s, u"G05"_s, u"g06"_s}},
               {"不锈钢管 DN", {u"G01"_s}},
               {"zz", {}}};
  inReceipt([&] {
    inPicker([&](TF_Cgjh_Add* picker) {
      for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        picker->tkey->clear();
        // The text is typed into the picker, not into a named box, so the search box needs the
        // focus first.
        picker->tkey->setFocus();
        FormDriver::type(*picker, typed);
        QStringList listed = shown(*picker->cxGrid1);
        // Leaves out the goods of SetUp, whose numbers have two characters, so that the expected
        // lists name only the goods added in this test.
        listed.removeIf([](const QString& sn) { return sn.size() != 3 || !sn.startsWith(u'G', Qt::CaseInsensitive); });
        // Sorting by code unit puts capital G before small g, which is why g06 stands last in the
        // expected lists.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.found) << c.typed;
        // The rows shown are the list's own statement's, in its order.
        qdb::Query& q = *picker->cxGrid1->query();
        // Runs the grid's current statement with its parameters in a separate query. Unlike the
        // check above, this one neither filters nor sorts, so it also proves the order and the
        // goods left out there.
        qdb::Query statement(&F_DataModule->ADOConn);
        statement.setSql(q.sql());
        statement.setParams(q.params());
        statement.open();
        QStringList found;
        for (; !statement.eof(); statement.next()) found << statement.field(u"g_sn"_s).asText();
        EXPECT_EQ(shown(*picker->cxGrid1), found) << c.typed;
      }
      picker->reject();
    });
  });
}

// A scanner's code then Enter, whether the box filters as typed or on Enter: the focus goes to
// the list, the release of that Enter adds nothing, the next Enter adds the listed goods.
TEST_F(PickerTest, EnterInTheSearchBoxTakesTheFocusToTheListWhereEnterAdds) {
  inReceipt([&] {
    for (const QString& onEnter : {u"False"_s, u"True"_s}) {
      csHcj = onEnter;
      runner.expect<TF_Cgjh_Add>([&](TF_Cgjh_Add& picker) {
        ASSERT_TRUE(FormDriver::focusOn(*picker.tkey));
        EXPECT_FALSE(FormDriver::inputMethodTakesKeys(picker)) << "a scan into the box passes the input method by";
        // 6902 is the barcode of B2, typed key by key as a scanner sends it.
        QTest::keyClicks(picker.tkey, u"6902"_s);
        // Press and release are sent separately because the focus changes between them. The
        // release then goes to the list, which would receive it in real use.
        QTest::keyPress(picker.tkey, Qt::Key_Return);
        EXPECT_EQ(picker.focusWidget(), picker.cxGrid1) << "csHcj " << onEnter.toStdString();
        EXPECT_EQ(shown(*picker.cxGrid1), QStringList{u"B2"_s});
        QTest::keyRelease(picker.cxGrid1, Qt::Key_Return);
        EXPECT_EQ(staged(), 0) << "the Enter that left the box adds nothing";
        // Direct staging is off here, so adding opens the line dialog, and F5 accepts it. This is
        // queued while the picker's own body is still running.
        runner.expect<TF_Cgjh_Sele>([](TF_Cgjh_Sele& line) { QTest::keyClick(&line, Qt::Key_F5); });
        QTest::keyClick(picker.cxGrid1, Qt::Key_Return);
        EXPECT_EQ(staged(), 1);
        picker.deleteAllStaged();
      });
      // Answers the question raised by deleteAllStaged in the body above; it has to be queued
      // before the click that opens the picker.
      prompts.answer(u"您确定要删除当前全部商品吗！"_s, true);
      click(*form, "btnAddOld");
    }
    prompts.verifyDone();
  });
}

// The picker as wide as a 1024×768 screen allows shows the price and quantity columns of both
// halves beside a long name and specification, cut short; a wide screen shows the name whole.
TEST_F(PickerTest, BothHalvesShowTheirPricesAndQuantitiesBesideLongNames) {
  execSql(
      u"update jxc_goods set g_name = '不锈钢加长型十字螺丝刀五件套装', gg_name = 'PH2×150mm 磁性刀头 防滑柄' "
      "where g_sn = 'A1'"_s);
  // With direct staging a double-click adds the row at once, without the line dialog.
  csTmzdsc = u"1"_s;
  // Returns the columns that are missing, hidden or reach past the right edge, so a failure names
  // them. In a viewport 500 wide, a column starting at 450 with a width of 80 ends at 530 and
  // counts as cut.
  const auto wholeInView = [](qui::DataGrid& grid, const QStringList& columns) {
    QStringList cut;
    for (const QString& column : columns) {
      const int c = grid.columnOf(column);
      if (c < 0 || grid.isColumnHidden(c) ||
          grid.columnViewportPosition(c) + grid.columnWidth(c) > grid.viewport()->width())
        cut << column;
    }
    return cut;
  };
  inReceipt([&] {
    runner.expect<TF_Cgjh_Add>([&](TF_Cgjh_Add& picker) {
      // Puts the long name into the staged half too, so both grids have to make room for it.
      drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"A1"_s));
      picker.resize(1000, 640);
      // Lets the pending resize and layout events run, since the column widths are measured right
      // afterwards.
      QApplication::processEvents();
      EXPECT_EQ(wholeInView(*picker.cxGrid1, {u"g_jj"_s, u"kc_sl"_s}), QStringList{});
      EXPECT_EQ(wholeInView(*picker.cxGrid3, {u"ts_dj"_s, u"ts_sl"_s, u"ts_zje"_s}), QStringList{});

      picker.resize(1900, 900);
      QApplication::processEvents();
      qui::DataGrid& list = *picker.cxGrid1;
      const int name = list.columnOf(u"g_name"_s);
      const int row = drive.rowOf(list, u"g_sn"_s, u"A1"_s);
      // The size hint is what the cell needs for its whole text, so a column at least that wide
      // does not cut the name.
      EXPECT_GE(list.columnWidth(name), list.sizeHintForIndex(list.model()->index(row, name)).width())
          << "room enough: the name is whole again";
      picker.deleteAllStaged();
    });
    prompts.answer(u"您确定要删除当前全部商品吗！"_s, true);
    click(*form, "btnAddOld");
  });
}

TEST_F(PickerTest, ClassTreeMarksTheChosenClassAndTheClassListCountsItsGoods) {
  inReceipt([&] {
    execSql(u"delete from jxc_goodsclass"_s);
    // gc_pid names the parent's gc_cid: 饮料 lies under 食品, and 食品 and 日用 lie under 全部. Going down
    // the first branch, 饮料 is the first class with nothing below it.
    execSql(
        u"insert into jxc_goodsclass (gc_key, gc_pid, gc_cid, gc_sn, gc_name, gc_jm) values "
        "(1, 0, 1, '', '全部', ''), (2, 1, 2, '01', '食品', ''), (3, 2, 3, '0101', '饮料', ''), (4, 1, 4, '02', '日用', '')"_s);
    execSql(u"update jxc_goods set gc_sn = '0101' where g_sn = 'A1'"_s);
    inPicker([&](TF_Cgjh_Add* picker) {
      picker->cxPageControl->setCurrentIndex(1);
      QTreeWidgetItem* chosen = picker->DBTreeView->currentItem();
      ASSERT_TRUE(chosen);
      EXPECT_EQ(chosen->text(0), u"饮料"_s) << "the first class without sub-classes";
      EXPECT_EQ(shown(*picker->cxGrid2), QStringList{u"A1"_s});
      EXPECT_EQ(picker->cxGrid2->countText(), u"合计数量1"_s);
      // A class counts as marked only when it is both red and bold.
      const auto marked = [](QTreeWidgetItem* item) {
        return item->foreground(0).color() == QColor(Qt::red) && item->font(0).bold();
      };
      EXPECT_TRUE(marked(chosen));
      // The search has to be recursive, as 日用 is not a top-level item. value(0) gives null when
      // nothing is found, which the assertion catches.
      QTreeWidgetItem* other = picker->DBTreeView->findItems(u"日用"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0);
      ASSERT_TRUE(other);
      EXPECT_FALSE(marked(other));
      picker->DBTreeView->setCurrentItem(other);
      // The mark must move, not spread: choosing another class also puts the former one back to
      // black.
      EXPECT_TRUE(marked(other));
      EXPECT_FALSE(marked(chosen));
      EXPECT_EQ(chosen->foreground(0).color(), QColor(Qt::black));
      // No goods were assigned to 日用, so its list is empty.
      EXPECT_EQ(shown(*picker->cxGrid2), QStringList{});
      picker->reject();
    });
  });
}

TEST_F(PickerTest, ClosingWithStagedRowsAsksAndEachAnswerDoesItsPart) {
  inReceipt([&] {
    const auto stageAll = [](TF_Cgjh_Add& picker) {
      select(picker, {u"A1"_s, u"B2"_s});
      picker.addSelected();
      ASSERT_EQ(staged(), 2);
    };
    // 取消 keeps the picker open with its rows, 否 empties the staging and leaves the receipt.
    prompts.cancel(u"当前单据还未保存，是否保存？"_s).answer(u"当前单据还未保存，是否保存？"_s, false);
    runner.expect<TF_Cgjh_Add>([&](TF_Cgjh_Add& picker) {
      stageAll(picker);
      picker.close();
      EXPECT_TRUE(picker.isVisible());
      // Cancelling must not touch the staging, or the second close would have nothing to ask
      // about.
      EXPECT_EQ(staged(), 2);
      picker.close();
      EXPECT_FALSE(picker.isVisible());
    });
    click(*form, "btnAddOld");
    EXPECT_EQ(staged(), 0);
    EXPECT_TRUE(receiptGoods().isEmpty());
    // 是 confirms.
    prompts.answer(u"当前单据还未保存，是否保存？"_s, true);
    runner.expect<TF_Cgjh_Add>([&](TF_Cgjh_Add& picker) {
      stageAll(picker);
      // Closing with the answer yes does the work of a confirmation: the staged rows become
      // receipt lines and the staging is emptied.
      picker.close();
    });
    click(*form, "btnAddOld");
    EXPECT_EQ(receiptGoods(), (QStringList{u"A1"_s, u"B2"_s}));
    EXPECT_EQ(staged(), 0);
    prompts.verifyDone();
  });
}

TEST_F(PickerTest, RepeatQuestionIsAskedOncePerAddingAction) {
  inReceipt([&] {
    struct Case {
      bool yes;
      QStringList stagedAfter;
    };
    // The first action stages A1 and B2 without a question. The second brings both again plus C3.
    // "No" drops the two repeats but still stages C3, giving three rows; "yes" stages all three,
    // giving five.
    for (const Case& c :
         {Case{false, {u"A1"_s, u"B2"_s, u"C3"_s}}, Case{true, {u"A1"_s, u"B2"_s, u"A1"_s, u"B2"_s, u"C3"_s}}}) {
      // A single answer is queued for two repeats, so asking once per goods would run out of
      // answers.
      prompts.answer(u"该商品已添加，需要重复添加吗？"_s, c.yes);
      runner.expect<TF_Cgjh_Add>([&](TF_Cgjh_Add& picker) {
        select(picker, {u"A1"_s, u"B2"_s});
        picker.addSelected();
        select(picker, {u"A1"_s, u"B2"_s, u"C3"_s});
        picker.addSelected();  // two repeats, one question
        QStringList goods;
        qdb::Query q(&F_DataModule->ADOConn);
        openQuery(q, u"select g_sn from jxc_tempspxf where a_name = :op order by id"_s, {{u"op"_s, curOperatorName}});
        for (; !q.eof(); q.next()) goods << q.field(0).value().toString();
        EXPECT_EQ(goods, c.stagedAfter) << "answer " << c.yes;
        // Clears the rows so that the next case starts empty and the picker closes without its
        // question about unsaved rows.
        picker.deleteAllStaged();
      });
      prompts.answer(u"您确定要删除当前全部商品吗！"_s, true);
      click(*form, "btnAddOld");
    }
    prompts.verifyDone();
  });
}

TEST_F(PickerTest, OtherOperatorsStagingIsLeftAlone) {
  inReceipt([&] {
    // A row under another operator's name, present both when this operator's picker opens and when
    // it confirms; neither step may remove it or make a line of it.
    execSql(u"insert into jxc_tempspxf (g_sn, ts_sl, ts_dzl, a_name) values ('B2', 9, 1, 'other')"_s);
    runner.expect<TF_Cgjh_Add>([&](TF_Cgjh_Add& picker) {
      select(picker, {u"A1"_s, u"C3"_s});
      picker.addSelected();
      picker.confirmStaging();
    });
    click(*form, "btnAddOld");
    EXPECT_EQ(receiptGoods(), (QStringList{u"A1"_s, u"C3"_s}));
    EXPECT_EQ(staged(u"other"_s), 1);
  });
}

TEST_F(PickerTest, ConfirmLeavesANumberOtherOperatorsHoldAndTheEntryKeepsShowingIt) {
  inReceipt([&] {
    const QString first = form->entry().number();
    // Puts another operator's line under the number this entry is using, so confirming there would
    // mix the goods of two operators under one number.
    execSql(u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, a_name) values (:no, 'B2', 1, 'other')"_s, {{u"no"_s, first}});
    runner.expect<TF_Cgjh_Add>([&](TF_Cgjh_Add& picker) {
      select(picker, {u"A1"_s, u"C3"_s});
      picker.addSelected();
      picker.confirmStaging();
    });
    click(*form, "btnAddOld");
    // The picker's close re-activated the form; the entry stays on the number its lines are
    // under, and so it does at any later activation.
    const QString moved = form->entry().number();
    // Confirming has moved the entry to another number. The label, the lines in the table and the
    // grid are all checked against that one.
    EXPECT_NE(moved, first);
    EXPECT_EQ(form->control<QLabel>(u"jsn"_s)->text(), moved);
    form->activate();
    EXPECT_EQ(form->entry().number(), moved);
    EXPECT_EQ(receiptGoods(), (QStringList{u"A1"_s, u"C3"_s}));
    EXPECT_EQ(form->control<qui::DataGrid>(u"cxGrid"_s)->model()->rowCount(), 2);
  });
}

TEST_F(PickerTest, ReturnPickerAsksAboutShortStockOncePerAction) {
  // The return's lines are written straight through its kind, as its form will open it.
  csCt = u"0"_s;
  // A1 has 0 in stock, B2 has 3 and C3 has no stock row. Staging one of each leaves B2 at 2 but
  // takes A1 and C3 below zero.
  execSql(u"insert into jxc_kcsp (ck_sn, g_sn, kc_sl) values ('100001', 'A1', 0), ('100001', 'B2', 3)"_s);
  // Switches on the question about negative stock. One "no" is queued and has to cover both short
  // goods.
  csKc = u"1"_s;
  prompts.answer(u"退货后将产生负库存"_s, false);
  // No document form is open to supply a target, so the number the lines go to is set by hand. It
  // is shared state and is reset at the end of the test.
  docs::currentPickTarget() = {nullptr, u"CT2503040001"_s, u"100001"_s, u"100001"_s};
  drive.form<TF_Cgth_Add>([&](TF_Cgth_Add& opened) {
    TF_Cgth_Add* picker = &opened;
    EXPECT_EQ(picker->cxGrid1->countText(), u"合计数量3"_s);
    picker->cxGrid1->selectAll();
    picker->addSelected();
    QStringList goods;
    qdb::Query q(&F_DataModule->ADOConn);
    openQuery(q, u"select g_sn, ts_sl from jxc_tempspxf where a_name = :op order by id"_s,
              {{u"op"_s, curOperatorName}});
    for (; !q.eof(); q.next()) goods << q.field(0).value().toString();
    EXPECT_EQ(goods, (QStringList{u"B2"_s})) << "one question skips every short goods of the action";
    picker->confirmStaging();
    // Confirming writes the return line directly under the number set in the pick target, with the
    // staged quantity of 1.
    EXPECT_DOUBLE_EQ(number(u"select th_sl from jxc_thsp where gl_djh = 'CT2503040001' and g_sn = 'B2'"_s), 1);
  });
  docs::currentPickTarget() = {};
  csCt.clear();
  prompts.verifyDone();
}

// The staged rows follow the rights of the lines they become: prices and totals the cost
// right, tax and discount their settings beside it. The return stages no price after
// discount.
TEST_F(PickerTest, StagedRowsShowPricesTaxAndDiscountByTheRightsOfTheirLines) {
  // Hides the fixture's function of the same name within this test. A column the grid does not
  // have counts as not shown, the same as a hidden one.
  const auto shown = [](const qui::DataGrid* grid, const char* column) {
    const int c = grid->columnOf(QString::fromLatin1(column));
    return c >= 0 && !grid->isColumnHidden(c);
  };
  execSql(u"insert into jxc_kcsp (ck_sn, g_sn, kc_sl) values ('100001', 'A1', 5)"_s);
  for (const bool granted : {false, true}) {
    SCOPED_TRACE(granted ? "granted" : "withheld");
    canSeeCost = granted;
    // Loops over pointers so that the assignment reaches the global settings themselves and not
    // copies.
    for (QString* setting : {&csHs, &csJhzk}) *setting = granted ? u"1"_s : u"0"_s;
    // Discards existing forms, so each pass opens pickers created under the rights just set.
    qui::destroyFormInstances();
    docs::currentPickTarget() = {nullptr, u"CJ2503040001"_s, u"100001"_s, u"100001"_s};
    drive.form<TF_Cgjh_Add>([&](TF_Cgjh_Add& picker) {
      for (const char* column : {"ts_dj", "ts_zje", "ts_tax", "ts_taxdj", "ts_dzl", "g_sj"})
        EXPECT_EQ(shown(picker.cxGrid3, column), granted) << column;
      // The quantity does not depend on these rights and shows in both passes.
      EXPECT_TRUE(shown(picker.cxGrid3, "ts_sl"));
    });
    docs::currentPickTarget() = {nullptr, u"CT2503040001"_s, u"100001"_s, u"100001"_s};
    drive.form<TF_Cgth_Add>([&](TF_Cgth_Add& picker) {
      EXPECT_EQ(shown(picker.cxGrid3, "ts_dj"), granted);
      // Expected hidden in both passes: even with the rights granted, the return picker does not
      // show this column.
      EXPECT_FALSE(shown(picker.cxGrid3, "g_sj"));
    });
  }
  // The rights and settings are globals; the loop ends with them granted, so they are put back
  // here.
  canSeeCost = true;
  csHs.clear();
  csJhzk.clear();
}

}  // namespace
