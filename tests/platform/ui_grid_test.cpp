/*
 * Checks what a grid shows and does when it sits on a query model: footer texts, colours,
 * captions, widths, focus, height, bands and export to a workbook. The fixture builds a small
 * database file in a temporary folder and chains database, query, model and grid, so opening the
 * query is what brings rows into the grid. Tests put settings on the grid before or after that
 * opening, often close and open the query again, and read the result back from the grid or its
 * model. The grid's settings are addressed by column name, because the column's position depends
 * on the query's current SQL.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/excel/workbookreader.h"
#include "platform/ui/bandedheader.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridexport.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

class DataGridTest : public ::testing::Test {
 protected:
  // The query gets its SQL here but is not opened, so that each test decides which settings come
  // before the first opening. If the folder check fails, gtest skips the test body.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    db.open(dir.filePath("grid.mdb"), "grid-key");
    db.exec("create table t (g_sn varchar(20), g_name varchar(40), sl real, je real, flag integer)");
    // The expected figures below rest on these rows: sl adds up to 4.5, je to 30.505, and only the
    // middle row carries flag 1.
    const QList<QVariantList> rows = {
        {"001", "钢管", 2.0, 10.005, 0}, {"002", "铜线", -1.5, 20.0, 1}, {"003", "螺丝", 4.0, 0.5, 0}};
    for (const QVariantList& r : rows)
      db.exec("insert into t values (:sn, :name, :sl, :je, :flag)",
              {{"sn", r[0]}, {"name", r[1]}, {"sl", r[2]}, {"je", r[3]}, {"flag", r[4]}});
    query.setSql("select g_sn, g_name, sl, je, flag from t order by g_sn");
    grid.setQueryModel(&model);
  }

  // Declaration order matters: members are destroyed from the last to the first, so the grid goes
  // before its model, the model before its query, the query before the database, and the folder
  // last.
  QTemporaryDir dir;
  qdb::Database db;
  qdb::Query query{&db};
  qdb::QueryModel model{&query};
  qui::DataGrid grid;
};

TEST_F(DataGridTest, FooterShowsCountAndSumsAndFollowsTheQuery) {
  grid.addSum("je", 2);
  // The name is given in capitals although the query says sl, so sums must find their column
  // whatever the case.
  grid.addSum("SL", 3);
  int changes = 0;
  QObject::connect(&grid, &qui::DataGrid::footerChanged, [&] { ++changes; });

  EXPECT_EQ(grid.countText(), "记录数：0");
  query.open();
  EXPECT_EQ(grid.countText(), "记录数：3");
  EXPECT_EQ(grid.sumText("je"), "30.51");  // 30.505 rounds up
  // 2.0 - 1.5 + 4.0 = 4.5, shown with the three decimals asked for in addSum.
  EXPECT_EQ(grid.sumText("sl"), "4.500");
  // A column without a sum has an empty text, unlike a summed column without rows, which shows a
  // zero with its decimals.
  EXPECT_EQ(grid.sumText("g_name"), "");
  EXPECT_GT(changes, 0);

  query.close();
  EXPECT_EQ(grid.countText(), "记录数：0");
  EXPECT_EQ(grid.sumText("je"), "0.00");

  // A different column list and a bound parameter: the rows with flag 0 are 001 and 003, so je
  // sums to 10.005 + 0.5 = 10.505 and shows as 10.51.
  query.setSql("select g_sn, je from t where flag = :flag");
  query.setParam("flag", 0);
  query.open();
  EXPECT_EQ(grid.countText(), "记录数：2");
  EXPECT_EQ(grid.sumText("je"), "10.51");
  EXPECT_EQ(grid.sumText("sl"), "0.000") << "a summed column the query lacks sums to nothing";
}

TEST_F(DataGridTest, CaptionsDecimalsAndHiddenColumnsSurviveAReopen) {
  grid.setCaption("g_name", "商品名称");
  grid.setColumnDecimals("je", 2);
  grid.setColumnHidden("flag", true);
  grid.setColumnWidth("g_name", 160);
  // The settings are made once, while the query is closed. The first pass shows that they wait for
  // the columns to appear, the second that closing does not lose them.
  for (int pass = 0; pass < 2; ++pass) {
    query.open();
    const int name = grid.columnOf("g_name"), je = grid.columnOf("je"), flag = grid.columnOf("flag");
    EXPECT_EQ(grid.model()->headerData(name, Qt::Horizontal).toString(), "商品名称");
    // A column without a caption is headed by its field name.
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "g_sn");
    // The stored 10.005 is shown as 10.01: the half is rounded up in the shown text, as in the
    // footer.
    EXPECT_EQ(grid.model()->index(0, je).data().toString(), "10.01");
    EXPECT_EQ(grid.model()->index(1, je).data().toString(), "20.00");
    EXPECT_TRUE(grid.isColumnHidden(flag));
    EXPECT_FALSE(grid.isColumnHidden(name));
    EXPECT_EQ(grid.columnWidth(name), 160);
    query.close();
  }
  // Changed while the query is closed, so the new state can only show after the next opening.
  grid.setColumnHidden("flag", false);
  query.open();
  EXPECT_FALSE(grid.isColumnHidden(grid.columnOf("flag")));
}

TEST_F(DataGridTest, RedRowsAndCellsFollowTheirRules) {
  query.open();
  // The row rule picks the middle row as a whole; the cell rule picks a single cell, sl of the
  // last row, since 4.0 is the one value above 3.
  grid.setRedRows([](const qdb::Query& q, int row) { return q.value(row, "flag").toInt() == 1; });
  grid.setRedCells([](const qdb::Query& q, int row, const QString& column) {
    return column == "sl" && q.value(row, "sl").toDouble() > 3;
  });
  // Asks the grid's model for the foreground role, the way a view gets its text colour; the checks
  // after it ask cellColour, which has no value where no rule applies.
  auto colour = [&](int row, const char* column) {
    return grid.model()->index(row, grid.columnOf(column)).data(Qt::ForegroundRole).value<QColor>();
  };
  EXPECT_EQ(colour(1, "g_name"), QColor(Qt::red));
  EXPECT_EQ(colour(1, "je"), QColor(Qt::red));
  EXPECT_EQ(colour(2, "sl"), QColor(Qt::red));
  EXPECT_FALSE(grid.cellColour(2, grid.columnOf("je")).has_value());
  EXPECT_FALSE(grid.cellColour(0, grid.columnOf("sl")).has_value());

  // Two grids on one data source keep their own rules.
  qui::DataGrid other;
  // Row 1 is red in the first grid. The second shares the model but was given no rules, so the
  // same row has no colour there.
  other.setQueryModel(&model);
  EXPECT_FALSE(other.cellColour(1, 0).has_value());
}

TEST_F(DataGridTest, ColourRulesGiveTheirOwnColourFirstSetFirst) {
  query.open();
  // Row 1 meets all three rules in its sl or je cells, so the order in which they are set decides:
  // blue, then red, then green.
  grid.setColourRule("blueSl", grid.nonZeroCells("SL"), Qt::blue);
  grid.setRedRows([](const qdb::Query& q, int row) { return q.value(row, "flag").toInt() == 1; });
  grid.setColourRule("greenJe", grid.nonZeroCells("je"), Qt::darkGreen);
  auto colour = [&](int row, const char* column) { return grid.cellColour(row, grid.columnOf(column)); };
  EXPECT_EQ(colour(0, "sl"), QColor(Qt::blue));
  EXPECT_EQ(colour(1, "sl"), QColor(Qt::blue)) << "the rule set first wins over the red row";
  EXPECT_EQ(colour(1, "g_name"), QColor(Qt::red));
  EXPECT_EQ(colour(0, "je"), QColor(Qt::darkGreen));
  EXPECT_FALSE(colour(0, "g_name").has_value());

  grid.setRedColour(Qt::magenta);
  EXPECT_EQ(colour(1, "g_name"), QColor(Qt::magenta));
  EXPECT_EQ(colour(0, "sl"), QColor(Qt::blue)) << "the red colour leaves the other rules alone";

  grid.setColourRule("blueSl", grid.nonZeroCells("sl"), Qt::darkYellow);
  EXPECT_EQ(colour(1, "sl"), QColor(Qt::darkYellow)) << "a rule set again keeps its place";
  // An empty function takes a rule away. With the blue and red rules gone, je of row 1, red until
  // now because that rule came earlier, falls to the green one.
  grid.setColourRule("blueSl", {}, Qt::blue);
  grid.setRedRows({});
  EXPECT_EQ(colour(1, "sl"), std::nullopt);
  EXPECT_EQ(colour(1, "je"), QColor(Qt::darkGreen));

  // A column holding zero, or missing from the reopened query, is not picked.
  db.exec("update t set je = 0 where g_sn = '001'");
  // The new query has no sl, and the picker must answer false for it instead of failing.
  query.setSql("select g_sn, je from t order by g_sn");
  query.open();
  EXPECT_FALSE(colour(0, "je").has_value());
  EXPECT_FALSE(grid.nonZeroCells("sl")(query, 0, "sl"));

  // A column with decimals picks what it shows as non-zero: a residue shown as 0.00 is not.
  grid.setColumnDecimals("je", 2);
  // With two decimals, -0.004 is shown as zero and is not picked, while 0.005 rounds to 0.01 and
  // is.
  for (const auto& [je, picked] :
       {std::pair{1.42e-14, false}, std::pair{-0.004, false}, std::pair{0.005, true}, std::pair{-0.01, true}}) {
    db.exec("update t set je = :je where g_sn = '001'", {{"je", je}});
    query.open();
    EXPECT_EQ(colour(0, "je").has_value(), picked) << je;
  }
}

TEST_F(DataGridTest, TheCountStandsUnderItsChosenColumnWhileItIsShown) {
  // The sum on g_sn occupies the first column, which pushes the count to the next one, g_name.
  grid.addSum("g_sn", 0);
  query.open();
  EXPECT_EQ(grid.footerCountColumn(), grid.columnOf("g_name")) << "the first shown column without a sum";
  grid.setCountColumn("JE");
  EXPECT_EQ(grid.footerCountColumn(), grid.columnOf("je"));
  // Hiding the chosen column sends the count back to the default place; the choice itself is not
  // needed again before the query changes.
  grid.setColumnHidden("je", true);
  EXPECT_EQ(grid.footerCountColumn(), grid.columnOf("g_name"));
  grid.setColumnHidden("je", false);
  query.setSql("select g_sn, g_name, flag from t");
  query.open();
  EXPECT_EQ(grid.footerCountColumn(), grid.columnOf("g_name")) << "a count column the query lacks";

  // A summary's caption under the number column, the count alone under the name.
  query.setSql("select g_sn, g_name, je from t");
  query.open();
  // The sum on g_sn has to go first, as the count's caption is about to be placed under that
  // column.
  grid.clearSums();
  grid.setCountColumn("g_sn");
  // -1 means that the number has no column of its own and stands with its caption.
  EXPECT_EQ(grid.footerCountNumberColumn(), -1);
  grid.setCountNumberColumn("G_NAME");
  EXPECT_EQ(grid.footerCountColumn(), grid.columnOf("g_sn"));
  EXPECT_EQ(grid.footerCountNumberColumn(), grid.columnOf("g_name"));
  grid.setColumnHidden("g_name", true);
  EXPECT_EQ(grid.footerCountNumberColumn(), -1) << "hidden: the number follows its caption again";
}

// The grid's current row is its query's: a click, the keys and selectRow move the query there,
// and a press on the current row brings back a query that code walked elsewhere meanwhile.
TEST_F(DataGridTest, TheQueryFollowsTheRowChosenByMouseOrKeys) {
  query.open();
  // The grid must be laid out and shown, since the clicks are aimed at the centre of a cell's
  // visual rectangle.
  grid.resize(500, 300);
  grid.show();
  const auto click = [&](int row) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid.visualRect(grid.model()->index(row, 1)).center());
  };
  click(2);
  EXPECT_EQ(query.recNo(), 2);
  EXPECT_EQ(query.field("g_sn").asText(), "003");
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(query.recNo(), 1);
  grid.selectRow(0);
  EXPECT_EQ(query.recNo(), 0);
  // Moves only the query. Row 0 is still the grid's current row, so the next click changes no
  // selection and the press itself must bring the query back.
  query.last();
  click(0);
  EXPECT_EQ(query.recNo(), 0);
  query.close();
  query.open();  // reopened: no row chosen, the query on its first
  EXPECT_FALSE(grid.currentIndex().isValid());
  EXPECT_EQ(query.recNo(), 0);
}

// A column nothing sized grows to show a long text whole, as far as a limit, and never becomes
// narrower than the default; a width set by name and a fitted column keep their own.
TEST_F(DataGridTest, ColumnsGrowToShowTheirTextsWhole) {
  const QString number = u"XS26121610001"_s, name = u"鑫隆不锈钢管 DN15 加厚型"_s;
  db.exec("insert into t values (:sn, :name, 1, 1, 0)", {{"sn", number}, {"name", name}});
  // Eighty wide characters would need far more than the limit, so g_name must stop growing between
  // 300 and 320 pixels.
  db.exec("insert into t values ('004', :long, 1, 1, 0)", {{"long", QString(80, QChar(u'长'))}});
  // A width set by hand before the opening must win over growing, which the check for 40 confirms.
  grid.setColumnWidth("je", 40);
  query.open();
  const auto width = [&](const char* column) { return grid.columnWidth(grid.columnOf(column)); };
  const QFontMetrics metrics(grid.font());
  EXPECT_GT(width("g_sn"), metrics.horizontalAdvance(number));
  EXPECT_GE(width("g_name"), 300) << "the long name grows the column";
  EXPECT_LE(width("g_name"), 320) << "as far as the limit";
  EXPECT_EQ(width("sl"), grid.horizontalHeader()->defaultSectionSize()) << "short texts keep the default";
  EXPECT_EQ(width("je"), 40);

  // Rows that come in later grow their column too.
  query.close();
  // Leaves one row with short texts, so that the column's width before the reload is not already
  // that of the long numbers.
  db.exec("delete from t where g_sn <> '001'");
  query.open();
  const int before = width("g_sn");
  db.exec("insert into t values ('9999999999999999999', 'x', 1, 1, 0)");
  // A reload without closing: growth must follow the new rows as well as a fresh opening.
  query.reload();
  EXPECT_GT(width("g_sn"), before);

  grid.setColumnsGrowToContents(false);
  query.close();
  query.open();
  EXPECT_EQ(width("g_name"), grid.horizontalHeader()->defaultSectionSize());
}

// A caption given to an open grid, with rows or none, is shown whole; a set width stays.
TEST_F(DataGridTest, ACaptionGivenAfterTheOpeningWidensItsColumn) {
  // Without rows, only the caption can be the reason for a wider column.
  db.exec("delete from t");
  grid.setColumnWidth("je", 40);
  query.open();
  const QString caption = u"拆分成商品的名称与规格型号"_s;
  grid.setCaption("g_name", caption);
  grid.setCaption("je", caption);
  const QHeaderView* header = grid.horizontalHeader();
  const int name = grid.columnOf("g_name");
  EXPECT_GT(header->sectionSize(name), header->defaultSectionSize());
  EXPECT_GE(header->sectionSize(name), header->sectionSizeHint(name));
  EXPECT_EQ(header->sectionSize(grid.columnOf("je")), 40);
}

// The footer is shown whole too: a fitted column keeps room for the count's caption standing
// alone under it, and a sum wider than every value widens its column.
TEST_F(DataGridTest, ColumnsMakeRoomForTheirFooter) {
  db.exec("delete from t");
  // Forty times 999999999 is 39999999960, longer than each single value, so a width taken from the
  // cells alone would cut the sum.
  for (int i = 0; i < 40; ++i) db.exec("insert into t values ('1', 'x', 1, 999999999, 0)");
  grid.setColumnFitsContents("g_sn");
  grid.setCountColumn("g_sn");
  // Moves the number under another column, which leaves the caption alone under g_sn, whose cells
  // hold a single digit.
  grid.setCountNumberColumn("g_name");
  grid.setCountCaption(u"单据合计："_s);
  grid.addSum("je", 2);
  query.open();
  const QFontMetrics metrics(grid.footer()->font());
  EXPECT_GE(grid.columnWidth(grid.columnOf("g_sn")), metrics.horizontalAdvance(u"单据合计："_s));
  EXPECT_GE(grid.columnWidth(grid.columnOf("je")), metrics.horizontalAdvance(grid.sumText("je")));
}

// Tab leaves a grid for the next control instead of walking its cells.
TEST_F(DataGridTest, TabLeavesTheGrid) {
  query.open();
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* before = new QLineEdit(&form);
  auto* owned = new qui::DataGrid(&form);
  auto* after = new QPushButton(u"加入所选商品"_s, &form);
  // The casts give the braced list one element type; the three pointer types would not let the
  // compiler deduce it.
  for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(owned), static_cast<QWidget*>(after)})
    layout->addWidget(w);
  owned->setQueryModel(&model);
  form.show();
  // Keyboard focus belongs to the active window, so the form must be active before setFocus and
  // hasFocus mean anything.
  QApplication::setActiveWindow(&form);
  owned->setFocus();
  // Gives the grid a current cell, from which Tab could otherwise walk on to the next one.
  owned->selectRow(0);
  QTest::keyClick(owned, Qt::Key_Tab);
  EXPECT_TRUE(after->hasFocus());
}

// A short list of figures shows every row, however little room its layout offers it, beside a
// grid that takes the rest; rows coming in make it taller.
TEST_F(DataGridTest, AGridWhoseHeightFollowsItsRowsShowsThemAllBesideAStretchingGrid) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* figures = new qui::DataGrid(&form);
  auto* detail = new QTableView(&form);
  // Stretch factors of 1 and 20 offer the figures about a twenty-first of the height, too little
  // for their rows unless the grid asks for more.
  layout->addWidget(figures, 1);
  layout->addWidget(detail, 20);
  figures->setQueryModel(&model);
  figures->setHeightFollowsRows(true);
  form.resize(400, 600);
  query.open();
  form.show();
  // Lets the pending layout work run; heights read before it would be stale.
  QApplication::processEvents();
  const int threeRows = figures->height();
  // A scroll range of zero means that no row lies out of view.
  EXPECT_EQ(figures->verticalScrollBar()->maximum(), 0);
  EXPECT_GE(figures->viewport()->height(), figures->verticalHeader()->length());
  EXPECT_GT(detail->height(), threeRows);

  for (int i = 0; i < 4; ++i) db.exec("insert into t values ('9', '垫片', 1, 1, 0)");
  query.open();
  QApplication::processEvents();
  EXPECT_GT(figures->height(), threeRows);
  EXPECT_EQ(figures->verticalScrollBar()->maximum(), 0);
}

TEST(DataGridNumbers, AreRoundedHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // 2.675 has no exact binary form and is stored slightly below, so plain rounding would give
  // 2.67. 1234.5 goes to 1235, not to the even neighbour, and -0.001 loses its minus sign along
  // with its digits.
  const Case cases[] = {{2.675, 2, "2.68"},  {-2.675, 2, "-2.68"}, {1234.5, 0, "1235"},
                        {-0.001, 2, "0.00"}, {0, 3, "0.000"},      {0.1 + 0.2, 2, "0.30"}};
  for (const Case& c : cases) EXPECT_EQ(qui::DataGrid::defaultNumberText(c.value, c.decimals), c.text) << c.value;
}

}  // namespace

TEST_F(DataGridTest, ExportWritesTheShownColumnsUnderTheirCaptionsWithNumbersAsNumbers) {
  grid.setCaption("g_name", "商品名称");
  grid.setColumnHidden("flag", true);
  // Makes the grid show 10.01 for the first row, so that the 10.005 read back below proves the
  // export takes the value and not the shown text.
  grid.setColumnDecimals("je", 2);
  query.open();
  const QString path = dir.filePath("export.xlsx");
  qui::exportGridToWorkbook(grid, path);

  qexcel::WorkbookReader reader;
  reader.prepare(path);
  const QList<QStringList> rows = reader.readSheet();
  // The caption row and three data rows; flag is hidden and must be absent from each.
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0], QStringList({"g_sn", "商品名称", "sl", "je"}));
  EXPECT_EQ(rows[1], QStringList({"001", "钢管", "2", "10.005"})) << "numbers keep their value, not the shown text";
  EXPECT_EQ(rows[2][2], "-1.5");
  EXPECT_FALSE(QFile::exists(path + ".part"));
}

TEST_F(DataGridTest, ExportIntoAMissingFolderFailsNamingTheFileAndLeavesNothing) {
  query.open();
  EXPECT_THROW(qui::exportGridToWorkbook(grid, dir.filePath("missing/export.xlsx")), qexcel::ExcelError);
  EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
}

// A withheld column stays hidden whatever setColumnHidden says and across a reopen; freed, it
// shows or hides as setColumnHidden last said.
TEST_F(DataGridTest, AWithheldColumnStaysHiddenUntilItIsFreed) {
  query.open();
  const auto hidden = [&](const char* column) { return grid.isColumnHidden(grid.columnOf(column)); };
  grid.setColumnWithheld("je", true);
  grid.setColumnHidden("je", false);
  EXPECT_TRUE(hidden("je"));
  query.close();
  query.open();
  EXPECT_TRUE(hidden("je"));
  EXPECT_FALSE(hidden("sl"));
  grid.setColumnWithheld("je", false);
  EXPECT_FALSE(hidden("je"));
  // Hidden before it is withheld, so freeing it must leave it hidden, whereas je was last told to
  // show and came back.
  grid.setColumnHidden("sl", true);
  grid.setColumnWithheld("sl", true);
  grid.setColumnWithheld("sl", false);
  EXPECT_TRUE(hidden("sl"));
}

// A banded header stands twice as high, each column under its band, and the grid it is put on
// keeps its column widths and footer sums across a reopen.
TEST_F(DataGridTest, BandsStandOverTheirColumnsAndTheGridKeepsItsSettings) {
  grid.setColumnWidth("g_name", 140);
  grid.addSum("sl", 1);
  // Taken before setBands, which puts another header on the grid; afterwards there is no plain
  // height to compare with.
  const int plainHeight = grid.horizontalHeader()->sizeHint().height();
  qui::setBands(grid, {{"商品", {"g_sn", "g_name"}}, {"数量", {"SL"}}});
  auto* header = qobject_cast<qui::BandedHeader*>(grid.horizontalHeader());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->sizeHint().height(), 2 * plainHeight);
  query.open();
  query.close();
  query.open();
  // Asserted, because the next lines read through the returned pointer; a column outside the bands
  // gives null.
  ASSERT_TRUE(header->bandOf(grid.columnOf("g_name")));
  EXPECT_EQ(header->bandOf(grid.columnOf("g_name"))->caption, "商品");
  EXPECT_EQ(header->bandOf(grid.columnOf("sl"))->caption, "数量");
  EXPECT_EQ(header->bandOf(grid.columnOf("je")), nullptr);
  EXPECT_EQ(grid.columnWidth(grid.columnOf("g_name")), 140);
  EXPECT_EQ(grid.sumText("sl"), "4.5");
  // The new list replaces the old one as a whole: g_name is no longer named and so loses its band.
  qui::setBands(grid, {{"商品", {"g_sn"}}});
  EXPECT_EQ(grid.horizontalHeader(), header) << "the same header takes the new bands";
  EXPECT_EQ(header->bandOf(grid.columnOf("g_name")), nullptr);
}
