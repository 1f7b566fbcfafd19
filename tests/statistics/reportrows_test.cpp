// The statistics' rows on the generated report shop stay what they were: each view as the
// operator searches it over the last month and the last year of the ledger (the period set,
// F2 pressed), its rows checked against their count and digest — the purchase-sales-stock
// statistics and the document query, the outbound cost sync's writes, the daily and monthly in
// and out reports with the business analysis, the goods statistics, the salesman statistics and
// the back office's views on the tills.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/stocktools/outboundcostsync.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "statistics/djcx.h"
#include "statistics/jxctj.h"
#include "statistics/posxshy.h"
#include "statistics/posxslsz.h"
#include "statistics/posxsph.h"
#include "statistics/posxssytj.h"
#include "statistics/posxstj.h"
#include "statistics/rbyb.h"
#include "statistics/spcgtj.h"
#include "statistics/spxsph.h"
#include "statistics/spxstj.h"
#include "statistics/spxstjfxqueries.h"
#include "statistics/ywycgtj.h"
#include "statistics/ywyxstj.h"
#include "statistics/yyfx.h"
#include "tests/support/reportshop.h"

using namespace Qt::StringLiterals;

namespace {

// Each test opens a view through drive, sets its period and options on the widgets, searches, and
// compares what the grid or query then holds with the entry of that name in kShown. The recorded
// counts and digests belong to the generated shop's data, so changing that data changes them even
// when no statement has changed. The helpers are static so that the lambdas handed to drive can
// call them without capturing the test.
class StatisticsRowsTest : public ReportShopTest {
 protected:
  // Both periods end on lastDay() and differ only in where they start. Both ends count: the
  // analysis by days is recorded with 31 rows for the month and 366 for the year.
  static void period(QDateEdit* from, QDateEdit* to, bool year) {
    from->setDate(year ? yearStart() : monthStart());
    to->setDate(lastDay());
  }
  // The same two periods for views that ask for year and month instead of dates. For the month
  // both ends name the same month, so the analysis by months has 1 row; for the year it has 12.
  static void months(const queries::MonthPicker& m, bool year) {
    const QDate first = year ? yearStart() : monthStart();
    m.fromYear->setValue(first.year());
    m.fromMonth->setValue(first.month());
    m.toYear->setValue(lastDay().year());
    m.toMonth->setValue(lastDay().month());
  }
  // F2 goes to the form as the operator's key would and searches the page in view, so a test must
  // bring the page forward and set its fields before calling this.
  static void search(QWidget& form) { FormDriver::press(form, Qt::Key_F2); }
  // The view's name is both the key into kShown and the label handed to the comparison.
  // QHash::value gives a default-constructed Shown for a name it does not hold, so each name
  // checked needs its own entry.
  static void check(const QString& view, const qui::DataGrid& grid) { expectRows(view, grid, kShown.value(view)); }
  // For rows that no grid shows: the tables after the cost sync and the goods analysis.
  static void check(const QString& view, const qdb::Query& query) { expectRows(view, query, kShown.value(view)); }
  static void checkText(const QString& view, const QString& text) { expectText(view, text, kShown.value(view)); }

  // Keyed by view name. Many names are put together in the tests, for instance "inbound" + " days"
  // + " year" + " detail", or "ranking page %1%2" with 2 and " year", so rewording a part there
  // means renaming the entries here as well.
  static const QHash<QString, Shown> kShown;
};

// What each view showed before the statements were made cheaper.
const QHash<QString, ReportShopTest::Shown> StatisticsRowsTest::kShown = {
    {u"jxctj detail month"_s, {113, "f9e72c14a0cd0279"}},
    {u"jxctj detail year"_s, {1253, "5237764f2844dbc0"}},
    {u"jxctj detail year at cost"_s, {1253, "db2b9690f9046185"}},
    {u"jxctj summary month"_s, {68, "ed80273748e81b94"}},
    {u"jxctj summary year"_s, {101, "63468af11ae12986"}},
    {u"jxctj summary year at cost"_s, {101, "1567fedcffb038d5"}},
    {u"jxctj summary year every balance"_s, {101, "b160db9ecb299cf6"}},
    {u"jxctj summary month every balance"_s, {101, "ff5e8a0f883d096e"}},
    {u"jxctj summary month every balance one warehouse"_s, {100, "a69c7cb421c6d942"}},
    {u"jxctj summary month one warehouse"_s, {19, "59125d8d59cd99c2"}},
    {u"djcx month"_s, {46, "77b6a924f4eaa587"}},
    {u"cost sync ledger"_s, {2817, "d345dcc4b6d5e300"}},
    {u"cost sync sale lines"_s, {1256, "29bdf5e423d3b333"}},
    {u"inbound days month"_s, {61, "e4b362c4edc33ba7"}},
    {u"inbound days month detail"_s, {1, "287d10cf3f7e9783"}},
    {u"inbound months month"_s, {61, "071752605c8d19a2"}},
    {u"inbound months month detail"_s, {1, "3eff4bc4d095a355"}},
    {u"inbound days year"_s, {548, "4b8e5c5b67c71ac6"}},
    {u"inbound days year detail"_s, {1, "287d10cf3f7e9783"}},
    {u"inbound months year"_s, {548, "255d3647bce3596b"}},
    {u"inbound months year detail"_s, {1, "3eff4bc4d095a355"}},
    {u"outbound days month"_s, {44, "15cb89753c2891f5"}},
    {u"outbound days month detail"_s, {1, "fd96b9e9881f1428"}},
    {u"outbound months month"_s, {44, "faba79bc5ed118e2"}},
    {u"outbound months month detail"_s, {1, "fd96b9e9881f1428"}},
    {u"outbound days year"_s, {566, "75ece6c8b071cdfd"}},
    {u"outbound days year detail"_s, {1, "fd96b9e9881f1428"}},
    {u"outbound months year"_s, {563, "0c5daeb273fc6a89"}},
    {u"outbound months year detail"_s, {1, "fd96b9e9881f1428"}},
    {u"analysis overview month"_s, {0, "5fc12c5fe8bd82dc"}},
    {u"analysis days month"_s, {31, "d6761ced9cac4da3"}},
    {u"analysis months month"_s, {1, "8921adfc35960f63"}},
    {u"analysis overview year"_s, {0, "fde2b5939ff86eb5"}},
    {u"analysis days year"_s, {366, "cee1a565440f0241"}},
    {u"analysis months year"_s, {12, "42a2e903f9545c3a"}},
    {u"sales lines month"_s, {45, "6f63e5b69576af8d"}},
    {u"sales goods month"_s, {38, "d5eb979e8458f74e"}},
    {u"sales classes month"_s, {31, "4862606560d6df95"}},
    {u"sales suppliers month"_s, {41, "2430b805280a3efa"}},
    {u"sales first supplier's lines month"_s, {2, "bb8dafc948d5ee51"}},
    {u"sales customers month"_s, {19, "82bbdbffa3cdd9a2"}},
    {u"sales first customer's lines month"_s, {6, "41a807d99e1d95b2"}},
    {u"sales lines year"_s, {589, "19d1ad80c5ca3c4e"}},
    {u"sales goods year"_s, {101, "1db5d07db8d84dd7"}},
    {u"sales classes year"_s, {62, "d78f1ad305fffe5d"}},
    {u"sales suppliers year"_s, {41, "72ad1ce8c27345ae"}},
    {u"sales first supplier's lines year"_s, {14, "730b5f87eea98ff4"}},
    {u"sales customers year"_s, {40, "43135f288295a38f"}},
    {u"sales first customer's lines year"_s, {8, "e2144f1a567ccc76"}},
    {u"goods analysis"_s, {9, "f255a01021790c58"}},
    {u"ranking page 0 month"_s, {37, "b6e1836d2472bc18"}},
    {u"ranking page 1 month"_s, {37, "bf1f5663236b973c"}},
    {u"ranking page 2 month"_s, {1, "558e96f9f5f9e6aa"}},
    {u"ranking page 3 month"_s, {44, "5cf29ddba8554ad7"}},
    {u"ranking page 4 month"_s, {18, "0598d49336e135de"}},
    {u"ranking page 0 year"_s, {100, "27ec0d43774144fa"}},
    {u"ranking page 1 year"_s, {100, "9e84379d0afc0a10"}},
    {u"ranking page 2 year"_s, {1, "5e288e19b7ed9377"}},
    {u"ranking page 3 year"_s, {520, "b2623631f89e0335"}},
    {u"ranking page 4 year"_s, {100, "7d13fa154fe6c551"}},
    {u"purchases page 0 month"_s, {62, "3a66f7f667b58765"}},
    {u"purchases page 1 month"_s, {49, "f172243b99422f38"}},
    {u"purchases page 2 month"_s, {37, "17577545fa9e25a4"}},
    {u"purchases page 0 year"_s, {562, "b1181ff28772e6f2"}},
    {u"purchases page 1 year"_s, {101, "d6dc5f5d682e7f1b"}},
    {u"purchases page 2 year"_s, {62, "bd35caf1782d7bd6"}},
    {u"salesman sales page 0 month"_s, {24, "3beaced00fa6bf08"}},
    {u"salesman sales page 1 month"_s, {38, "1dd2e832b31a3282"}},
    {u"salesman sales page 2 month"_s, {45, "34c75b0fee9258af"}},
    {u"commission summary month"_s, {9, "70a9df9efd25b622"}},
    {u"commission detail month"_s, {51, "8fed191851958dab"}},
    {u"salesman sales page 0 year"_s, {272, "f1a8848cc12050c0"}},
    {u"salesman sales page 1 year"_s, {101, "6b4e5aa5722c90fd"}},
    {u"salesman sales page 2 year"_s, {589, "60929b7c39a1b196"}},
    {u"commission summary year"_s, {9, "6d2ebc6431da1f69"}},
    {u"commission detail year"_s, {535, "9a875346be3f1aa1"}},
    {u"salesman purchases page 0 month"_s, {22, "9772d2bd6945dcc6"}},
    {u"salesman purchases page 1 month"_s, {62, "a2465b82d7025e1e"}},
    {u"salesman purchases page 2 month"_s, {49, "f172243b99422f38"}},
    {u"salesman purchases page 0 year"_s, {241, "6cbe314794092c5c"}},
    {u"salesman purchases page 1 year"_s, {562, "8e91f3ccb26fc81c"}},
    {u"salesman purchases page 2 year"_s, {101, "d6dc5f5d682e7f1b"}},
    {u"till journal tickets"_s, {6, "b554ff97b29ed4e4"}},
    {u"till journal lines"_s, {14, "4add0be26b810ca6"}},
    {u"till goods totals"_s, {13, "50b678d1d3e9c1c7"}},
    {u"till takings lines"_s, {14, "fc3792afad5da121"}},
    {u"till takings summary"_s, {2, "4938ef5b00530d7a"}},
    {u"till member tickets"_s, {1, "eb9491c1e79a8ba0"}},
    {u"till ranking 0"_s, {13, "342db37315e032eb"}},
    {u"till ranking 1"_s, {2, "5630ee1d1aa17553"}},
    {u"till ranking 2"_s, {13, "8218830c81d25ef8"}},
};

// One form is kept open throughout, so each option stays as the last click left it. The steps
// build on one another: moving or dropping one click changes what the later checks see.
TEST_F(StatisticsRowsTest, PurchaseSalesStockStatistics) {
  drive.command<TF_Jxctj>(u"jxctj"_s, [](TF_Jxctj& f) {
    period(f.tdate1, f.tdate2, false);
    search(f);
    check(u"jxctj detail month"_s, *f.cxGrid1);
    period(f.tdate1, f.tdate2, true);
    search(f);
    check(u"jxctj detail year"_s, *f.cxGrid1);
    // The click toggles the box, and the same click after the check takes it back so that the
    // summary starts without it. At cost the year's detail keeps its 1253 rows but has another
    // digest: the option changes the contents, not the number of rows.
    QTest::mouseClick(f.chkCbj, Qt::LeftButton);
    search(f);
    check(u"jxctj detail year at cost"_s, *f.cxGrid1);
    QTest::mouseClick(f.chkCbj, Qt::LeftButton);

    // The summary fills cxGrid2, while the detail was read from cxGrid1. The period goes back to
    // the month here because the detail checks left it on the year.
    QTest::mouseClick(f.rHzb, Qt::LeftButton);
    period(f.tdate1, f.tdate2, false);
    search(f);
    check(u"jxctj summary month"_s, *f.cxGrid2);
    period(f.tdate1, f.tdate2, true);
    search(f);
    check(u"jxctj summary year"_s, *f.cxGrid2);
    QTest::mouseClick(f.chkCbj, Qt::LeftButton);
    search(f);
    check(u"jxctj summary year at cost"_s, *f.cxGrid2);
    QTest::mouseClick(f.chkCbj, Qt::LeftButton);
    // This box stays on for the next three checks. It lifts the month's summary from 68 rows to
    // 101, as many as the year has; the year stays at 101 rows but with a different digest.
    QTest::mouseClick(f.chkBq, Qt::LeftButton);
    search(f);
    check(u"jxctj summary year every balance"_s, *f.cxGrid2);
    period(f.tdate1, f.tdate2, false);
    search(f);
    check(u"jxctj summary month every balance"_s, *f.cxGrid2);
    // The warehouse is found by its text, so the choice does not rest on its place in the list. It
    // stays chosen to the end of the test: 100 rows with the box on, 19 once the next click turns
    // it off.
    f.comCk->setCurrentIndex(f.comCk->findText(u"配件仓库"_s));
    search(f);
    check(u"jxctj summary month every balance one warehouse"_s, *f.cxGrid2);
    QTest::mouseClick(f.chkBq, Qt::LeftButton);
    search(f);
    check(u"jxctj summary month one warehouse"_s, *f.cxGrid2);
  });
}

// Only the last month is checked here; this view has no entry for the year.
TEST_F(StatisticsRowsTest, DocumentQuery) {
  drive.command<TF_Djcx>(u"djcx"_s, [](TF_Djcx& f) {
    period(f.tdate1, f.tdate2, false);
    search(f);
    check(u"djcx month"_s, *f.cxGrid1);
  });
}

// The month's outbound costs spoilt, then synced again: every ledger row's and line's cost and
// profit as the sync writes them.
TEST_F(StatisticsRowsTest, OutboundCostSync) {
  {
    // The block ends the transaction, committed, before the sync starts. The update does not
    // filter on gl_flag, so gl_cbj goes up by 1 on every kind of row dated from 2024-12-01, and
    // the ledger digest below also covers the rows the sync leaves alone.
    qdb::Transaction t(F_DataModule->ADOConn);
    execSql(u"update jxc_goodslist set gl_cbj = gl_cbj + 1 where gl_kdrq >= '2024-12-01'"_s);
    t.commit();
  }
  const stocktools::CostSyncCount count = stocktools::syncOutboundCosts(u"2024-12-01"_s, u"-1"_s);
  // Shows that the sync reported work at all; the two digests below then check the values it left
  // behind.
  EXPECT_GT(count.rowsWritten, 0);
  qdb::Query rows(&F_DataModule->ADOConn);
  // The tables are read whole, beyond the month that was synced, so a write to an earlier row
  // shows up too. Ordering by id matters because SQL promises no row order without it. The same
  // query object is opened twice, so the first result must be checked before the second opening
  // replaces it.
  openQuery(rows, u"select id, gl_cbj, gl_zcb, gl_lr from jxc_goodslist order by id"_s);
  check(u"cost sync ledger"_s, rows);
  openQuery(rows, u"select id, ls_cbj, ls_zcb from jxc_lsxssp order by id"_s);
  check(u"cost sync sale lines"_s, rows);
}

TEST_F(StatisticsRowsTest, InOutReportsAndTheBusinessAnalysis) {
  using Tab = statistics::InOutReport::Tab;
  // Shared by the inbound and outbound reports through their common base. Four passes, two periods
  // by two tabs, each check a summary and its detail, which makes eight entries per side. Merging
  // days into months shows in the outbound year: 566 rows by day, 563 by month.
  const auto report = [](statistics::InOutReport& f, const QString& side) {
    for (const bool year : {false, true}) {
      for (const Tab tab : {Tab::Daily, Tab::Monthly}) {
        f.cxPage->setCurrentIndex(tab);
        // Dates and months are both set on every pass, whichever tab is in front, so the loop
        // needs no branch per tab.
        period(f.tdate1, f.tdate2, year);
        months(f.months, year);
        search(f);
        const QString view = side + (tab == Tab::Daily ? u" days"_s : u" months"_s) + (year ? u" year"_s : u" month"_s);
        check(view, *f.tabs[tab].summary);
        // No row is clicked: the search itself chooses the summary's first row and fills the
        // detail behind it. The inbound days have the same detail digest for month and year, as
        // both lists start with the newest day.
        check(view + u" detail"_s, *f.tabs[tab].detail);
      }
    }
  };
  drive.command<TF_Rkrbyb>(u"rkrbyb"_s, [&](TF_Rkrbyb& f) { report(f, u"inbound"_s); });
  drive.command<TF_Ckrbyb>(u"ckrbyb"_s, [&](TF_Ckrbyb& f) { report(f, u"outbound"_s); });
  drive.command<TF_Yyfx>(u"yyfx"_s, [](TF_Yyfx& f) {
    for (const bool year : {false, true}) {
      f.cxPage->setCurrentIndex(TF_Yyfx::OverviewPage);
      period(f.tdate11, f.tdate12, year);
      search(f);
      // The overview has labels instead of rows, so its figures are joined as "key=text" lines and
      // compared as one text, recorded with a count of 0. The text follows the container's
      // iteration order and the labels' formatting, so a change in either alters the digest.
      QStringList figures;
      for (auto it = f.figures.cbegin(); it != f.figures.cend(); ++it)
        figures << it.key() + u"="_s + it.value()->text();
      checkText(year ? u"analysis overview year"_s : u"analysis overview month"_s, figures.join(u'\n'));
      f.cxPage->setCurrentIndex(TF_Yyfx::DailyPage);
      period(f.tdate21, f.tdate22, year);
      search(f);
      check(year ? u"analysis days year"_s : u"analysis days month"_s, *f.cxGrid1);
      f.cxPage->setCurrentIndex(TF_Yyfx::MonthlyPage);
      months(f.months, year);
      search(f);
      check(year ? u"analysis months year"_s : u"analysis months month"_s, *f.cxGrid2);
    }
  });
}

TEST_F(StatisticsRowsTest, GoodsSalesStatistics) {
  drive.command<TF_Spxstj>(u"spxstj"_s, [](TF_Spxstj& f) {
    for (const bool year : {false, true}) {
      const QString when = year ? u" year"_s : u" month"_s;
      // The pass before left the form on its last page, so the first page is brought back before
      // its period is set. That one period serves all three sub-pages, but each needs its own
      // search.
      f.cxPage->setCurrentIndex(0);
      period(f.tdate1, f.tdate2, year);
      const qui::DataGrid* grids[] = {f.cxGrid1, f.cxGrid2, f.cxGrid3};
      const QString views[] = {u"sales lines"_s, u"sales goods"_s, u"sales classes"_s};
      for (int view = 0; view < 3; ++view) {
        f.subPage->setCurrentIndex(view);
        search(f);
        check(views[view] + when, *grids[view]);
      }
      f.cxPage->setCurrentIndex(1);
      period(f.tdate3, f.tdate4, year);
      search(f);
      check(u"sales suppliers"_s + when, *f.cxGrid5);
      // The lines grid is checked straight after the search with no click on a supplier, so it
      // must already hold the lines of the first one. The customers' page below works the same
      // way.
      check(u"sales first supplier's lines"_s + when, *f.cxGrid6);
      f.cxPage->setCurrentIndex(2);
      period(f.tdate5, f.tdate6, year);
      search(f);
      check(u"sales customers"_s + when, *f.cxGrid4);
      check(u"sales first customer's lines"_s + when, *f.cxGrid7);
    }
  });
  // The analysis is first filled for one goods, day and operator and then read back under the same
  // operator name, so the fill has to come before the statement.
  statistics::fillGoodsAnalysis(u"10000001"_s, lastDay(), curOperatorName);
  QVariantMap params;
  qdb::Query analysis(&F_DataModule->ADOConn);
  openQuery(analysis, statistics::goodsAnalysisStatement(curOperatorName, params), params);
  check(u"goods analysis"_s, analysis);
}

TEST_F(StatisticsRowsTest, SalesRankingAndPurchaseStatistics) {
  drive.command<TF_Spxsph>(u"spxsph"_s, [](TF_Spxsph& f) {
    // Indexed by page number, which the grids' names do not follow: pages 3 and 4 show cxGrid6 and
    // cxGrid7.
    const qui::DataGrid* grids[] = {f.cxGrid1, f.cxGrid2, f.cxGrid3, f.cxGrid6, f.cxGrid7};
    for (const bool year : {false, true}) {
      for (int page = 0; page < 5; ++page) {
        f.cxPage->setCurrentIndex(page);
        period(f.filters[page].from, f.filters[page].to, year);
        // A goods sold in the last month.
        if (page == 2)
          f.filters[page].goods->setText(queryValue(
              u"select g_sn from jxc_goodslist where gl_flag = 'xs' and gl_kdrq >= '2024-12-01' order by id limit 1"_s));
        search(f);
        check(u"ranking page %1%2"_s.arg(page).arg(year ? u" year"_s : u" month"_s), *grids[page]);
      }
    }
  });
  drive.command<TF_Spcgtj>(u"spcgtj"_s, [](TF_Spcgtj& f) {
    const qui::DataGrid* grids[] = {f.cxGrid1, f.cxGrid2, f.cxGrid3};
    for (const bool year : {false, true}) {
      for (int page = 0; page < 3; ++page) {
        f.cxPage->setCurrentIndex(page);
        period(f.tdate1, f.tdate2, year);
        search(f);
        check(u"purchases page %1%2"_s.arg(page).arg(year ? u" year"_s : u" month"_s), *grids[page]);
      }
    }
  });
}

TEST_F(StatisticsRowsTest, SalesmanStatistics) {
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [](TF_Ywyxstj& f) {
    // Page 0 holds three sub-pages under one pair of dates, page 1 the commission with dates of
    // its own. Each pass has to return to page 0 because the commission part leaves page 1 in
    // front.
    for (const bool year : {false, true}) {
      const QString when = year ? u" year"_s : u" month"_s;
      f.cxPage->setCurrentIndex(0);
      for (int page = 0; page < 3; ++page) {
        f.pages->setCurrentIndex(page);
        period(f.tdate1, f.tdate2, year);
        search(f);
        check(u"salesman sales page %1"_s.arg(page) + when, *f.grids[page]);
      }
      f.cxPage->setCurrentIndex(1);
      period(f.tdate3, f.tdate4, year);
      // The summary button is pressed on each pass because the month's pass ends on the detail.
      // The two forms fill different grids, cxGrid4 and cxGrid41, so a search has to follow each
      // switch.
      QTest::mouseClick(f.rBg, Qt::LeftButton);
      search(f);
      check(u"commission summary"_s + when, *f.cxGrid4);
      QTest::mouseClick(f.rLr, Qt::LeftButton);
      search(f);
      check(u"commission detail"_s + when, *f.cxGrid41);
    }
  });
  // Page 2 has the same counts and digests as page 1 of the purchase statistics, 49 rows for the
  // month and 101 for the year, so a change to the rows of one view should be matched in the
  // other.
  drive.command<TF_Ywycgtj>(u"ywycgtj"_s, [](TF_Ywycgtj& f) {
    for (const bool year : {false, true}) {
      for (int page = 0; page < 3; ++page) {
        f.pages->setCurrentIndex(page);
        period(f.tdate1, f.tdate2, year);
        search(f);
        check(u"salesman purchases page %1%2"_s.arg(page).arg(year ? u" year"_s : u" month"_s), *f.grids[page]);
      }
    }
  });
}

// The till views are checked over the last month only, so their names carry no period.
TEST_F(StatisticsRowsTest, TillViews) {
  drive.command<TF_Posxs_Lsz>(u"posLsz"_s, [](TF_Posxs_Lsz& f) {
    period(f.tdate1, f.tdate2, false);
    search(f);
    check(u"till journal tickets"_s, *f.cxGrid1);
    f.cxPage->setCurrentWidget(f.cxTab2);
    // The lines tab has its own pair of dates; the period set for the tickets does not reach it.
    period(f.tdate3, f.tdate4, false);
    search(f);
    check(u"till journal lines"_s, *f.cxGrid2);
  });
  drive.command<TF_Posxs_Tj>(u"posTj"_s, [](TF_Posxs_Tj& f) {
    period(f.tdate1, f.tdate2, false);
    search(f);
    check(u"till goods totals"_s, *f.cxGrid1);
  });
  drive.command<TF_Posxs_Sytj>(u"posSytj"_s, [](TF_Posxs_Sytj& f) {
    period(f.tdate1, f.tdate2, false);
    QTest::mouseClick(f.rMxb, Qt::LeftButton);
    search(f);
    check(u"till takings lines"_s, *f.cxGrid1);
    // Lines and summary share the period set above, so only the choice of form and the search are
    // repeated: 14 lines in cxGrid1, then 2 summary rows in cxGrid2.
    QTest::mouseClick(f.rHzb, Qt::LeftButton);
    search(f);
    check(u"till takings summary"_s, *f.cxGrid2);
  });
  drive.command<TF_Posxs_Hy>(u"posHy"_s, [](TF_Posxs_Hy& f) {
    period(f.tdate1, f.tdate2, false);
    search(f);
    check(u"till member tickets"_s, *f.cxGrid1);
  });
  drive.command<TF_Posxs_Ph>(u"posPh"_s, [](TF_Posxs_Ph& f) {
    for (int tab = 0; tab < 3; ++tab) {
      f.cxPage->setCurrentIndex(tab);
      // Each tab brings its own dates and grid in its Ranking, so the period is set afresh for
      // each tab.
      const TF_Posxs_Ph::Ranking& r = f.rankings[tab];
      period(r.from, r.to, false);
      search(f);
      check(u"till ranking %1"_s.arg(tab), *r.grid);
    }
  });
}

}  // namespace
