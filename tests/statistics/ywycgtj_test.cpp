// The salesman purchase statistics as an operator drives it over the salesman shop: the month's
// receipts and purchase return with the chosen one's lines, the purchase lines and the goods;
// the filter dialog's warehouse, kind, buyer and supplier and how long each holds; the prints
// and the document view.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "statistics/ywycgtj.h"
#include "tests/statistics/salesmanshop.h"

using namespace Qt::StringLiterals;

namespace {

// Newest first, the order in which the unfiltered documents page lists them; the filter test
// expects the whole list once every choice is back on its "all" item.
const QStringList kAllDocuments{u"CJ24041610001"_s, u"CT24041110001"_s, u"CJ24040510001"_s, u"CJ24040210001"_s};

class YwycgtjTest : public SalesmanStatsTest {
 protected:
  // Both helpers read the data module's queries, not the grids, so they show whatever the form's
  // last search or row change left there.
  static QStringList documents() { return rows(F_DataModule->Q_Ywytj, {u"djh"_s}); }
  static QStringList documentLines() { return rows(F_DataModule->Q_Ywytj1, {u"g_name"_s, u"gl_sl"_s, u"gl_zje"_s}); }
};

TEST_F(YwycgtjTest, DocumentsLinesAndGoodsOfTheMonth) {
  drive.command<TF_Ywycgtj>(u"ywycgtj"_s, [](TF_Ywycgtj& f) {
    EXPECT_EQ(f.comUser->currentText(), u"所有业务员"_s);
    EXPECT_EQ(
        rows(F_DataModule->Q_Ywytj, {u"djh"_s, u"u_name"_s, u"zflx"_s, u"ghs_name"_s, u"yfje"_s}),
        (QStringList{u"CJ24041610001|张三|采购进货|华南饮料|12"_s, u"CT24041110001|默认员工|采购退货|普通供货商|-6"_s,
                     u"CJ24040510001|默认员工|采购进货|华南饮料|14"_s,
                     u"CJ24040210001|默认员工|采购进货|普通供货商|50"_s}));
    // The return counts against the receipts: 12 - 6 + 14 + 50 = 70.
    EXPECT_DOUBLE_EQ(f.grids[0]->sum(u"yfje"_s), 70);
    // No row has been chosen yet, so these are the lines of the first document listed,
    // CJ24041610001.
    EXPECT_EQ(documentLines(), QStringList{u"橙汁|6|12"_s});
    FormDriver::clickRow(*f.grids[0], FormDriver::rowOf(*f.grids[0], u"djh"_s, u"CJ24040210001"_s));
    EXPECT_EQ(f.lowerLabels[0]->text(), u"CJ24040210001  默认员工  普通供货商"_s);
    EXPECT_EQ(documentLines(), (QStringList{u"可乐|10|26"_s, u"毛巾|4|24"_s}));
    // Moving to a row without a click must refresh the lines as well.
    FormDriver::moveToRow(*f.grids[0], FormDriver::rowOf(*f.grids[0], u"djh"_s, u"CT24041110001"_s));
    // Below its own document the return's line stands positive, 1 for 6; the lines page shows the
    // same line as -1 for -6.
    EXPECT_EQ(documentLines(), QStringList{u"毛巾|1|6"_s});

    f.pages->setCurrentIndex(1);
    // Changing the page is enough to fill its query. The lines run oldest document first, unlike
    // the documents page.
    EXPECT_EQ(rows(F_DataModule->Q_Ywytj2, {u"gl_djh"_s, u"g_name"_s, u"gl_sl"_s, u"gl_zje"_s}),
              (QStringList{u"CJ24040210001|可乐|10|26"_s, u"CJ24040210001|毛巾|4|24"_s, u"CJ24040510001|可乐|5|14"_s,
                           u"CT24041110001|毛巾|-1|-6"_s, u"CJ24041610001|橙汁|6|12"_s}));
    EXPECT_EQ(f.grids[1]->countText(), u"记录数:5"_s);
    f.pages->setCurrentIndex(2);
    // Goods are summed net of the return: 可乐 10 + 5 = 15 for 26 + 14 = 40, 毛巾 4 - 1 = 3 for 24 - 6
    // = 18.
    EXPECT_EQ(rows(F_DataModule->Q_GHZ, {u"g_sn"_s, u"gname"_s, u"sl"_s, u"zje"_s}),
              (QStringList{u"10000001|可乐|15|40"_s, u"10000002|毛巾|3|18"_s, u"10000003|橙汁|6|12"_s}));
  });
}

// The dialog's warehouse, kind and buyer hold until it is confirmed again and the staff list
// follows its buyer; a supplier picked there holds, Esc or not, until the page changes.
TEST_F(YwycgtjTest, FilterDialogNarrowsEveryPage) {
  drive.command<TF_Ywycgtj>(u"ywycgtj"_s, [this](TF_Ywycgtj& f) {
    struct Case {
      QString warehouse, kind, buyer;
      QStringList documents;
    };
    // Each case sets all three boxes, because the choices of the case before still hold. The last
    // one opens them all again, which the supplier step below relies on.
    const Case cases[] = {
        {u"配件仓库"_s, u"所有单据"_s, u"所有业务员"_s, {u"CJ24041610001"_s}},
        {u"所有仓库"_s, u"退货单"_s, u"所有业务员"_s, {u"CT24041110001"_s}},
        {u"所有仓库"_s, u"进货单"_s, u"默认员工"_s, {u"CJ24040510001"_s, u"CJ24040210001"_s}},
        {u"所有仓库"_s, u"所有单据"_s, u"所有业务员"_s, kAllDocuments},
    };
    for (const Case& c : cases) {
      // The handler has to be registered before the click on btn_Cx that brings the dialog up.
      drive.next<TF_Ywycgtj_Cx>([&](TF_Ywycgtj_Cx& d) {
        d.comCk->setCurrentIndex(d.comCk->findText(c.warehouse));
        d.comDj->setCurrentIndex(d.comDj->findText(c.kind));
        d.comUser->setCurrentIndex(d.comUser->findText(c.buyer));
        d.btnOK->click();
      });
      f.btn_Cx->click();
      EXPECT_EQ(documents(), c.documents) << c.warehouse.toStdString() << c.kind.toStdString();
      EXPECT_EQ(f.comUser->currentText(), c.buyer);
    }

    // Only the kind is changed here. The first F5 takes the supplier found by the typed text, the
    // second confirms the dialog.
    drive.next<TF_Ywycgtj_Cx>([](TF_Ywycgtj_Cx& d) {
      d.comDj->setCurrentIndex(d.comDj->findText(u"进货单"_s));
      FormDriver::type(d, u"华南"_s);
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_EQ(d.partnerBox->text(), u"华南饮料"_s);
      FormDriver::press(d, Qt::Key_F5);
    });
    f.btn_Cx->click();
    // CJ24040210001 is a receipt too, so its absence shows the supplier at work; the return is
    // already ruled out by the kind.
    EXPECT_EQ(documents(), (QStringList{u"CJ24041610001"_s, u"CJ24040510001"_s}));
    f.pages->setCurrentIndex(2);
    // 毛巾 was bought only from 普通供货商, so it can appear here only if 华南饮料 no longer filters.
    EXPECT_EQ(rows(F_DataModule->Q_GHZ, {u"gname"_s}), (QStringList{u"可乐"_s, u"毛巾"_s, u"橙汁"_s}))
        << "the page change dropped the supplier, the kind holds";
    f.pages->setCurrentIndex(0);
    // CJ24040210001 is back without the supplier, while CT24041110001 stays out because the kind
    // is still 进货单.
    EXPECT_EQ(documents(), (QStringList{u"CJ24041610001"_s, u"CJ24040510001"_s, u"CJ24040210001"_s}));
  });
}

// 打印 previews each page under its layout; 查看单据 previews a receipt or return under its own,
// from the documents or the lines.
TEST_F(YwycgtjTest, PrintsThePagesAndPreviewsTheDocuments) {
  // Three layouts for the pages, then one for a receipt and one for a return.
  layReports({u"ywycgdjb.fr3"_s, u"ywycgmxb.fr3"_s, u"ywycghzb.fr3"_s, rptPurchase, u"cgth.fr3"_s});
  QStringList layouts, texts;
  // Both lists are filled while the form runs and read after it closes; the same index in each
  // belongs to the same print.
  capturePrints(layouts, texts);
  drive.command<TF_Ywycgtj>(u"ywycgtj"_s, [](TF_Ywycgtj& f) {
    f.btn_Prin->click();
    FormDriver::doubleClickRow(*f.grids[0], FormDriver::rowOf(*f.grids[0], u"djh"_s, u"CT24041110001"_s));
    f.pages->setCurrentIndex(1);
    f.btn_Prin->click();
    FormDriver::clickRow(*f.grids[1], FormDriver::rowOf(*f.grids[1], u"gl_djh"_s, u"CJ24040510001"_s));
    f.btn_Ckdj->click();
    f.pages->setCurrentIndex(2);
    f.btn_Prin->click();
    f.btn_Ckdj->click();  // the goods name no document
  });
  // The exact list also proves that the last click, on the goods page, previewed nothing. The
  // assertion is fatal because the texts are indexed up to 4 below.
  ASSERT_EQ(layouts,
            (QStringList{u"ywycgdjb.fr3"_s, u"cgth.fr3"_s, u"ywycgmxb.fr3"_s, rptPurchase, u"ywycghzb.fr3"_s}));
  for (const QString& shown :
       {u"业务员采购单据表"_s, u"2024-04-01"_s, u"CJ24041610001"_s, u"合计应付金额"_s, u"70.00"_s})
    EXPECT_TRUE(texts[0].contains(shown)) << shown.toStdString() << "\n" << texts[0].toStdString();
  EXPECT_TRUE(texts[1].contains(u"CT24041110001"_s));
  for (const QString& shown : {u"业务员采购商品明细表"_s, u"采购日期"_s, u"金额合计"_s, u"70.00"_s})
    EXPECT_TRUE(texts[2].contains(shown)) << shown.toStdString() << "\n" << texts[2].toStdString();
  EXPECT_TRUE(texts[3].contains(u"CJ24040510001"_s));
  for (const QString& shown : {u"商品采购汇总表"_s, u"共3条记录"_s, u"橙汁"_s})
    EXPECT_TRUE(texts[4].contains(shown)) << shown.toStdString() << "\n" << texts[4].toStdString();
}

}  // namespace
