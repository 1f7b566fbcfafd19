// The goods statistics and the sales ranking keep their rows where the ledger and the master
// data part ways: a goods sold under two names, a goods and a customer and a supplier removed
// from their lists, a goods disabled. Each view over the year as the operator searches it (the
// period set, F2 pressed), its rows checked against their count and digest, and the single-goods
// analysis of a goods, of the price-difference goods' class and of a removed goods.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QTabWidget>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "statistics/spcgtj.h"
#include "statistics/spxsph.h"
#include "statistics/spxstj.h"
#include "statistics/spxstjfxqueries.h"
#include "tests/support/reportshop.h"

using namespace Qt::StringLiterals;

namespace {

class GoodsStatsRowsTest : public ReportShopTest {
 protected:
  void SetUp() override {
    ReportShopTest::SetUp();
    qdb::Transaction t(F_DataModule->ADOConn);
    // A goods renamed after some of its sales and receipts, and its customer's name as well.
    execSql(
        u"update jxc_goodslist set g_name = '旧名称', ghs_name = '旧客户' where g_sn = '10000003' and id % 2 = 0"_s);
    // A goods whose rows outlive it, a disabled goods, a customer and a supplier gone.
    execSql(u"delete from jxc_goods where g_sn = '10000005'"_s);
    execSql(u"update jxc_goods set g_jy = 1 where g_sn = '10000007'"_s);
    execSql(u"delete from jxc_khxx where kh_sn = (select min(ghs_sn) from jxc_goodslist where gl_flag = 'xs')"_s);
    execSql(u"delete from jxc_ghsxx where ghs_sn = (select min(ghs_sn) from jxc_goodslist where gl_flag = 'cj')"_s);
    t.commit();
  }

  static void year(QDateEdit* from, QDateEdit* to) {
    from->setDate(yearStart());
    to->setDate(lastDay());
  }
  static void search(QWidget& form) { FormDriver::press(form, Qt::Key_F2); }
  static void check(const QString& view, const qui::DataGrid& grid) { expectRows(view, grid, kShown.value(view)); }
  static void check(const QString& view, const qdb::Query& query) { expectRows(view, query, kShown.value(view)); }
  static void analyse(const QString& goodsSn, const QString& view) {
    statistics::fillGoodsAnalysis(goodsSn, lastDay(), curOperatorName);
    QVariantMap params;
    qdb::Query analysis(&F_DataModule->ADOConn);
    openQuery(analysis, statistics::goodsAnalysisStatement(curOperatorName, params), params);
    check(view, analysis);
  }

  static const QHash<QString, Shown> kShown;
};

// What each view showed before the statements were made cheaper.
const QHash<QString, ReportShopTest::Shown> GoodsStatsRowsTest::kShown = {
    {u"sales lines"_s, {584, "10249cb92684bb1f"}},
    {u"sales goods"_s, {100, "3863f0c5eaee38bd"}},
    {u"sales classes"_s, {62, "efa1fe2e690bf1ae"}},
    {u"sales lines of a goods text"_s, {4, "e072a17bb71c5e61"}},
    {u"sales suppliers"_s, {40, "b5dadbd2d7ad6057"}},
    {u"sales first supplier's lines"_s, {14, "730b5f87eea98ff4"}},
    {u"sales customers"_s, {39, "2f5cedb83dd786a2"}},
    {u"sales first customer's lines"_s, {8, "1fc7d73b88bb0921"}},
    {u"analysis of a renamed goods"_s, {9, "77d5e266a22c0941"}},
    {u"analysis of a removed goods"_s, {9, "40d9a7dc5732ba64"}},
    {u"analysis of the price differences"_s, {9, "9df24eeb94f424e6"}},
    {u"ranking page 0"_s, {98, "c9b4088ce9ff60e1"}},
    {u"ranking page 1"_s, {98, "f9653bdd856d3433"}},
    {u"ranking page 2"_s, {1, "45cfb39cafa5ef82"}},
    {u"ranking page 3"_s, {520, "fcb6cdd36ab5bac5"}},
    {u"ranking page 4"_s, {98, "646a564c7057a3a9"}},
    {u"purchases page 0"_s, {561, "4a4027f06e3c1f38"}},
    {u"purchases page 1"_s, {101, "e4a4dc777bc39a34"}},
    {u"purchases page 2"_s, {62, "d23ff2e87e294e47"}},
};

TEST_F(GoodsStatsRowsTest, SalesStatisticsAndTheGoodsAnalysis) {
  drive.command<TF_Spxstj>(u"spxstj"_s, [](TF_Spxstj& f) {
    f.cxPage->setCurrentIndex(0);
    year(f.tdate1, f.tdate2);
    const qui::DataGrid* grids[] = {f.cxGrid1, f.cxGrid2, f.cxGrid3};
    const QString views[] = {u"sales lines"_s, u"sales goods"_s, u"sales classes"_s};
    for (int view = 0; view < 3; ++view) {
      f.subPage->setCurrentIndex(view);
      search(f);
      check(views[view], *grids[view]);
    }
    f.subPage->setCurrentIndex(0);
    f.tname->setText(u"旧名"_s);
    search(f);
    check(u"sales lines of a goods text"_s, *f.cxGrid1);
    f.tname->clear();
    f.cxPage->setCurrentIndex(1);
    year(f.tdate3, f.tdate4);
    search(f);
    check(u"sales suppliers"_s, *f.cxGrid5);
    check(u"sales first supplier's lines"_s, *f.cxGrid6);
    f.cxPage->setCurrentIndex(2);
    year(f.tdate5, f.tdate6);
    search(f);
    check(u"sales customers"_s, *f.cxGrid4);
    check(u"sales first customer's lines"_s, *f.cxGrid7);
  });
  analyse(u"10000003"_s, u"analysis of a renamed goods"_s);
  analyse(u"10000005"_s, u"analysis of a removed goods"_s);
  analyse(u"00000000"_s, u"analysis of the price differences"_s);
}

TEST_F(GoodsStatsRowsTest, SalesRankingAndPurchaseStatistics) {
  drive.command<TF_Spxsph>(u"spxsph"_s, [](TF_Spxsph& f) {
    const qui::DataGrid* grids[] = {f.cxGrid1, f.cxGrid2, f.cxGrid3, f.cxGrid6, f.cxGrid7};
    for (int page = 0; page < 5; ++page) {
      f.cxPage->setCurrentIndex(page);
      year(f.filters[page].from, f.filters[page].to);
      // The renamed goods by its former name.
      if (page == 2) f.filters[page].goods->setText(u"旧名称"_s);
      search(f);
      check(u"ranking page %1"_s.arg(page), *grids[page]);
    }
  });
  drive.command<TF_Spcgtj>(u"spcgtj"_s, [](TF_Spcgtj& f) {
    const qui::DataGrid* grids[] = {f.cxGrid1, f.cxGrid2, f.cxGrid3};
    for (int page = 0; page < 3; ++page) {
      f.cxPage->setCurrentIndex(page);
      year(f.tdate1, f.tdate2);
      search(f);
      check(u"purchases page %1"_s.arg(page), *grids[page]);
    }
  });
}

}  // namespace
