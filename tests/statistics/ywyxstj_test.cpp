// The salesman sales statistics' first page as an operator drives it over the salesman shop: the
// month's documents with their profit and the chosen one's lines, the goods with the chosen
// goods' lines, every line with its goods box; the filter dialog's warehouse, kind and customer;
// the staff form's hand-over of a salesman to both salesman statistics; the right refusal; the
// operator bound to warehouses; the prints and the document view.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "basicdata/staff/ywygl.h"
#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "statistics/ywycgtj.h"
#include "statistics/ywyxstj.h"
#include "tests/statistics/salesmanshop.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kDocumentColumns{u"djh"_s, u"uname"_s, u"khname"_s, u"yfje"_s, u"sfje"_s, u"lr"_s, u"lrl"_s};

class YwyxstjTest : public SalesmanStatsTest {
 protected:
  static QStringList documents() { return rows(F_DataModule->Q_Xstj, {u"djh"_s}); }
  static QStringList documentLines() { return rows(F_DataModule->Q_Xstj1, {u"g_name"_s, u"gl_sl"_s, u"gl_zje"_s}); }
};

// April's sales and the return newest first, each at its amounts with its lines' profit and the
// margin on its amount due; a row clicked or moved to shows its lines below. The goods are
// summed net of the return, the price difference and the gift included; a goods chosen shows
// its lines. The lines page alone has the goods box, where a scanned goods number searches.
TEST_F(YwyxstjTest, DocumentsGoodsAndLinesOfTheMonth) {
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [](TF_Ywyxstj& f) {
    EXPECT_EQ(f.comUser->currentText(), u"所有员工"_s);
    EXPECT_EQ(
        rows(F_DataModule->Q_Xstj, kDocumentColumns),
        (QStringList{
            u"XS24041410001|李四|普通客户|76|76|28|36.84"_s, u"XS24041310001|张三|星光超市|17|17|8.2|48.24"_s,
            u"XS24041210001|默认员工|普通客户|100|60|52.8|52.8"_s, u"XT24041010001|默认员工|普通客户|-10|-10|-5.6|56"_s,
            u"XS24040910001|张三|星光超市|24|24|11.6|48.33"_s, u"XS24040810001|默认员工|普通客户|25|25|14|56"_s}));
    EXPECT_DOUBLE_EQ(f.grids[0]->sum(u"yfje"_s), 232);
    EXPECT_DOUBLE_EQ(f.grids[0]->sum(u"sfje"_s), 192);
    EXPECT_NEAR(f.grids[0]->sum(u"lr"_s), 109, 1e-9);
    EXPECT_EQ(documentLines(), (QStringList{u"橙汁|4|16"_s, u"雨伞|2|60"_s})) << "the first document's";

    FormDriver::clickRow(*f.grids[0], FormDriver::rowOf(*f.grids[0], u"djh"_s, u"XS24041210001"_s));
    EXPECT_EQ(f.lowerLabels[0]->text(), u"XS24041210001  默认员工  普通客户"_s);
    EXPECT_EQ(documentLines(), (QStringList{u"毛巾|2|20"_s, u"可乐|16|80"_s}));
    FormDriver::moveToRow(*f.grids[0], FormDriver::rowOf(*f.grids[0], u"djh"_s, u"XS24040910001"_s));
    EXPECT_EQ(documentLines(), (QStringList{u"可乐|2|10"_s, u"毛巾|1|10"_s, u"橙汁|1|4"_s}));
    EXPECT_FALSE(f.tkey->isVisible());

    f.pages->setCurrentIndex(1);
    EXPECT_EQ(rows(F_DataModule->Q_Xstj2, {u"g_sn"_s, u"g_name"_s, u"sl"_s, u"zje"_s, u"lr"_s}),
              (QStringList{u"00000000|优惠商品|1|2|2"_s, u"10000001|可乐|25|120|65"_s, u"10000002|毛巾|3|30|12"_s,
                           u"10000003|橙汁|5|20|10"_s, u"10000004|雨伞|2|60|20"_s}));
    FormDriver::clickRow(*f.grids[1], FormDriver::rowOf(*f.grids[1], u"g_sn"_s, kTowel));
    EXPECT_EQ(f.lowerLabels[1]->text(), u"毛巾"_s);
    EXPECT_EQ(rows(F_DataModule->Q_Xstj3, {u"gl_djh"_s, u"gl_sl"_s, u"gl_zje"_s, u"ghs_name"_s}),
              (QStringList{u"XS24040910001|1|10|星光超市"_s, u"XS24041210001|2|20|普通客户"_s}));
    EXPECT_FALSE(f.btn_Cx->isEnabled()) << "the goods are not filtered";

    f.pages->setCurrentIndex(2);
    EXPECT_TRUE(f.tkey->isVisible());
    EXPECT_EQ(F_DataModule->Q_Xstj4.recordCount(), 12);
    FormDriver::focusOn(*f.tkey);
    FormDriver::type(f, kTowel);  // as a scanner types it
    FormDriver::press(f, Qt::Key_Return);
    EXPECT_EQ(rows(F_DataModule->Q_Xstj4, {u"gl_djh"_s, u"gl_sl"_s}),
              (QStringList{u"XS24041210001|2"_s, u"XS24040910001|1"_s}));
  });
}

// The dialog's warehouse and kind hold until it is confirmed again; a customer picked in its
// panel holds even when it is left by Esc, until it opens again.
TEST_F(YwyxstjTest, FilterDialogNarrowsTheDocumentsAndLines) {
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [this](TF_Ywyxstj& f) {
    auto confirm = [this, &f](const QString& warehouse, const QString& kind) {
      drive.next<TF_Ywyxstj_Cx>([&](TF_Ywyxstj_Cx& d) {
        EXPECT_FALSE(d.comUser->isVisibleTo(&d)) << "no salesman in this dialog";
        d.comCk->setCurrentIndex(d.comCk->findText(warehouse));
        d.comDj->setCurrentIndex(d.comDj->findText(kind));
        FormDriver::press(d, Qt::Key_F5);
      });
      f.btn_Cx->click();
    };
    confirm(u"配件仓库"_s, u"所有单据"_s);
    EXPECT_EQ(documents(), (QStringList{u"XS24041310001"_s, u"XS24040910001"_s}));
    confirm(u"所有仓库"_s, u"退货单"_s);
    EXPECT_EQ(documents(), QStringList{u"XT24041010001"_s});
    f.pages->setCurrentIndex(2);
    EXPECT_EQ(rows(F_DataModule->Q_Xstj4, {u"gl_djh"_s, u"g_name"_s}), QStringList{u"XT24041010001|可乐"_s});

    confirm(u"所有仓库"_s, u"所有单据"_s);
    drive.next<TF_Ywyxstj_Cx>([](TF_Ywyxstj_Cx& d) {
      FormDriver::type(d, u"星光"_s);
      FormDriver::press(d, Qt::Key_F5);  // the panel's pick
      EXPECT_EQ(d.partnerBox->text(), u"星光超市"_s);
      FormDriver::press(d, Qt::Key_Escape);
    });
    f.btn_Cx->click();
    EXPECT_EQ(F_DataModule->Q_Xstj4.recordCount(), 12) << "no statistic after Esc";
    FormDriver::press(f, Qt::Key_F2);
    EXPECT_EQ(F_DataModule->Q_Xstj4.recordCount(), 6) << "星光超市's lines";
    f.pages->setCurrentIndex(0);
    EXPECT_EQ(documents(), (QStringList{u"XS24041310001"_s, u"XS24040910001"_s}));

    drive.next<TF_Ywyxstj_Cx>([](TF_Ywyxstj_Cx& d) { FormDriver::press(d, Qt::Key_Escape); });
    f.btn_Cx->click();
    FormDriver::press(f, Qt::Key_F2);
    EXPECT_EQ(documents().size(), 6) << "opening the dialog let the customer go";
  });
}

// "销售业绩(&Z)" and "采购业绩 (&Y)" of the staff form open each statistic on the salesman in view;
// one who is no buyer leaves the purchase statistic on every buyer.
TEST_F(YwyxstjTest, StaffFormHandsOverItsSalesman) {
  struct Case {
    const char* shortCode;
    int action;  // of the staff form's performance menu
    QString staff;
    QStringList documents;
  };
  const Case cases[] = {
      {"ZS", 1, u"张三"_s, {u"XS24041310001"_s, u"XS24040910001"_s}},
      {"ZS", 0, u"张三"_s, {u"CJ24041610001"_s}},
      {"LS", 0, u"所有业务员"_s, {u"CJ24041610001"_s, u"CT24041110001"_s, u"CJ24040510001"_s, u"CJ24040210001"_s}},
  };
  for (const Case& c : cases) {
    drive.command<TF_Ywygl>(u"ywygl"_s, [&, this](TF_Ywygl& staff) {
      FormDriver::focusOn(*staff.control<QLineEdit>(u"tkey"_s));
      FormDriver::type(staff, QString::fromLatin1(c.shortCode));
      FormDriver::press(staff, Qt::Key_F5);
      auto check = [&](const QComboBox* list, const qdb::Query& q) {
        EXPECT_EQ(list->currentText(), c.staff) << c.shortCode;
        EXPECT_EQ(rows(q, {u"djh"_s}), c.documents) << c.shortCode;
        EXPECT_TRUE(passValue.isEmpty());
      };
      if (c.action == 1)
        drive.next<TF_Ywyxstj>([&](TF_Ywyxstj& f) { check(f.comUser, F_DataModule->Q_Xstj); });
      else
        drive.next<TF_Ywycgtj>([&](TF_Ywycgtj& f) { check(f.comUser, F_DataModule->Q_Ywytj); });
      staff.performanceMenu()->actions().at(c.action)->trigger();
      EXPECT_TRUE(passValue.isEmpty());
    });
  }
}

// Each statistic needs its own right of the statistics module.
TEST_F(YwyxstjTest, EachStatisticNeedsItsRight) {
  const struct {
    const char* key;
    int right;
    const char* name;
  } commands[] = {{"ywyxstj", 6, "业务员销售统计"}, {"ywycgtj", 3, "业务员采购统计"}};
  for (const auto& c : commands) {
    QList<int> others;
    for (int r = 1; r <= 30; ++r)
      if (r != c.right) others << r;
    holdOnlyStatisticsRights(others);
    prompts.expectMessage(u"您没有权限进行"_s + QString::fromUtf8(c.name) + u"！\r\n\r\n或者没有可用的仓库。"_s);
    EXPECT_EQ(runCommand(QLatin1String(c.key)), CommandResult::Refused) << c.key;
    prompts.verifyDone();
    holdOnlyStatisticsRights({c.right});
    runner.expect([](QDialog&) {});
    EXPECT_EQ(runCommand(QLatin1String(c.key)), CommandResult::Opened) << c.key;
  }
}

// An operator bound to warehouses sees the documents of his own (配件仓库 lists operator 200,
// not 20) and no "all" item among the dialog's warehouses.
TEST_F(YwyxstjTest, BoundOperatorSeesHisWarehousesSales) {
  csCgyh = u"1"_s;
  execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn) values ('100003', '门店', '20,')"_s);
  const struct {
    QString sn;
    QString warehouse;
    QStringList documents;
  } cases[] = {{u"200"_s, u"配件仓库"_s, {u"XS24041310001"_s, u"XS24040910001"_s}}, {u"20"_s, u"门店"_s, {}}};
  for (const auto& c : cases) {
    holdOnlyStatisticsRights({6});
    loginAs(c.sn, u"clerk"_s, u"200"_s);
    drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [&, this](TF_Ywyxstj& f) {
      EXPECT_EQ(documents(), c.documents) << c.sn.toStdString();
      drive.next<TF_Ywyxstj_Cx>([&](TF_Ywyxstj_Cx& d) {
        EXPECT_EQ(d.comCk->count(), 1);
        EXPECT_EQ(d.comCk->currentText(), c.warehouse);
      });
      f.btn_Cx->click();
    });
  }
}

// Without the right to see costs no profit shows, the commission's either, and nothing prints;
// the purchase amounts are cost figures.
TEST_F(YwyxstjTest, CostFiguresNeedTheCostRight) {
  canSeeCost = false;
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [](TF_Ywyxstj& f) {
    for (const char* column : {"lr", "lrl"}) EXPECT_TRUE(f.grids[0]->isColumnWithheld(QLatin1String(column)));
    EXPECT_TRUE(f.lowerGrids[0]->isColumnWithheld(u"gl_cbj"_s));
    EXPECT_FALSE(f.grids[0]->isColumnWithheld(u"yfje"_s));
    EXPECT_FALSE(f.btn_Prin->isEnabled());
    f.cxPage->setCurrentIndex(1);
    for (const char* column : {"hz_rksl", "hz_rkzje"}) EXPECT_TRUE(f.cxGrid4->isColumnWithheld(QLatin1String(column)));
    EXPECT_FALSE(f.cxGrid4->isColumnWithheld(u"hz_ckzje"_s));
    EXPECT_TRUE(f.cxGrid41->isColumnWithheld(u"gl_lr"_s));
    EXPECT_FALSE(f.btn_Prin->isEnabled());
  });
  drive.command<TF_Ywycgtj>(u"ywycgtj"_s, [](TF_Ywycgtj& f) {
    EXPECT_TRUE(f.grids[0]->isColumnWithheld(u"yfje"_s));
    EXPECT_TRUE(f.lowerGrids[0]->isColumnWithheld(u"gl_dj"_s));
    EXPECT_FALSE(f.lowerGrids[0]->isColumnWithheld(u"gl_sl"_s));
    EXPECT_FALSE(f.btn_Prin->isEnabled());
  });
}

// 打印 previews each page under its layout, the documents ordered by salesman under the staff
// list's title; 查看单据 previews a sale or return under its own.
TEST_F(YwyxstjTest, PrintsThePagesAndPreviewsTheDocuments) {
  layReports({u"ywyxsdjb.fr3"_s, u"ywyxshzb.fr3"_s, u"ywyxsmxb.fr3"_s, rptSale, rptSaleReturn});
  QStringList layouts, texts;
  capturePrints(layouts, texts);
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [](TF_Ywyxstj& f) {
    f.btn_Prin->click();
    EXPECT_EQ(rows(F_DataModule->Q_Xstj, {u"uname"_s}).first(), u"张三"_s) << "the list stays by salesman";
    FormDriver::doubleClickRow(*f.grids[0], FormDriver::rowOf(*f.grids[0], u"djh"_s, u"XT24041010001"_s));
    f.pages->setCurrentIndex(1);
    f.btn_Prin->click();
    f.pages->setCurrentIndex(2);
    f.btn_Prin->click();
    FormDriver::clickRow(*f.grids[2], FormDriver::rowOf(*f.grids[2], u"gl_djh"_s, u"XS24041410001"_s));
    f.btn_Ckdj->click();
  });
  ASSERT_EQ(layouts, (QStringList{u"ywyxsdjb.fr3"_s, rptSaleReturn, u"ywyxshzb.fr3"_s, u"ywyxsmxb.fr3"_s, rptSale}));
  for (const QString& shown : {u"所有员工销售明细单据表"_s, u"2024-04-01"_s, u"2024-04-20"_s, u"XS24041210001"_s,
                               u"应付金额合计"_s, u"232.00"_s, u"192.00"_s})
    EXPECT_TRUE(texts[0].contains(shown)) << shown.toStdString() << "\n" << texts[0].toStdString();
  EXPECT_LT(texts[0].indexOf(u"XS24040910001"_s), texts[0].indexOf(u"XS24040810001"_s)) << "张三 before 默认员工";
  EXPECT_TRUE(texts[1].contains(u"XT24041010001"_s));
  for (const QString& shown : {u"所有员工商品销售汇总表"_s, u"雨伞"_s, u"120.00"_s})
    EXPECT_TRUE(texts[2].contains(shown)) << shown.toStdString() << "\n" << texts[2].toStdString();
  for (const QString& shown : {u"所有员工商品销售明细表"_s, u"XS24041310001"_s, u"232.00"_s})
    EXPECT_TRUE(texts[3].contains(shown)) << shown.toStdString() << "\n" << texts[3].toStdString();
  EXPECT_TRUE(texts[4].contains(u"XS24041410001"_s));
}

}  // namespace
