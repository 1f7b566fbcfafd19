// The query frame on a tiny view of its own: a table of dated amounts with a warehouse and a
// name, listed by a frame form with the period, a contains-search field and the warehouse box.
#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/schema/tabledef.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/os/clock.h"
#include "platform/report/report.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/modal.h"
#include "queries/chartpart.h"
#include "queries/classpicker.h"
#include "queries/queryframe.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"
#include "queries/warehousebox.h"
#include "tests/support/formdriver.h"
#include "tests/support/formtest.h"
#include "tests/support/pdftext.h"
#include "tests/support/scriptedfilechooser.h"

using namespace Qt::StringLiterals;

namespace {

// A small but complete query form: the constructor builds the filter fields, the grid and the
// search, and formActivate resets the fields and searches once. The searches counter lets tests
// prove how many searches an action causes.
class TinyQuery : public queries::QueryFrame {
 public:
  TinyQuery() {
    period = addPeriod(u"日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
    key = addFilterField(u"名称："_s, u"tkey"_s);
    warehouse = addChoice(u"仓库："_s, u"comCk"_s);
    goodsClass = addClassField(u"类别："_s, u"tsplb"_s);
    addSearchButton();
    rows.setDatabase(&F_DataModule->ADOConn);
    model = new qdb::QueryModel(&rows, this);
    queries::QueryView view;
    view.columns = {
        queries::textColumn(u"t_rq"_s, u"日期"_s), queries::textColumn(u"t_name"_s, u"名称"_s),
        queries::numberColumn(u"t_je"_s, u"金额"_s, queries::ColumnFormat::Money, true),
        queries::numberColumn(u"t_cb"_s, u"成本"_s, queries::ColumnFormat::Money, true, queries::Figure::Cost)};
    // The record count in the footer, 记录数：2 for two rows, hangs on this column, as the sum does on
    // t_je.
    view.countColumn = u"t_rq"_s;
    setWindowTitle(u"小账查询"_s);
    grid = queries::viewGrid(u"cxGrid"_s, model, view);
    body()->addWidget(grid);
    setCurrentGrid(grid);
    // Runs at each search. The period is a fixed part of the condition; the other filters add
    // theirs when they have something to say, and an empty string from a helper means no
    // restriction.
    onSearch = [this] {
      ++searches;
      // Dates are compared as text. The lower bound is the bare day, because 2024-03-01 sorts
      // before 2024-03-01 00:00:00 and a row without a time would be lost; the upper bound ends in
      // 23:59:59, so 2024-03-31 15:20:00 is still inside.
      const queries::PeriodBounds b = queries::periodBounds(period.from, period.to);
      QVariantMap params{{u"from"_s, b.from}, {u"to"_s, b.to}};
      QString where = u"t_rq >= :from and t_rq <= :to"_s;
      const QString text = queries::filterText(key);
      // containsAny returns the condition and puts the pattern it needs into params, as the two
      // helpers below do with their keys. So params may be handed to the query only after the last
      // of them has run.
      if (!text.isEmpty()) where += u" and "_s + queries::containsAny({u"t_name"_s, u"t_note"_s}, u"k"_s, text, params);
      const QString ck = queries::warehouseCondition(warehouse, u"ck_sn"_s, params);
      if (!ck.isEmpty()) where += u" and "_s + ck;
      const QString gc = queries::classCondition(u"gc_sn"_s, goodsClass->classSn(), params);
      if (!gc.isEmpty()) where += u" and "_s + gc;
      rows.setSql(u"select t_rq, t_name, t_je, t_cb from tiny where "_s + where + u" order by t_rq"_s);
      rows.setParams(params);
      rows.open();
    };
  }
  void formActivate() override {
    // An activation that takeShowing turns down leaves the operator's fields as they are and does
    // not search.
    if (!takeShowing()) return;
    {
      // While the guard lives, changes to the fields start no search. Its block has to close
      // before search() below, so that opening the form counts as one search and not one for each
      // field that was reset.
      LoadingGuard loading(*this);
      queries::setThisMonth(period.from, period.to);
      key->clear();
      queries::fillWarehouseBox(warehouse, u"所有仓库"_s);
      goodsClass->fill();
    }
    search();
  }

  qui::PeriodPicker period;
  QLineEdit* key;
  QComboBox* warehouse;
  queries::ClassPicker* goodsClass;
  qui::DataGrid* grid;
  qdb::Query rows;
  qdb::QueryModel* model;
  int searches = 0;
};

// Holds the tiny table, the pinned clock and the helpers that drive a form while it is shown
// modally. The rows lie on the edges the tests ask about: the ends of months, a time on the last
// day, and names that differ only by a wildcard character.
class QueryFrameTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    createTable(TableDef{u"tiny"_s,
                         {{u"t_rq"_s, u"text"_s},
                          {u"t_name"_s, u"text"_s},
                          {u"t_note"_s, u"text"_s},
                          {u"t_je"_s, u"numeric(28,6)"_s},
                          {u"t_cb"_s, u"numeric(28,6)"_s},
                          {u"ck_sn"_s, u"text"_s},
                          {u"gc_sn"_s, u"text"_s}}});
    // The amounts are powers of two, so a sum tells which rows are in it: 6 can only be 2 + 4, the
    // two rows of March. The name axb is there to be matched wrongly by a_b if the underscore is
    // not escaped, and 500 shares its 50 with 50%.
    for (const auto& [date, name, amount, goodsClass] :
         QList<std::tuple<QString, QString, double, QString>>{{u"2024-02-29"_s, u"a_b"_s, 1, u"1000"_s},
                                                              {u"2024-03-01"_s, u"axb"_s, 2, u"1001"_s},
                                                              {u"2024-03-31 15:20:00"_s, u"50%"_s, 4, u"10011001"_s},
                                                              {u"2024-04-01"_s, u"500"_s, 8, u"1000"_s}})
      execSql(
          u"insert into tiny (t_rq, t_name, t_note, t_je, t_cb, ck_sn, gc_sn) values (:d, :n, '', :a, 1, '100001', :c)"_s,
          {{u"d"_s, date}, {u"n"_s, name}, {u"a"_s, amount}, {u"c"_s, goodsClass}});
    // Under the root 所有类别 (key 1) and 默认类别 (1000): 饮料 and its 果汁.
    execSql(
        u"insert into jxc_goodsclass (gc_sn, gc_name, gc_key, gc_pid) values "
        "('1001', '饮料', 3, 1), ('10011001', '果汁', 4, 3)"_s);
    // The 31st is chosen with care by the tests below: February has no such day, so a step of one
    // month back cannot simply keep the day number.
    qos::Clock::setFixed(QDateTime(QDate(2024, 3, 31), QTime(9, 0)));
  }
  // Tests change these globals in their bodies and do not restore them there, so they are put back
  // here, which also covers a test that an ASSERT ends early.
  void TearDown() override {
    qos::Clock::reset();
    rptTransfer = u"kcdbd.fr3"_s;
    canSeeCost = true;
    csCgyh.clear();
    FormTest::TearDown();
  }

  // Triggers the period menu's entry with this exact caption, the & of its shortcut included. FAIL
  // returns from the function, which is why this helper must stay void; the caller goes on after
  // it.
  static void pick(TinyQuery& f, const QString& caption) {
    for (QAction* a : f.findChild<QMenu*>()->actions())
      if (a->text() == caption) return a->trigger();
    FAIL() << caption.toStdString();
  }
  static QString shown(const TinyQuery& f) {
    return f.period.from->date().toString(u"yyyy-MM-dd"_s) + u".."_s + f.period.to->date().toString(u"yyyy-MM-dd"_s);
  }
  // Sends the text as key presses, one character at a time, so that the field's own key handling
  // can refuse some of them. With setText the refused characters would get in.
  static void type(QWidget* w, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(w, &press);
    }
  }
  // The action has to be registered first, because runModal returns only when the form has closed.
  // The form is new at each call, so it opens on the current clock, rights and parameters.
  void drive(std::function<void(TinyQuery&)> action) {
    TinyQuery form;
    runner.expect<TinyQuery>(std::move(action));
    qui::runModal(form);
  }
};

TEST_F(QueryFrameTest, OpensOnTheMonthWithOneSearchAndTheEndDayWhole) {
  drive([](TinyQuery& f) {
    EXPECT_EQ(f.searches, 1) << "resetting the fields runs no search of its own";
    EXPECT_EQ(shown(f), u"2024-03-01..2024-03-31"_s);
    EXPECT_EQ(f.grid->recordCount(), 2) << "the row at 15:20 on the last day is inside";
    EXPECT_EQ(f.grid->countText(), u"记录数：2"_s);
    EXPECT_EQ(f.grid->sumText(u"t_je"_s), u"6.00"_s);
    f.period.to->setDate(QDate(2024, 3, 1));
    // The date alone is changed above; F2 in the search field then starts the search, as the
    // button does further down. Only axb is dated 2024-03-01.
    QTest::keyClick(f.key, Qt::Key_F2);
    EXPECT_EQ(f.grid->recordCount(), 1) << "an end equal to the start is that whole day";
    f.period.from->setDate(QDate(2024, 3, 2));
    f.btnSearch->click();
    EXPECT_EQ(f.grid->recordCount(), 0) << "a reversed period is empty";
  });
}

TEST_F(QueryFrameTest, QuickPicksAcrossMonthEndsSetTheDatesAndSearch) {
  struct Case {
    QDate today;
    QString item, dates;
  };
  // Worked from the day given: 最近一月 runs from the first of the previous month to today; 最近七天 goes
  // back seven days, 31 to 24, so it spans eight dates. 前天 on 1 March 2024 is 28 February because
  // the leap day lies between, and 上月 in January falls into the year before.
  const QList<Case> cases{{{2024, 3, 31}, u"最近一月(&X)"_s, u"2024-02-01..2024-03-31"_s},
                          {{2024, 3, 31}, u"上月(&Z)"_s, u"2024-02-01..2024-02-29"_s},
                          {{2024, 3, 31}, u"最近七天(&W)"_s, u"2024-03-24..2024-03-31"_s},
                          {{2024, 3, 1}, u"前天(&V)"_s, u"2024-02-28..2024-02-28"_s},
                          {{2025, 1, 1}, u"上月(&Z)"_s, u"2024-12-01..2024-12-31"_s},
                          {{2024, 3, 31}, u"所有时间(&A)"_s, u"2000-01-01..9999-12-31"_s}};
  for (const Case& c : cases) {
    qos::Clock::setFixed(QDateTime(c.today, QTime(9, 0)));
    drive([&c](TinyQuery& f) {
      // The opening search is already counted here. A pick sets both dates but must add one
      // search, not two.
      const int before = f.searches;
      pick(f, c.item);
      EXPECT_EQ(shown(f), c.dates) << c.item.toStdString();
      EXPECT_EQ(f.searches, before + 1);
    });
  }
  // The clock still stands at the last case's day, 2024-03-31. The end bound stays on 9999-12-31
  // itself: the day after would begin with 10000, which sorts before 2024 as text and would shut
  // out the rows.
  drive([](TinyQuery& f) {
    pick(f, u"所有时间(&A)"_s);
    EXPECT_EQ(queries::periodBounds(f.period.from, f.period.to).to, u"9999-12-31 23:59:59"_s);
    EXPECT_EQ(f.grid->recordCount(), 4);
  });
}

TEST_F(QueryFrameTest, SearchTextIsABoundPatternWithItsWildcardsEscaped) {
  drive([this](TinyQuery& f) {
    pick(f, u"所有时间(&A)"_s);
    struct Case {
      QString typed, field;
      int rows;
    };
    // With the underscore as a wildcard a_b would find axb too and give 2 rows. 50% loses its
    // percent sign while typed, and 50 is contained in both 50% and 500. The last text loses its
    // quotes and equals sign and finds nothing, although axb contains its x.
    for (const Case& c :
         QList<Case>{{u"a_b"_s, u"a_b"_s, 1}, {u"50%"_s, u"50"_s, 2}, {u"x' or '1'='1"_s, u"x or 11"_s, 0}}) {
      f.key->clear();
      f.key->setFocus();
      type(f.key, c.typed);
      EXPECT_EQ(f.key->text(), c.field) << "reserved punctuation is refused as typed";
      f.btnSearch->click();
      EXPECT_EQ(f.grid->recordCount(), c.rows) << c.typed.toStdString();
    }
  });
}

TEST_F(QueryFrameTest, WarehouseBoxFollowsTheOperatorsBindingAndCostIsWithheld) {
  // The list in ck_asn binds the new warehouse to operator 100007, who logs in for the second half
  // of the test.
  execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn) values ('100009', '二号仓', '100007,')"_s);
  drive([](TinyQuery& f) {
    EXPECT_EQ(f.warehouse->itemText(0), u"所有仓库"_s);
    // The entry for all warehouses and three single ones.
    EXPECT_EQ(f.warehouse->count(), 4);
    EXPECT_FALSE(f.grid->isColumnHidden(f.grid->columnOf(u"t_cb"_s)));
  });
  // Parameter, right and operator are changed before the next form opens, because the box is
  // filled on activation and the grid's columns are set up in the constructor. The bound operator
  // gets his warehouse alone, without the entry for all, so he cannot search across the others;
  // the tiny rows lie in 100001.
  csCgyh = u"1"_s;
  canSeeCost = false;
  loginAs(u"100007"_s, u"小李"_s, u"100002"_s);
  drive([](TinyQuery& f) {
    ASSERT_EQ(f.warehouse->count(), 1);
    EXPECT_EQ(f.warehouse->currentText(), u"二号仓"_s);
    EXPECT_EQ(f.grid->recordCount(), 0) << "the tiny rows lie in another warehouse";
    EXPECT_TRUE(f.grid->isColumnHidden(f.grid->columnOf(u"t_cb"_s)));
  });
}

// "打印" without a layout of the member's prints the grid as it shows: the form's caption, the
// shown columns and rows, the footer's sum and the count; nothing while the grid is empty.
TEST_F(QueryFrameTest, PrintListsTheGridAsShownUnderTheFormsCaption) {
  QTemporaryDir out;
  QStringList printed;
  // Takes the place of the preview window: the report goes to a PDF whose text can be searched.
  // The hook holds references to this test's locals and must be removed before they go out of
  // scope.
  qreport::setPreviewHook([&](const qreport::Report& report) {
    report.exportPdf(out.filePath(u"list.pdf"_s));
    printed << pdfText(out.filePath(u"list.pdf"_s));
    return 0;
  });
  canSeeCost = false;
  drive([](TinyQuery& f) {
    f.btn_Prin->click();
    // The start is still 2024-03-01, so this end makes the period reversed and empties the grid
    // for the second print.
    f.period.to->setDate(QDate(2024, 2, 1));
    f.btnSearch->click();
    f.btn_Prin->click();
  });
  qreport::setPreviewHook({});
  // An ASSERT and not an EXPECT, since printed[0] is read next.
  ASSERT_EQ(printed.size(), 1) << "the empty grid prints nothing";
  const QString text = printed[0];
  // Form KC turns the full-width colon into a plain one, so 记录数：2 is looked for as 记录数:2.
  for (const QString& part : {u"小账查询"_s, u"名称"_s, u"axb"_s, u"50%"_s, u"合计"_s, u"6.00"_s, u"记录数：2"_s})
    EXPECT_TRUE(text.contains(part.normalized(QString::NormalizationForm_KC))) << part.toStdString() << "\n"
                                                                               << text.toStdString();
  // The cost column is part of the view, but canSeeCost was off when the form was built.
  EXPECT_FALSE(text.contains(u"成本"_s)) << "a withheld column stays out of the print";
}

// The class box opens its tree on a click or from the keyboard; the tree opens on the root,
// bold and red; taking a class searches it and the classes under it; Esc hides the panel
// and leaves the form open.
TEST_F(QueryFrameTest, ClassTreeTakesAClassWithItsSubclassesFromMouseOrKeyboard) {
  drive([](TinyQuery& f) {
    // The whole time span takes the period out of play, so the counts below depend on the class
    // alone.
    pick(f, u"所有时间(&A)"_s);
    queries::ClassPicker* panel = f.goodsClass;
    QTreeWidget* tree = panel->tree;
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), u"所有类别"_s);
    EXPECT_TRUE(tree->currentItem()->font(0).bold());
    EXPECT_EQ(tree->currentItem()->foreground(0).color(), QColor(Qt::red));
    EXPECT_EQ(f.grid->recordCount(), 4) << "the root adds no condition";

    QTest::mouseClick(f.findChild<QLineEdit*>(u"tsplb"_s), Qt::LeftButton);
    ASSERT_TRUE(panel->isVisible());
    // From the root the first step reaches 默认类别 and the second 饮料.
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(tree->currentItem()->text(0), u"饮料"_s);
    EXPECT_FALSE(tree->topLevelItem(0)->font(0).bold()) << "only the current node is marked";
    // Return takes the class and searches without the button. The two rows are those of 1001 and
    // 10011001; the two of class 1000 drop out.
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(f.findChild<QLineEdit*>(u"tsplb"_s)->text(), u"饮料"_s);
    EXPECT_EQ(f.grid->recordCount(), 2) << "饮料 and 果汁";

    // The panel opens a second time, now from the keyboard in the box itself.
    QTest::keyClick(f.findChild<QLineEdit*>(u"tsplb"_s), Qt::Key_Down);
    ASSERT_TRUE(panel->isVisible());
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(f.isVisible()) << "Esc hides the panel, not the form";
    f.btnSearch->click();
    EXPECT_EQ(f.grid->recordCount(), 2) << "a node moved to but not taken does not search";
  });
}

// A monthly view: year and month per bound, each bound a whole month, the months shown with
// two digits.
class TinyMonths : public queries::QueryFrame {
 public:
  TinyMonths() {
    months = addMonths(u"统计月份："_s, {u"tyear1"_s, u"tmonth1"_s, u"tyear2"_s, u"tmonth2"_s});
    addSearchButton();
    rows.setDatabase(&F_DataModule->ADOConn);
    // monthCondition writes the bounds into params while it builds the condition, so it has to run
    // before setParams.
    onSearch = [this] {
      QVariantMap params;
      const QString where = queries::monthCondition(u"t_rq"_s, queries::monthBounds(months), params);
      rows.setSql(u"select t_rq from tiny where "_s + where + u" order by t_rq"_s);
      rows.setParams(params);
      rows.open();
    };
  }
  void formActivate() override {
    if (!takeShowing()) return;
    {
      LoadingGuard loading(*this);
      queries::setThisMonth(months);
    }
    search();
  }
  queries::MonthPicker months;
  qdb::Query rows;
};

TEST_F(QueryFrameTest, MonthBoundsTakeWholeMonths) {
  TinyMonths form;
  runner.expect<TinyMonths>([](TinyMonths& f) {
    EXPECT_EQ(f.months.fromMonth->text(), u"03"_s);
    EXPECT_EQ(f.rows.recordCount(), 2) << "the opening month, its last day's row at 15:20 too";
    struct Case {
      int fromYear, fromMonth, toYear, toMonth, rows;
    };
    // February to March 2024 holds 29 February and both March rows; December 2023 to February 2024
    // holds only 29 February, across the turn of the year; April to March is reversed and finds
    // none.
    for (const Case& c : QList<Case>{{2024, 2, 2024, 3, 3}, {2023, 12, 2024, 2, 1}, {2024, 4, 2024, 3, 0}}) {
      f.months.fromYear->setValue(c.fromYear);
      f.months.fromMonth->setValue(c.fromMonth);
      f.months.toYear->setValue(c.toYear);
      f.months.toMonth->setValue(c.toMonth);
      QTest::keyClick(f.months.toMonth, Qt::Key_F2);
      EXPECT_EQ(f.rows.recordCount(), c.rows) << c.fromYear << "-" << c.fromMonth << " .. " << c.toMonth;
    }
  });
  qui::runModal(form);
}

// A list of document numbers whose double-click previews the row's document.
class TinyDocuments : public queries::QueryFrame {
 public:
  explicit TinyDocuments(queries::DocumentView view) : view_(std::move(view)) {
    rows.setDatabase(&F_DataModule->ADOConn);
    model = new qdb::QueryModel(&rows, this);
    grid = queries::viewGrid(u"cxGrid"_s, model, {{queries::textColumn(u"djh"_s, u"单据号"_s)}});
    body()->addWidget(grid);
    // The number comes from the query's current record, not from the clicked index, so the grid
    // must have moved the query to that row before this runs.
    connect(grid, &QAbstractItemView::doubleClicked, this,
            [this] { queries::previewDocument(rows.field(u"djh"_s).asText(), view_, this); });
    // The query is opened while the form is built, with no search or activation, so the docs table
    // must exist and be filled beforehand.
    openQuery(rows, u"select djh from docs order by id"_s);
  }
  qdb::Query rows;
  qdb::QueryModel* model;
  qui::DataGrid* grid;

 private:
  // Kept as a member because the double-click handler needs it long after the constructor's
  // argument is gone.
  queries::DocumentView view_;
};

// Each prefix previews its kind's layout, the one without costs for an operator who may not
// see them and the one the shop's setting names for transfers; a till ticket prints as one
// where the view looks there first; a prefix the view serves without a print of its kind is
// told; one it does not serve shows nothing.
TEST_F(QueryFrameTest, DocumentPreviewTakesTheLayoutOfTheNumbersKind) {
  struct Case {
    QString number;
    bool seesCost;
    QString layout;  // empty: no preview
  };
  // CT, BS and CF run without the cost right and get the layouts ending in 2. DB gets kcdbd2.fr3
  // although costs are visible, because that name comes from rptTransfer set below. The two XS
  // numbers differ only in that the second has a row in jxc_posxsd.
  const QList<Case> cases{{u"XS2403310001"_s, true, u"spxs.fr3"_s},
                          {u"XT2403310001"_s, true, u"xsth.fr3"_s},
                          {u"XH2403310001"_s, true, u"xshh.fr3"_s},
                          {u"CJ2403310001"_s, true, u"cgjh.fr3"_s},
                          {u"CT2403310001"_s, false, u"cgth2.fr3"_s},
                          {u"DB2403310001"_s, true, u"kcdbd2.fr3"_s},
                          {u"BS2403310001"_s, false, u"bsby2.fr3"_s},
                          {u"BY2403310001"_s, true, u"bsby.fr3"_s},
                          {u"CF2403310001"_s, false, u"cfd2.fr3"_s},
                          {u"KB2403310001"_s, true, u"kbd.fr3"_s},
                          {u"PD2403310001"_s, true, u"kcpdd.fr3"_s},
                          {u"JH2403310001"_s, true, u"khjh.fr3"_s},
                          {u"HH2403310001"_s, true, u"khjh.fr3"_s},
                          {u"XS2403310002"_s, true, u"posxsd.fr3"_s},
                          {u"RK2403310001"_s, true, {}},
                          {u"YS2403310001"_s, true, {}}};
  createTable(TableDef{u"docs"_s, {{u"djh"_s, u"text"_s}}});
  // The form lists docs in order of id, that is, as inserted, so a case's index is also its row in
  // the grid.
  for (const Case& c : cases) execSql(u"insert into docs (djh) values (:n)"_s, {{u"n"_s, c.number}});
  execSql(u"insert into jxc_posxsd (gl_djh) values ('XS2403310002')"_s);
  rptTransfer = u"kcdbd2.fr3"_s;
  // QFile::copy creates no folders, so this one must exist first. It does not overwrite either:
  // khjh.fr3 is named by two cases, and the second copy leaves the first in place.
  QDir().mkpath(programDir() + u"/report"_s);
  for (const Case& c : cases)
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + c.layout,
                programDir() + u"/report/"_s + c.layout);
  QStringList served;
  for (const Case& c : cases) served << c.number.left(2);
  // RK stays in the list and YS goes, which sets apart the two cases without a layout: a served
  // prefix brings up a message, an unserved one shows nothing at all.
  served.removeAll(u"YS"_s);
  QString shown;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    shown = QFileInfo(report.fileName()).fileName();
    return 0;
  });
  for (int row = 0; row < cases.size(); ++row) {
    const Case& c = cases[row];
    canSeeCost = c.seesCost;
    // Without this the name from the round before would remain when no preview comes, and the
    // cases with an empty layout would fail.
    shown.clear();
    // Has to be announced before the double-click that raises it; verifyDone at the end of the
    // round checks that it came.
    if (c.number.startsWith(u"RK"_s)) prompts.expectMessage(u"单据 RK2403310001 的类别暂不能在这里查看。"_s);
    TinyDocuments form({served, true});
    runner.expect<TinyDocuments>([&](TinyDocuments& f) { FormDriver::doubleClickRow(*f.grid, row); });
    qui::runModal(form);
    EXPECT_EQ(shown, c.layout) << c.number.toStdString();
    prompts.verifyDone();
  }
  qreport::setPreviewHook({});
}

// A statistics view: the grid and the chart beside it drawn from the same query at each
// search, the chart the current view of "打印" and "导出".
class TinyChart : public queries::QueryFrame {
 public:
  explicit TinyChart(queries::ChartKind kind) : kind_(kind) {
    period = addPeriod(u"日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
    addSearchButton();
    rows.setDatabase(&F_DataModule->ADOConn);
    model = new qdb::QueryModel(&rows, this);
    grid = queries::viewGrid(u"cxGrid"_s, model, {{queries::textColumn(u"t_name"_s, u"名称"_s)}});
    chart = new QChartView;
    chart->setObjectName(u"DBChart1"_s);
    // The saved picture is later expected to be at least 480 wide, which rests on this size.
    chart->setMinimumSize(480, 320);
    body()->addWidget(grid);
    body()->addWidget(chart, 1);
    setCurrentChart(chart, u"金额图"_s);
    // The query is opened first because showChart draws from its rows.
    onSearch = [this] {
      const queries::PeriodBounds b = queries::periodBounds(period.from, period.to);
      openQuery(rows, u"select t_name, t_je from tiny where t_rq between :from and :to order by t_rq"_s,
                {{u"from"_s, b.from}, {u"to"_s, b.to}});
      // left(10) cuts the time off the end bound, 2024-03-31 23:59:59 to 2024-03-31, for the
      // period in the chart's title.
      queries::showChart(chart, kind_, rows, {u"金额"_s, u"元"_s, b.from, b.to.left(10), u"t_name"_s, u"t_je"_s});
    };
  }
  void formActivate() override {
    if (!takeShowing()) return;
    {
      LoadingGuard loading(*this);
      queries::setThisMonth(period.from, period.to);
    }
    search();
  }
  qui::PeriodPicker period;
  qdb::Query rows;
  qdb::QueryModel* model;
  qui::DataGrid* grid;
  QChartView* chart;

 private:
  queries::ChartKind kind_;
};

// The names and values each kind of chart draws, in its point order.
QStringList chartPoints(const QChart* chart) {
  // A series is one of three kinds and the casts sort them out. Slices carry their own label; bars
  // and line points take their names by position from the categories of the horizontal axis.
  QStringList points;
  for (QAbstractSeries* series : chart->series()) {
    if (auto* pie = qobject_cast<QPieSeries*>(series))
      for (QPieSlice* slice : pie->slices()) points << slice->label() + u"="_s + QString::number(slice->value());
    if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) {
      const QStringList names = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0))->categories();
      // Bar set i holds its figure at category i, so the reading runs along the diagonal: set 0 at
      // 0 gives 饮料=2, set 1 at 1 gives 果汁=4.
      for (int i = 0; i < bars->count(); ++i)
        points << names.value(i) + u"="_s + QString::number(bars->barSets()[i]->at(i));
    }
    if (auto* line = qobject_cast<QLineSeries*>(series)) {
      const QStringList names = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0))->categories();
      for (int i = 0; i < line->count(); ++i) points << names.value(i) + u"="_s + QString::number(line->at(i).y());
    }
  }
  return points;
}

TEST_F(QueryFrameTest, ChartsDrawTheGridsRowsUnderTheMeasureAndPeriod) {
  // The rows are picked by amount, 2 and 4, the two that the opening month shows.
  execSql(u"update tiny set t_name = '饮料' where t_je = 2"_s);
  execSql(u"update tiny set t_name = '果汁' where t_je = 4"_s);
  struct Case {
    queries::ChartKind kind;
    QStringList points;
  };
  // The pie's shares are of the rows shown, not of the table: 2 of 6 is 33.3% and 4 of 6 is 66.7%.
  for (const Case& c : QList<Case>{{queries::ChartKind::Bars, {u"饮料=2"_s, u"果汁=4"_s}},
                                   {queries::ChartKind::Pie, {u"饮料 33.3%=2"_s, u"果汁 66.7%=4"_s}},
                                   {queries::ChartKind::Line, {u"饮料=2"_s, u"果汁=4"_s}}}) {
    TinyChart form(c.kind);
    runner.expect<TinyChart>([&c](TinyChart& f) {
      ASSERT_EQ(f.grid->recordCount(), 2);
      const QChart* chart = f.chart->chart();
      EXPECT_EQ(chartPoints(chart), c.points) << int(c.kind);
      EXPECT_EQ(chart->title(), u"金额(2024-03-01至2024-03-31)"_s);
      EXPECT_FALSE(chart->legend()->isVisible());
      // A pie has no axes, so value(0) would be a null pointer there.
      if (c.kind != queries::ChartKind::Pie) EXPECT_EQ(chart->axes(Qt::Vertical).value(0)->titleText(), u"金额(元)"_s);
      // A bar's label writes a stock value of hundreds of millions whole, not as 4.27082e+08,
      // and a sum to the cent, without the noise of its binary fractions.
      for (QAbstractSeries* series : chart->series())
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
          // In the 'g' format the precision counts significant digits. The figure below needs 11
          // of them, and 15 would bring back its .480003, so a precision from 11 to 14 satisfies
          // both.
          EXPECT_EQ(QString::number(427081956.2, 'g', bars->labelsPrecision()), u"427081956.2"_s);
          EXPECT_EQ(QString::number(551734071.480003, 'g', bars->labelsPrecision()), u"551734071.48"_s);
          EXPECT_EQ(bars->labelsAngle(), 0) << "two short figures lie level";
        }
      // The next search draws the chart anew from the grid's rows.
      f.period.to->setDate(QDate(2024, 3, 1));
      // The period is now 1 March alone, which leaves one row. The view is asked for its chart
      // again, so the check holds whether the search refills the chart or replaces it.
      f.btnSearch->click();
      EXPECT_EQ(chartPoints(f.chart->chart()).size(), 1);
    });
    qui::runModal(form);
  }
}

// "打印" prints the chart on the printer the dialog sets up; "导出" saves it as a picture; an
// empty chart does neither.
TEST_F(QueryFrameTest, ChartPrintsAndSavesAsAPicture) {
  QTemporaryDir out;
  const QString pdf = out.filePath(u"chart.pdf"_s), png = out.filePath(u"金额图"_s);
  ScriptedFileChooser chooser;
  // One save is answered here and one print dialog is expected below, though both buttons are
  // clicked twice: the second round, on a chart without rows, must open neither.
  chooser.answerSave(png);
  TinyChart form(queries::ChartKind::Bars);
  runner.expect<TinyChart>([](TinyChart& f) {
    f.btn_Prin->click();
    f.btn_Export->click();
    // No row is dated 2 March, so this search empties the chart.
    f.period.from->setDate(QDate(2024, 3, 2));
    f.period.to->setDate(QDate(2024, 3, 2));
    f.btnSearch->click();
    f.btn_Prin->click();
    f.btn_Export->click();
  });
  // Sets the dialog's own printer to write a PDF, so the test needs no device and can read the
  // page back. It is registered before runModal, which does not return until the form is closed.
  runner.expect<QPrintDialog>([&](QPrintDialog& dialog) {
    dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog.printer()->setOutputFileName(pdf);
    dialog.done(QDialog::Accepted);
  });
  qui::runModal(form);
  runner.verifyDone();
  chooser.verifyDone();
  const QString printed = pdfText(pdf).normalized(QString::NormalizationForm_KC);
  for (const QString& part : {u"金额(2024-03-01至2024-03-31)"_s, u"金额(元)"_s, u"axb"_s})
    EXPECT_TRUE(printed.contains(part)) << part.toStdString() << "\n" << printed.toStdString();
  // The path given to the chooser has no suffix, so the file is found under the name with .png
  // added.
  QImage picture(png + u".png"_s);
  EXPECT_FALSE(picture.isNull()) << "saved with the chooser's suffix";
  EXPECT_GE(picture.width(), 480);
}

// A filter dialog ("_Cx") as the frame runs it: "确定(F5)" sets dialogFlag, "退出(Esc)" does not.
class TinyFilter : public qui::BaseForm {
 public:
  TinyFilter() {
    auto* ok = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
    auto* exit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
    auto* row = new QHBoxLayout(this);
    row->addWidget(ok);
    row->addWidget(exit);
    connect(ok, &QPushButton::clicked, this, [this] {
      // The flag must be set before accept(), which ends the dialog; the caller looks at it
      // afterwards. The exit button rejects and leaves the flag untouched.
      dialogFlag = u"1"_s;
      accept();
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
  }
};

// The frame searches with the dialog's controls only when it was confirmed, and clears the
// flag before and after, so a flag left over from an earlier dialog confirms nothing.
TEST_F(QueryFrameTest, FilterDialogCountsOnlyWhenConfirmed) {
  struct Case {
    Qt::Key key;
    QString leftOver;
    bool confirmed;
  };
  // The third case proves the clearing beforehand: Esc does not touch the flag, so a 1 left from
  // an earlier dialog would otherwise count as a confirmation.
  for (const Case& c :
       QList<Case>{{Qt::Key_F5, {}, true}, {Qt::Key_Escape, {}, false}, {Qt::Key_Escape, u"1"_s, false}}) {
    dialogFlag = c.leftOver;
    TinyFilter dialog;
    runner.expect<TinyFilter>([&c](TinyFilter& d) { FormDriver::press(d, c.key); });
    EXPECT_EQ(queries::QueryFrame::runFilterDialog(dialog), c.confirmed) << int(c.key) << c.leftOver.toStdString();
    EXPECT_TRUE(dialogFlag.isEmpty());
    runner.verifyDone();
  }
}

}  // namespace
