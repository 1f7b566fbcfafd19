// The goods purchase statistics over the goods shop: the receipts and the purchase return as
// lines, per goods and per class, the chart drawn from the class grid, the filter dialog's
// conditions for one statistic, the supplier typed or picked, the document view.
#include <gtest/gtest.h>

#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "queries/partypicker.h"
#include "statistics/spcgtj.h"
#include "tests/statistics/goodsstatsshop.h"

using namespace Qt::StringLiterals;

namespace {

class SpcgtjTest : public GoodsStatsTest {
 protected:
  static QStringList purchaseLines() {
    return rows(F_DataModule->Q_GList10, {u"gl_djh"_s, u"g_name"_s, u"gl_sl"_s, u"gl_zje"_s});
  }
};

TEST_F(SpcgtjTest, ListsSumsAndChartsTheMonthsPurchases) {
  drive.command<TF_Spcgtj>(u"spcgtj"_s, [](TF_Spcgtj& f) {
    EXPECT_EQ(f.btnSearch->text(), u"统计(F2)"_s);
    EXPECT_EQ(purchaseLines(), (QStringList{u"CT24041110001|毛巾|-1|-6"_s, u"CJ24040510001|可乐|5|14"_s,
                                            u"CJ24040210001|毛巾|4|24"_s, u"CJ24040210001|可乐|10|26"_s}));
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"gl_sl"_s), 18);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"gl_zje"_s), 58);
    f.cxPage->setCurrentIndex(1);
    EXPECT_EQ(rows(F_DataModule->Q_GHZ, {u"gname"_s, u"dwname"_s, u"sl"_s, u"zje"_s}),
              (QStringList{u"可乐|个|15|40"_s, u"毛巾|个|3|18"_s}));
    f.cxPage->setCurrentIndex(2);
    EXPECT_EQ(rows(F_DataModule->Q_GHZ2, {u"gcname"_s, u"sl"_s, u"zje"_s}),
              (QStringList{u"默认类别|3|18"_s, u"饮料|15|40"_s}));
    f.cxPage->setCurrentIndex(3);
    EXPECT_EQ(chartPoints(f.chart), (QStringList{u"默认类别=18"_s, u"饮料=40"_s}));
    EXPECT_EQ(f.chart->chart()->title(), u"分类采购额(2024-04-01至2024-04-20)"_s);
  });
}

// The dialog's kind narrows one statistic; the next is whole again. A supplier text not picked
// matches suppliers by name; one picked wins, and holds even when the dialog is left by Esc.
TEST_F(SpcgtjTest, FilterDialogNarrowsOneStatistic) {
  drive.command<TF_Spcgtj>(u"spcgtj"_s, [this](TF_Spcgtj& f) {
    drive.next<TF_Spcgtj_Cx>([](TF_Spcgtj_Cx& d) {
      d.comDj->setCurrentIndex(d.comDj->findText(u"退货单"_s));
      d.btnOK->click();
    });
    f.btn_Gjcz->click();
    EXPECT_EQ(purchaseLines(), QStringList{u"CT24041110001|毛巾|-1|-6"_s});
    FormDriver::press(f, Qt::Key_F2);
    EXPECT_EQ(purchaseLines().size(), 4);

    drive.next<TF_Spcgtj_Cx>([](TF_Spcgtj_Cx& d) {
      FormDriver::type(d, u"华南"_s);
      FormDriver::press(d, Qt::Key_Escape);  // hides the panel only
      d.btnOK->click();
    });
    f.btn_Gjcz->click();
    EXPECT_EQ(purchaseLines(), QStringList{u"CJ24040510001|可乐|5|14"_s});

    drive.next<TF_Spcgtj_Cx>([](TF_Spcgtj_Cx& d) {
      FormDriver::type(d, u"普通"_s);
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_EQ(d.partnerBox->text(), u"普通供货商"_s);
      FormDriver::press(d, Qt::Key_Escape);
    });
    f.btn_Gjcz->click();
    FormDriver::press(f, Qt::Key_F2);
    EXPECT_EQ(purchaseLines().size(), 3) << "普通供货商's lines";
    FormDriver::press(f, Qt::Key_F2);
    EXPECT_EQ(purchaseLines().size(), 4);
  });
}

TEST_F(SpcgtjTest, DocumentViewPreviewsTheChosenReceipt) {
  layReports({rptPurchase});
  QStringList previewed;
  qreport::setPreviewHook([&previewed](const qreport::Report& r) {
    previewed << QFileInfo(r.fileName()).fileName();
    return 0;
  });
  drive.command<TF_Spcgtj>(u"spcgtj"_s, [](TF_Spcgtj& f) {
    FormDriver::doubleClickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"gl_djh"_s, u"CJ24040510001"_s));
  });
  EXPECT_EQ(previewed, QStringList{rptPurchase});
}

}  // namespace
