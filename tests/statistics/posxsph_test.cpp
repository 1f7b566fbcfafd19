// The till sales ranking over the tills of the test shop: only the till's posted rows (not the
// back office's sale nor the suspended ticket), per goods, per cashier and per class with the
// margin rate, each tab's own period and its "最近一月" ending yesterday, the chart of the
// measure chosen, and the rights on sales and profit.
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QPieSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "statistics/posxsph.h"
#include "tests/statistics/tillshop.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kRankColumns{u"sl"_s, u"zje"_s, u"lr"_s, u"lrl"_s};

QStringList rankingRows(const TF_Posxs_Ph::Ranking& r, const QString& key, const QString& name) {
  return TillShopTest::rowsOf(*r.grid->query(), QStringList{key, name} + kRankColumns);
}

class PosxsPhTest : public TillShopTest {};

// Goods in code order under their own names: 可乐 2 + 4 − 1, the gift towel with no sales and
// its cost as a loss;
// cashiers and classes by margin rate, the highest first; a class takes its sub-classes.
TEST_F(PosxsPhTest, GoodsCashiersAndClassesRanked) {
  drive.command<TF_Posxs_Ph>(u"posPh"_s, [this](TF_Posxs_Ph& f) {
    EXPECT_EQ(rankingRows(f.rankings[0], u"g_sn"_s, u"gname"_s),
              (QStringList{u"10000001|可乐|5|23.5|12.5|53.19"_s, u"10000002|毛巾|2|8|-4|-50"_s,
                           u"10000003|橙汁|3|18|9|50"_s}));
    EXPECT_EQ(f.rankings[0].grid->countText(), u"记录数：3"_s);
    EXPECT_FALSE(F_DataModule->Q_Posxsph2.isOpen());

    f.cxPage->setCurrentIndex(1);
    EXPECT_EQ(rankingRows(f.rankings[1], u"a_sn"_s, u"a_name"_s),
              (QStringList{u"100003|李明华|3|13.5|6.9|51.11"_s, u"100002|李明|7|36|10.6|29.44"_s}));
    chooseItem(f.comSyy, kLiMing);
    drive.press(f, Qt::Key_F2);
    EXPECT_EQ(rankingRows(f.rankings[1], u"a_sn"_s, u"a_name"_s), QStringList{u"100002|李明|7|36|10.6|29.44"_s});

    f.cxPage->setCurrentIndex(2);
    EXPECT_EQ(
        rankingRows(f.rankings[2], u"gc_sn"_s, u"gcname"_s),
        (QStringList{u"1001|饮料|5|23.5|12.5|53.19"_s, u"100101|果汁|3|18|9|50"_s, u"1000|默认类别|2|8|-4|-50"_s}));
    QTest::mouseClick(f.classPicker->box(), Qt::LeftButton);
    QTreeWidget* tree = f.classPicker->tree;
    tree->setCurrentItem(tree->findItems(u"饮料"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0));
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(rowsOf(*f.rankings[2].grid->query(), {u"gc_sn"_s}), (QStringList{u"1001"_s, u"100101"_s}));
  });
}

// Each tab has its period: "最近一月" on the goods tab runs from 1 March to yesterday and takes
// in the March ticket, the cashier tab keeps its own month.
TEST_F(PosxsPhTest, LastMonthEndsYesterdayOnItsOwnTab) {
  drive.command<TF_Posxs_Ph>(u"posPh"_s, [](TF_Posxs_Ph& f) {
    const TF_Posxs_Ph::Ranking& goods = f.rankings[0];
    for (QAction* item : goods.periodMenu->actions())
      if (item->text() == u"最近一月(&X)"_s) item->trigger();
    EXPECT_EQ(goods.from->date(), QDate(2024, 3, 1));
    EXPECT_EQ(goods.to->date(), QDate(2024, 4, 19));
    EXPECT_EQ(rowsOf(*goods.grid->query(), {u"g_sn"_s, u"sl"_s}).value(0), u"10000001|6"_s);
    f.cxPage->setCurrentIndex(1);
    EXPECT_EQ(f.rankings[1].from->date(), QDate(2024, 4, 1));
    EXPECT_EQ(f.rankings[1].to->date(), QDate(2024, 4, 20));
  });
}

// The chart shows the measure chosen of its own tab's rows, as bars or a pie, under the
// tab's title, whatever the other tabs hold.
TEST_F(PosxsPhTest, ChartOfTheMeasureChosen) {
  drive.command<TF_Posxs_Ph>(u"posPh"_s, [](TF_Posxs_Ph& f) {
    f.rankings[0].grid->query()->close();
    f.cxPage->setCurrentIndex(1);
    const TF_Posxs_Ph::Ranking& cashiers = f.rankings[1];
    cashiers.views->setCurrentIndex(1);
    EXPECT_EQ(chartPoints(cashiers.chart), (QStringList{u"李明华=13.5"_s, u"李明=36"_s}));
    EXPECT_EQ(cashiers.chart->chart()->title(), u"收银员销售排行"_s);
    cashiers.measure->setCurrentIndex(cashiers.measure->findText(u"销售毛利"_s));
    EXPECT_EQ(chartPoints(cashiers.chart), (QStringList{u"李明华=6.9"_s, u"李明=10.6"_s}));
    cashiers.pie->click();
    EXPECT_EQ(chartPoints(cashiers.chart), (QStringList{u"李明华=6.9"_s, u"李明=10.6"_s}));
    EXPECT_EQ(qobject_cast<QPieSeries*>(cashiers.chart->chart()->series().value(0))->count(), 2);
  });
}

// With the right to see sale prices but not costs the sales show, profit and margin rate do
// not, and nothing prints.
TEST_F(PosxsPhTest, ProfitNeedsBothRights) {
  canSeeCost = false;
  drive.command<TF_Posxs_Ph>(u"posPh"_s, [](TF_Posxs_Ph& f) {
    for (const TF_Posxs_Ph::Ranking& r : f.rankings) {
      EXPECT_FALSE(r.grid->isColumnWithheld(u"zje"_s));
      EXPECT_TRUE(r.grid->isColumnWithheld(u"lr"_s));
      EXPECT_TRUE(r.grid->isColumnWithheld(u"lrl"_s));
    }
    EXPECT_FALSE(f.btn_Prin->isEnabled());
  });
}

}  // namespace
