// The goods sales ranking over the goods shop: goods by net quantity with the chart's
// measures, the goods of a class, one goods' customers by type, region and name, goods and
// customer pairs, the slow sellers; the goods panel as typed.
#include <gtest/gtest.h>

#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include "core/datamodule.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "statistics/spxsph.h"
#include "tests/statistics/goodsstatsshop.h"

using namespace Qt::StringLiterals;

namespace {

using SpxsphTest = GoodsStatsTest;

// 可乐 sold 5 net of the return leads; 毛巾 and 橙汁 sold 1 each follow by their numbers. The
// chart shows the chosen measure of each goods; a class takes in its sub-classes.
TEST_F(SpxsphTest, GoodsRankByNetQuantityWithinTheClassChosen) {
  drive.command<TF_Spxsph>(u"spxsph"_s, [](TF_Spxsph& f) {
    EXPECT_EQ(rows(F_DataModule->Q_Xsph1, {u"g_name"_s, u"g_kc"_s, u"xssl"_s, u"xsje"_s, u"xslr"_s, u"lrl"_s}),
              (QStringList{u"可乐|9|5|25|14|56"_s, u"毛巾|2|1|10|4|40"_s, u"橙汁|-1|1|4|2|50"_s}));

    EXPECT_EQ(f.cxGrid1->countText(), u"品种合计：3"_s);

    f.subPage1->setCurrentIndex(1);
    EXPECT_EQ(chartPoints(f.chart1).value(0), u"可乐=25"_s) << "销售金额 first";
    f.comNr1->setCurrentIndex(f.comNr1->findText(u"销售毛利"_s));
    EXPECT_EQ(chartPoints(f.chart1).value(0), u"可乐=14"_s);
    f.subPage1->setCurrentIndex(0);

    f.filters[0].warehouse->setCurrentIndex(f.filters[0].warehouse->findText(u"配件仓库"_s));
    EXPECT_EQ(rows(F_DataModule->Q_Xsph1, {u"g_name"_s, u"xssl"_s}).value(0), u"可乐|2"_s);

    f.cxPage->setCurrentIndex(1);
    f.classTree->setCurrentItem(f.classTree->findItems(u"饮料"_s, Qt::MatchRecursive).value(0));
    EXPECT_EQ(rows(F_DataModule->Q_Xsph2, {u"g_name"_s, u"gc_name"_s, u"xssl"_s}),
              (QStringList{u"可乐|饮料|5"_s, u"橙汁|果汁|1"_s}));
  });
}

// Entering the detail page takes the goods list's first goods; its customers rank by type,

// region and name, those of a missing customer nowhere.
TEST_F(SpxsphTest, OneGoodsCustomersRankByTypeRegionAndName) {
  drive.command<TF_Spxsph>(u"spxsph"_s, [](TF_Spxsph& f) {
    f.cxPage->setCurrentIndex(2);
    EXPECT_EQ(f.lblGsn->text(), kCola);
    EXPECT_EQ(f.lblGname->text(), u"可乐"_s);
    EXPECT_EQ(f.filters[2].goods->text(), u"可乐"_s);
    EXPECT_EQ(rows(F_DataModule->Q_Xsph3, {u"kt_name"_s, u"xssl"_s, u"xsje"_s}),
              (QStringList{u"零售客户|3|15"_s, u"批发客户|2|10"_s}));
    f.subPage3->setCurrentIndex(1);
    EXPECT_EQ(rows(F_DataModule->Q_Xsph4, {u"kt_name"_s, u"xssl"_s}), (QStringList{u"省会地区|3"_s, u"地市区域|2"_s}));
    f.subPage3->setCurrentIndex(2);
    EXPECT_EQ(rows(F_DataModule->Q_Xsph5, {u"khname"_s, u"xssl"_s, u"xslr"_s, u"lrl"_s}),
              (QStringList{u"普通客户|3|8.4|56"_s, u"星光超市|2|5.6|56"_s}));

    f.filters[2].goods->clear();
    FormDriver::press(f, Qt::Key_F2);
    EXPECT_TRUE(f.lblGsn->text().isEmpty()) << "no goods: the labels blank, the grids as they were";
    EXPECT_EQ(F_DataModule->Q_Xsph5.recordCount(), 2);
  });
}

// Goods and customer pairs, the most sold first, with their pie; the slow sellers — goods both
// bought and sold in the period — slowest turnover first; 橙汁, sold but not bought, is none.
TEST_F(SpxsphTest, PairsAndSlowSellers) {
  drive.command<TF_Spxsph>(u"spxsph"_s, [](TF_Spxsph& f) {
    f.cxPage->setCurrentIndex(3);
    const QStringList pairs = rows(F_DataModule->Q_Xsph6, {u"gname"_s, u"khname"_s, u"xssl"_s});
    ASSERT_EQ(pairs.size(), 4);
    EXPECT_EQ(pairs.mid(0, 2), (QStringList{u"可乐|普通客户|3"_s, u"可乐|星光超市|2"_s}));
    f.subPage4->setCurrentIndex(1);
    EXPECT_EQ(chartPoints(f.chart4).value(0), u"可乐=15"_s);

    f.cxPage->setCurrentIndex(4);
    EXPECT_EQ(rows(F_DataModule->Q_Xsph7, {u"g_name"_s, u"cgsl"_s, u"xssl"_s, u"g_kc"_s, u"zzbl"_s}),
              (QStringList{u"毛巾|3|1|2|20"_s, u"可乐|15|5|9|20.83"_s}));
    EXPECT_DOUBLE_EQ(f.cxGrid7->sum(u"cgsl"_s), 18);
  });
}

// Typing in a goods text shows the panel over the goods that hold the text; F5 takes the
// chosen one into the text and ranks it alone.
TEST_F(SpxsphTest, GoodsPanelTakesTheTypedGoods) {
  drive.command<TF_Spxsph>(u"spxsph"_s, [](TF_Spxsph& f) {
    FormDriver::focusOn(*f.filters[0].goods);
    FormDriver::type(f, u"JM3"_s);
    ASSERT_TRUE(f.goodsPanel->isVisible());
    EXPECT_EQ(rows(F_DataModule->Q_Goods6, {u"g_name"_s}), QStringList{u"橙汁"_s});
    FormDriver::press(f, Qt::Key_F5);
    EXPECT_FALSE(f.goodsPanel->isVisible());
    EXPECT_EQ(f.filters[0].goods->text(), u"橙汁"_s);
    EXPECT_EQ(rows(F_DataModule->Q_Xsph1, {u"g_name"_s}), QStringList{u"橙汁"_s});
  });
}

}  // namespace
