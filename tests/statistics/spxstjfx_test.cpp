// The single-goods analysis opened from the goods sales statistics over the goods shop: the
// goods' year, month and day against all goods and its class from the documents (a pending
// sale of today counts), its cost at its first stock row's cost price, the posted sales per
// day and per month in its chart, and the operator's rows gone when it closes.
#include <gtest/gtest.h>

#include <QChartView>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "statistics/spxstj.h"
#include "statistics/spxstjfx.h"
#include "tests/statistics/goodsstatsshop.h"

using namespace Qt::StringLiterals;

namespace {

class SpxstjFxTest : public GoodsStatsTest {
 protected:
  void SetUp() override {
    GoodsStatsTest::SetUp();
    pendingSale({u"XS24042010001"_s, u"2024-04-20"_s, kMain, kRetail, u"100001"_s, {{kCola, 1, 5, 2.2}}});
    // 可乐's first stock row costs 2.50; a later one 9.00 counts for nothing.
    execSql(
        u"update jxc_kcsp set kc_cbj = case when id = (select min(id) from jxc_kcsp where g_sn = :g) then 2.5 else 9 "
        "end where g_sn = :g"_s,
        {{u"g"_s, kCola}});
    // A line staged by the operator in a document's entry.
    execSql(u"insert into jxc_tempspxf (g_sn, ts_sl, ts_dzl, a_name) values (:g, 3, 1, 'admin')"_s, {{u"g"_s, kTowel}});
  }
};

// Year, month and day of 可乐 (the pending sale of today counted, the return netted) against
// all goods (9, 8 and 1 pieces; 49, 44 and 5 yuan) and its class 饮料 with 果汁 under it (8, 7
// and 1; 39, 34 and 5).
TEST_F(SpxstjFxTest, TableSetsTheGoodsAgainstAllGoodsAndItsClass) {
  drive.command<TF_Spxstj>(u"spxstj"_s, [this](TF_Spxstj& f) {
    f.subPage->setCurrentIndex(1);
    drive.next<TF_Spxstj_Fx>([](TF_Spxstj_Fx& a) {
      EXPECT_EQ(a.lblGoods->text(), u"可乐"_s);
      EXPECT_EQ(rows(F_DataModule->Q_Tjfx, {u"ts_note"_s, u"ts_dj"_s, u"ts_sl"_s, u"ts_zje"_s}),
                (QStringList{
                    u"销售数量|7|6|1"_s, u"销售金额(元)|35|30|5"_s, u"销售量占全部商品的百分比(%)|77.78|75|100"_s,
                    u"销售额占全部商品的百分比(%)|71.43|68.18|100"_s, u"销售量占本类商品的百分比(%)|87.5|85.71|100"_s,
                    u"销售额占本类商品的百分比(%)|89.74|88.24|100"_s, u"销售毛利(元)|17.5|15|2.5"_s,
                    u"销售毛利率(%)|50|50|50"_s, u"销售成本(元)|17.5|15|2.5"_s}));
    });
    FormDriver::doubleClickRow(*f.cxGrid2, FormDriver::rowOf(*f.cxGrid2, u"g_sn"_s, kCola));
  });
  EXPECT_EQ(value(u"select count(*) from jxc_tempspxf where a_name = 'admin' and ifnull(g_sn, '') = ''"_s), u"0"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_tempspxf where a_name = 'admin' and g_sn = :g"_s, {{u"g"_s, kTowel}}),
            u"1"_s)
      << "the staged line stays";
}

// A goods of no sales this year shows zeros everywhere, its shares 0, not an error.
TEST_F(SpxstjFxTest, GoodsWithoutSalesShowsZeros) {
  execSql(u"update jxc_lsxsd set ls_xsrq = '2023-12-30' where gl_djh = 'XS24040910001'"_s);
  drive.command<TF_Spxstj>(u"spxstj"_s, [this](TF_Spxstj& f) {
    drive.next<TF_Spxstj_Fx>([](TF_Spxstj_Fx& a) {
      const QStringList figures = rows(F_DataModule->Q_Tjfx, {u"ts_dj"_s, u"ts_sl"_s, u"ts_zje"_s});
      EXPECT_EQ(figures.size(), 9);
      for (const QString& row : figures) EXPECT_EQ(row, u"0|0|0"_s);
    });
    FormDriver::doubleClickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"g_sn"_s, kJuice));
  });
}

// The chart page draws the posted sales of the goods per day of the month (the pending sale
// is not posted) and, by month, per month of the year.
TEST_F(SpxstjFxTest, ChartsThePostedSalesPerDayAndPerMonth) {
  drive.command<TF_Spxstj>(u"spxstj"_s, [this](TF_Spxstj& f) {
    drive.next<TF_Spxstj_Fx>([](TF_Spxstj_Fx& a) {
      a.cxPage->setCurrentIndex(1);
      EXPECT_TRUE(a.rDay->isChecked());
      EXPECT_EQ(rows(F_DataModule->Q_ChartDpfx1, {u"gl_kdrq"_s, u"sl"_s}),
                (QStringList{u"2024-04-08|5"_s, u"2024-04-09|2"_s, u"2024-04-10|-2"_s}));
      EXPECT_EQ(chartPoints(a.chart), (QStringList{u"5"_s, u"2"_s, u"-2"_s}));
      EXPECT_EQ(a.chart->chart()->title(), u"按日分析"_s);
      QTest::mouseClick(a.rMonth, Qt::LeftButton);
      EXPECT_EQ(rows(F_DataModule->Q_ChartDpfx2, {u"kdrq"_s, u"sl"_s}), (QStringList{u"2024-03|1"_s, u"2024-04|5"_s}));
      EXPECT_EQ(chartPoints(a.chart), (QStringList{u"1"_s, u"5"_s}));
    });
    FormDriver::doubleClickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"gl_djh"_s, u"XS24040810001"_s));
  });
}

}  // namespace
