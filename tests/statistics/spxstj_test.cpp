// The goods sales statistics as an operator drives it over the goods shop: the first page's
// lines, goods and classes worked out by hand, the class chart drawn from the class grid, its
// filters and filter dialog; the supplier page beside each supplier's purchases; the customer
// page with its panel views and class mode; the rights over the figures; the document view.
#include <gtest/gtest.h>

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "queries/partypicker.h"
#include "statistics/spxstj.h"
#include "statistics/spxstjdialogs.h"
#include "statistics/spxstjfx.h"
#include "tests/statistics/goodsstatsshop.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kSaleLineColumns{u"gl_djh"_s, u"g_name"_s, u"ghs_name"_s, u"gl_sl"_s,
                                   u"gl_zje"_s, u"gl_zcb"_s, u"gl_lr"_s,    u"lrl"_s};
const QStringList kSaleSumColumns{u"sl"_s, u"zje"_s, u"zcb"_s, u"lr"_s, u"lrl"_s};

class SpxstjTest : public GoodsStatsTest {
 protected:
  static qdb::Query& lines() { return F_DataModule->Q_Sptj1; }
};

// April's sales and the return, newest first, each at its own figures; per goods net of the
// return with the goods' last supplier; per class under each goods' own class. The chart's
// bars are the class grid's total amounts.
TEST_F(SpxstjTest, FirstPageListsSumsAndChartsTheMonthsSales) {
  drive.command<TF_Spxstj>(u"spxstj"_s, [](TF_Spxstj& f) {
    EXPECT_EQ(f.tdate1->date(), QDate(2024, 4, 1));
    EXPECT_EQ(f.classPicker1->box()->text(), u"所有类别"_s);
    EXPECT_EQ(
        rows(lines(), kSaleLineColumns),
        (QStringList{u"XT24041010001|可乐|普通客户|-2|-10|-4.4|-5.6|56"_s, u"XS24040910001|橙汁|星光超市|1|4|2|2|50"_s,
                     u"XS24040910001|毛巾|星光超市|1|10|6|4|40"_s, u"XS24040910001|可乐|星光超市|2|10|4.4|5.6|56"_s,
                     u"XS24040810001|可乐|普通客户|5|25|11|14|56"_s}));
    EXPECT_EQ(f.cxGrid1->countText(), u"合计：5"_s);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"gl_sl"_s), 7);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"gl_zje"_s), 39);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"gl_lr"_s), 20);

    f.subPage->setCurrentIndex(1);
    EXPECT_EQ(rows(F_DataModule->Q_Sptj2, QStringList{u"g_sn"_s, u"ghsname"_s} + kSaleSumColumns),
              (QStringList{u"10000001|华南饮料|5|25|11|14|56"_s, u"10000002|普通供货商|1|10|6|4|40"_s,
                           u"10000003||1|4|2|2|50"_s}));
    EXPECT_EQ(f.cxGrid2->countText(), u"品种合计：3"_s);

    f.subPage->setCurrentIndex(2);
    const QStringList classes{u"默认类别|1|10|6|4|40"_s, u"饮料|5|25|11|14|56"_s, u"果汁|1|4|2|2|50"_s};
    EXPECT_EQ(rows(F_DataModule->Q_Sptj3, QStringList{u"gcname"_s} + kSaleSumColumns), classes);

    f.subPage->setCurrentIndex(3);
    EXPECT_EQ(chartPoints(f.chart1), (QStringList{u"默认类别=10"_s, u"饮料=25"_s, u"果汁=4"_s}));
    EXPECT_EQ(f.chart1->chart()->title(), u"分类销售额(2024-04-01至2024-04-20) 统计仓库：所有仓库"_s);
    QTest::mouseClick(f.rPie, Qt::LeftButton);
    EXPECT_EQ(chartPoints(f.chart1), (QStringList{u"默认类别=10"_s, u"饮料=25"_s, u"果汁=4"_s})) << "as a pie";
  });
}

// The class takes its sub-classes in; the goods text, the warehouse box and each condition of
// the filter dialog narrow the lines; a customer picked in the dialog holds while the period
// changes, and opening the dialog again lets go of it even when cancelled.
TEST_F(SpxstjTest, FiltersAndTheFilterDialogNarrowTheLines) {
  drive.command<TF_Spxstj>(u"spxstj"_s, [this](TF_Spxstj& f) {
    auto numbers = [] { return rows(lines(), {u"gl_djh"_s, u"g_name"_s}); };
    f.classPicker1->open();
    f.classPicker1->tree->setCurrentItem(f.classPicker1->tree->findItems(u"饮料"_s, Qt::MatchRecursive).value(0));
    f.classPicker1->btnOK->click();
    EXPECT_EQ(numbers(), (QStringList{u"XT24041010001|可乐"_s, u"XS24040910001|橙汁"_s, u"XS24040910001|可乐"_s,
                                      u"XS24040810001|可乐"_s}));
    f.classPicker1->open();
    f.classPicker1->tree->setCurrentItem(f.classPicker1->tree->topLevelItem(0));
    f.classPicker1->btnOK->click();

    FormDriver::focusOn(*f.tname);
    FormDriver::type(f, u"JM2"_s);
    FormDriver::press(f, Qt::Key_F2);
    EXPECT_EQ(numbers(), QStringList{u"XS24040910001|毛巾"_s}) << "the short code";
    f.tname->clear();
    f.comCk->setCurrentIndex(f.comCk->findText(u"配件仓库"_s));
    EXPECT_EQ(numbers().size(), 3) << "the warehouse box searches on change";
    f.comCk->setCurrentIndex(0);

    drive.next<TF_Spxstj_Cx>([](TF_Spxstj_Cx& d) {
      d.comDj->setCurrentIndex(d.comDj->findText(u"退货单"_s));
      d.btnOK->click();
    });
    f.btn_Gl->click();
    EXPECT_EQ(numbers(), QStringList{u"XT24041010001|可乐"_s});

    drive.next<TF_Spxstj_Cx>([](TF_Spxstj_Cx& d) {
      EXPECT_EQ(d.comDj->currentText(), u"所有单据"_s) << "each showing starts afresh";
      d.comUser->setCurrentIndex(d.comUser->findText(u"张三"_s));
      d.btnOK->click();
    });
    f.btn_Gl->click();
    EXPECT_EQ(numbers().size(), 3) << "张三's sale alone";

    drive.next<TF_Spxstj_Cx>([](TF_Spxstj_Cx& d) {
      FormDriver::type(d, u"普通"_s);
      ASSERT_TRUE(d.picker->isVisible());
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_EQ(d.partnerBox->text(), u"普通客户"_s);
      d.btnOK->click();
    });
    f.btn_Gl->click();
    EXPECT_EQ(numbers(), (QStringList{u"XT24041010001|可乐"_s, u"XS24040810001|可乐"_s}));
    f.tdate1->setDate(QDate(2024, 3, 1));
    FormDriver::press(f, Qt::Key_F2);
    EXPECT_EQ(numbers().size(), 3) << "the customer holds: March's sale to 普通客户 comes in";

    drive.next<TF_Spxstj_Cx>([](TF_Spxstj_Cx& d) { d.btnExit->click(); });
    f.btn_Gl->click();
    FormDriver::press(f, Qt::Key_F2);
    EXPECT_EQ(numbers().size(), 6) << "the dialog let go of the customer";
  });
  // The dialog's handler stays in force when the form opens again.
  drive.command<TF_Spxstj>(u"spxstj"_s, [](TF_Spxstj& f) {
    EXPECT_EQ(f.comCk->currentText(), u"所有仓库"_s);
    EXPECT_EQ(lines().recordCount(), 5);
  });
}

// Each supplier's purchases by the receipts' own supplier beside the sales of the goods it
// supplies now: 可乐's sales count for 华南饮料 though 普通供货商 keeps its receipt of 可乐;
// 橙汁 has no supplier and counts for none. The chosen supplier's lines follow the grid.
TEST_F(SpxstjTest, SupplierPageSetsPurchasesBesideTheSuppliedGoodsSales) {
  drive.command<TF_Spxstj>(u"spxstj"_s, [this](TF_Spxstj& f) {
    f.cxPage->setCurrentIndex(1);
    EXPECT_EQ(f.tGhs->text(), u"全部供货商"_s);
    const QStringList columns{u"ghs_name"_s, u"jhsl"_s,  u"jhje"_s, u"xssl"_s,
                              u"xsje"_s,     u"xswcl"_s, u"xslr"_s, u"lrl"_s};
    EXPECT_EQ(rows(F_DataModule->Q_Sptj5, columns),
              (QStringList{u"普通供货商|13|44|1|10|7.69|4|40"_s, u"华南饮料|5|14|5|25|100|14|56"_s}));
    EXPECT_EQ(f.cxGrid5->countText(), u"供货商数：2"_s);
    EXPECT_EQ(f.lblGhs->text(), u"普通供货商"_s);
    EXPECT_EQ(rows(F_DataModule->Q_Sptj6, {u"gl_djh"_s, u"gl_sl"_s}),
              (QStringList{u"CT24041110001|-1"_s, u"XS24040910001|1"_s, u"CJ24040210001|4"_s}));

    FormDriver::clickRow(*f.cxGrid5, 1);
    EXPECT_EQ(f.lblGhs->text(), u"华南饮料"_s);
    EXPECT_EQ(rows(F_DataModule->Q_Sptj6, {u"gl_djh"_s, u"gl_sl"_s}),
              (QStringList{u"XT24041010001|-2"_s, u"XS24040910001|2"_s, u"XS24040810001|5"_s, u"CJ24040510001|5"_s,
                           u"CJ24040210001|10"_s}));

    FormDriver::focusOn(*f.tGhs);
    f.tGhs->selectAll();
    FormDriver::type(f, u"HNYL"_s);
    ASSERT_TRUE(f.supplierPicker->isVisible());
    FormDriver::press(f, Qt::Key_F5);
    EXPECT_EQ(rows(F_DataModule->Q_Sptj5, {u"ghs_name"_s}), QStringList{u"华南饮料"_s});

    f.supplierPicker->showMatching({});
    f.supplierPicker->chkAll->click();
    drive.next<TF_Spxstj_Ghs>([](TF_Spxstj_Ghs& d) {
      d.comLx->setCurrentIndex(d.comLx->findText(u"A级供货商"_s));
      d.btnExit->click();
    });
    f.btnGjcx2->click();
    EXPECT_EQ(rows(F_DataModule->Q_Sptj5, {u"ghs_name"_s}), QStringList{u"普通供货商"_s})
        << "the type as chosen, though the dialog was left by 退出";
  });
}

// Per customer, per customer and class, and the chosen customer's lines, goods (those whose
// supplier exists) and pie; the type filter by number; the customer of the page's last search
// holds on the first page.
TEST_F(SpxstjTest, CustomerPageSumsPerCustomerWithItsPanel) {
  drive.command<TF_Spxstj>(u"spxstj"_s, [this](TF_Spxstj& f) {
    f.cxPage->setCurrentIndex(2);
    const QStringList columns{u"khname"_s, u"xssl"_s, u"xsje"_s, u"zcb"_s, u"xslr"_s, u"lrl"_s};
    EXPECT_EQ(rows(F_DataModule->Q_Sptj4, columns),
              (QStringList{u"普通客户|3|15|6.6|8.4|56"_s, u"星光超市|4|24|12.4|11.6|48.33"_s}));
    EXPECT_EQ(f.lblKh->text(), u"普通客户"_s);
    EXPECT_EQ(rows(F_DataModule->Q_Sptj7, {u"gl_djh"_s}), (QStringList{u"XT24041010001"_s, u"XS24040810001"_s}));

    FormDriver::clickRow(*f.cxGrid4, 1);
    QTest::mouseClick(f.rHz, Qt::LeftButton);
    EXPECT_EQ(rows(F_DataModule->Q_Sptj8, {u"g_sn"_s, u"ghsname"_s, u"xssl"_s, u"xsje"_s}),
              (QStringList{u"10000001|华南饮料|2|10"_s, u"10000002|普通供货商|1|10"_s}))
        << "橙汁 has no supplier";
    QTest::mouseClick(f.rTb, Qt::LeftButton);
    EXPECT_EQ(chartPoints(f.chart2), (QStringList{u"可乐=10"_s, u"毛巾=10"_s}));
    f.comNr->setCurrentIndex(f.comNr->findText(u"销售毛利"_s));
    EXPECT_EQ(chartPoints(f.chart2), (QStringList{u"可乐=5.6"_s, u"毛巾=4"_s}));

    QTest::mouseClick(f.rLb, Qt::LeftButton);
    EXPECT_EQ(rows(F_DataModule->Q_GoodsPrice, {u"khname"_s, u"gcname"_s, u"xssl"_s, u"xsje"_s}),
              (QStringList{u"普通客户|饮料|3|15"_s, u"星光超市|默认类别|1|10"_s, u"星光超市|饮料|2|10"_s,
                           u"星光超市|果汁|1|4"_s}));
    QTest::mouseClick(f.rKh, Qt::LeftButton);

    drive.next<TF_Spxstj_Kh>([](TF_Spxstj_Kh& d) {
      d.comLx->setCurrentIndex(d.comLx->findText(u"批发客户"_s));
      d.btnOK->click();
    });
    f.btnGjcx3->click();
    EXPECT_EQ(rows(F_DataModule->Q_Sptj4, {u"khname"_s}), QStringList{u"星光超市"_s});

    FormDriver::focusOn(*f.tKh);
    f.tKh->selectAll();
    FormDriver::type(f, u"星光"_s);
    FormDriver::press(f, Qt::Key_F5);
    f.cxPage->setCurrentIndex(0);
    EXPECT_EQ(rows(lines(), {u"ghs_name"_s}).size(), 3);
    EXPECT_EQ(rows(lines(), {u"ghs_name"_s}).value(0), u"星光超市"_s) << "page 3's customer on page 1";
  });
}

// Without the sale-price right no amount, tax or margin shows and nothing prints; without the
// cost right neither costs nor margins; tax columns need the tax-inclusive prices too.
TEST_F(SpxstjTest, RightsWithholdTheFiguresTheOperatorMayNotSee) {
  struct Case {
    bool cost, price;
    QString hs;
    QStringList shown, withheld;
  };
  const QList<Case> cases{
      {true, false, u"1"_s, {u"gl_cbj"_s, u"gl_zcb"_s}, {u"gl_dj"_s, u"gl_je"_s, u"gl_zje"_s, u"gl_lr"_s, u"gl_tax"_s}},
      {false, true, u"1"_s, {u"gl_dj"_s, u"gl_zje"_s, u"gl_je"_s}, {u"gl_cbj"_s, u"gl_zcb"_s, u"gl_lr"_s, u"lrl"_s}},
      {true, true, u"0"_s, {u"gl_zje"_s, u"gl_lr"_s}, {u"gl_je"_s, u"gl_tax"_s, u"gl_taxje"_s}},
  };
  for (const Case& c : cases) {
    canSeeCost = c.cost;
    canSeePrice = c.price;
    csHs = c.hs;
    drive.command<TF_Spxstj>(u"spxstj"_s, [&c](TF_Spxstj& f) {
      for (const QString& column : c.shown) EXPECT_FALSE(f.cxGrid1->isColumnWithheld(column)) << column.toStdString();
      for (const QString& column : c.withheld) EXPECT_TRUE(f.cxGrid1->isColumnWithheld(column)) << column.toStdString();
      EXPECT_EQ(f.btn_Prin->isEnabled(), c.cost && c.price);
    });
  }
}

// "打印" previews the shown view's layout; "查看单据" the chosen line's sale; "单品分析" opens the
// analysis of its goods, but not of the price-difference goods.
TEST_F(SpxstjTest, ChosenLineOpensItsDocumentAndItsGoodsAnalysis) {
  postSaleOf({u"XS24041210001"_s, u"2024-04-12"_s, kMain, kRetail, u"100001"_s, {{u"00000000"_s, 1, 1, 0}}});
  layReports({u"spxstjmxb.fr3"_s, u"spxstjhzb.fr3"_s, rptSale});
  QStringList previewed;
  qreport::setPreviewHook([&previewed](const qreport::Report& r) {
    previewed << QFileInfo(r.fileName()).fileName();
    return 0;
  });
  drive.command<TF_Spxstj>(u"spxstj"_s, [&, this](TF_Spxstj& f) {
    f.btn_Prin->click();
    f.subPage->setCurrentIndex(1);
    f.btn_Prin->click();
    EXPECT_EQ(previewed, (QStringList{u"spxstjmxb.fr3"_s, u"spxstjhzb.fr3"_s}));
    f.subPage->setCurrentIndex(0);
    FormDriver::clickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"gl_djh"_s, u"XS24040810001"_s));
    f.btn_Ckdj->click();
    EXPECT_EQ(previewed.value(2), rptSale) << "the sale's print";

    drive.next<TF_Spxstj_Fx>([](TF_Spxstj_Fx& a) { EXPECT_EQ(a.lblGoods->text(), u"可乐"_s); });
    FormDriver::doubleClickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"gl_djh"_s, u"XS24040810001"_s));
    EXPECT_EQ(passDjh, kCola);

    FormDriver::clickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"g_sn"_s, u"00000000"_s));
    f.btn_Dpfx->click();  // no analysis shown: the runner would fail on it
  });
}

}  // namespace
