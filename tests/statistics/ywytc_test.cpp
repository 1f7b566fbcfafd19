// The salesmen's commission (业务员业绩统计) over the salesman shop, worked out by hand: the
// summary per salesman and kind, the detail whose commissions add up to it, the mode list and the
// staff list, what stayed owed paid in a later period, the operator's own scratch rows, and the
// prints of both views.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/excel/workbookreader.h"
#include "platform/ui/datagrid.h"
#include "statistics/ywyxstj.h"
#include "tests/statistics/salesmanshop.h"
#include "tests/support/scriptedfilechooser.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kSummaryColumns{u"g_sn"_s,     u"hz_txt2"_s, u"hz_kc"_s,      u"hz_kczje"_s, u"hz_rksl"_s,
                                  u"hz_rkzje"_s, u"hz_cksl"_s, u"hz_glkczje"_s, u"hz_glkc"_s,  u"hz_ckzje"_s};

// 默认员工 by amount at 5 %: paid 25 + 60 of his sales, -10 of the return, 30 received; owed 125,
// -10, 20 registered; 毛巾's 20 taken off and paid at 3 % by its class. 张三 by profit above 1.00
// at 10 %: 可乐 5.60 + 8.40 profit (3.60 + 5.40 above the minimum), the gift -2.20 and the price
// difference +2.00 whole; 橙汁 per piece, 毛巾 by amount. 李四 earns by the goods' classes alone.
const QStringList kAprilSummary{u"100001|业务员按销售额提成|115|85|0|0|0|5|0|4.25"_s,
                                u"100001|业务员按销售额提成欠款|0|-30|0|0|0|5|0|-1.5"_s,
                                u"100001|商品按金额提成|20|20|0|0|0|0|0|0.6"_s,
                                u"100002|业务员按利润提成|0|0|13.8|8.8|0|10|1|0.88"_s,
                                u"100002|商品按件提成|0|0|0|0|1|0|0|0.5"_s,
                                u"100002|商品按金额提成|10|10|0|0|0|0|0|0.3"_s,
                                u"100003|商品按件提成|0|0|0|0|4|0|0|2"_s,
                                u"100003|商品按利润提成|0|0|20|20|0|0|0|4"_s};

class YwytcTest : public SalesmanStatsTest {
 protected:
  static QStringList summary() { return rows(F_DataModule->Q_Xstj5, kSummaryColumns); }
  // The detail's rows in a fixed order (lines of one document may come in any).
  static QStringList detail() {
    QStringList r = rows(F_DataModule->Q_Ckjth1,
                         {u"u_sn"_s, u"tcfs"_s, u"gl_djh"_s, u"g_name"_s, u"gl_zje"_s, u"gl_lr"_s, u"tcje"_s});
    std::sort(r.begin(), r.end());
    return r;
  }
  static void openCommission(TF_Ywyxstj& f) { f.cxPage->setCurrentIndex(1); }
  static void choose(TF_Ywyxstj& f, int mode, const QString& staff) {
    f.comTcfs->setCurrentIndex(mode);
    f.comUser1->setCurrentIndex(f.comUser1->findText(staff));
    FormDriver::press(f, Qt::Key_F2);
  }
};

TEST_F(YwytcTest, SummaryPerSalesmanAndKind) {
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [](TF_Ywyxstj& f) {
    openCommission(f);
    EXPECT_EQ(f.tdate3->date(), QDate(2024, 4, 1));
    EXPECT_TRUE(f.rBg->isChecked());
    EXPECT_EQ(summary(), kAprilSummary);
    EXPECT_NEAR(f.cxGrid4->sum(u"hz_ckzje"_s), 11.03, 1e-9);
    EXPECT_EQ(f.cxGrid4->countText(), u"记录数:8"_s);
    EXPECT_FALSE(f.cxGrid41->isVisible());
  });
}

// Every row that earns, each with its commission; together they make the summary's 11.03.
TEST_F(YwytcTest, DetailAddsUpToTheSummary) {
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [](TF_Ywyxstj& f) {
    openCommission(f);
    f.rLr->click();
    EXPECT_TRUE(f.cxGrid41->isVisible());
    EXPECT_FALSE(f.cxGrid4->isVisible());
    QStringList expected{u"100001|业务员按销售额提成|SK24041510001||30|0|1.5"_s,
                         u"100001|业务员按销售额提成|XS24041210001||60|0|3"_s,
                         u"100001|业务员按销售额提成|XT24041010001||-10|0|-0.5"_s,
                         u"100001|业务员按销售额提成|XS24040810001||25|0|1.25"_s,
                         u"100001|业务员按销售额提成-扣除商品提成|XS24041210001|毛巾|-20|0|-1"_s,
                         u"100001|业务员按销售额提成欠款|||-30|0|-1.5"_s,
                         u"100001|商品按金额提成|XS24041210001|毛巾|20|0|0.6"_s,
                         u"100002|业务员按利润提成|XS24041310001|可乐|15|5.4|0.54"_s,
                         u"100002|业务员按利润提成|XS24041310001|可乐(赠品)|0|-2.2|-0.22"_s,
                         u"100002|业务员按利润提成|XS24041310001|优惠商品|2|2|0.2"_s,
                         u"100002|业务员按利润提成|XS24040910001|可乐|10|3.6|0.36"_s,
                         u"100002|商品按件提成|XS24040910001|橙汁|4|0|0.5"_s,
                         u"100002|商品按金额提成|XS24040910001|毛巾|10|0|0.3"_s,
                         u"100003|商品按件提成|XS24041410001|橙汁|16|0|2"_s,
                         u"100003|商品按利润提成|XS24041410001|雨伞|60|20|4"_s};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(detail(), expected);
    EXPECT_NEAR(f.cxGrid41->sum(u"tcje"_s), 11.03, 1e-9);
    EXPECT_EQ(F_DataModule->Q_Ckjth1.value(0, u"u_sn"_s).toString(), u"100001"_s);
  });
}

// One kind, or one salesman, alone: the operator's other rows are gone.
TEST_F(YwytcTest, ModeAndStaffNarrowTheSummary) {
  const struct {
    int mode;
    QString staff;
    QStringList rows;
  } cases[] = {
      {3, u"所有员工"_s, {kAprilSummary[4], kAprilSummary[6]}},
      {2, u"所有员工"_s, {kAprilSummary[3]}},
      {1, u"默认员工"_s, {kAprilSummary[0], kAprilSummary[1]}},
      {0, u"张三"_s, {kAprilSummary[3], kAprilSummary[4], kAprilSummary[5]}},
      {1, u"李四"_s, {}},
  };
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [&](TF_Ywyxstj& f) {
    openCommission(f);
    for (const auto& c : cases) {
      choose(f, c.mode, c.staff);
      EXPECT_EQ(summary(), c.rows) << c.mode << " " << c.staff.toStdString();
      EXPECT_EQ(value(u"select count(*) from jxc_jxchz where a_name = 'admin'"_s).toInt(), c.rows.size());
    }
  });
}

// What a sale left owed earns less now; paid in a later period it earns its share there. A
// period whose sales were paid in full keeps no row for what stayed owed.
TEST_F(YwytcTest, WhatStayedOwedIsPaidLater) {
  const struct {
    QDate from, to;
    QStringList rows;
  } periods[] = {
      // The sale of 100 paid 60, its 毛巾 of 20 taken off: 40 stayed owed.
      {QDate(2024, 4, 12),
       QDate(2024, 4, 12),
       {u"100001|业务员按销售额提成|80|40|0|0|0|5|0|2"_s, u"100001|业务员按销售额提成欠款|0|-40|0|0|0|5|0|-2"_s}},
      // 30 received, 20 more registered as owed.
      {QDate(2024, 4, 15),
       QDate(2024, 4, 16),
       {u"100001|业务员按销售额提成|20|30|0|0|0|5|0|1.5"_s, u"100001|业务员按销售额提成欠款|0|10|0|0|0|5|0|0.5"_s}},
      {QDate(2024, 4, 8), QDate(2024, 4, 10), {u"100001|业务员按销售额提成|15|15|0|0|0|5|0|0.75"_s}},
  };
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [&](TF_Ywyxstj& f) {
    openCommission(f);
    f.comTcfs->setCurrentIndex(1);
    for (const auto& p : periods) {
      f.tdate3->setDate(p.from);
      f.tdate4->setDate(p.to);
      f.btnSearch2->click();
      EXPECT_EQ(summary(), p.rows) << p.from.toString().toStdString();
    }
  });
}

// Another operator's scratch rows stay as they were.
TEST_F(YwytcTest, TouchesOnlyTheOperatorsRows) {
  execSql(u"insert into jxc_jxchz (g_sn, hz_flag, hz_ckzje, a_name) values ('100001', '1001', 99, 'other')"_s);
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [](TF_Ywyxstj& f) {
    openCommission(f);
    EXPECT_EQ(summary(), kAprilSummary);
  });
  EXPECT_EQ(value(u"select hz_ckzje from jxc_jxchz where a_name = 'other'"_s), u"99"_s);
}

// "导出" writes the view shown; a right click on the goods' lines below the goods writes those
// lines, not the goods.
TEST_F(YwytcTest, ExportsTheGridAsked) {
  ScriptedFileChooser files;
  const QString summaryFile = programDir() + u"/commission.xlsx"_s;
  const QString linesFile = programDir() + u"/towel.xlsx"_s;
  files.answerSave(summaryFile).answerSave(linesFile);
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [](TF_Ywyxstj& f) {
    f.pages->setCurrentIndex(1);
    FormDriver::clickRow(*f.grids[1], FormDriver::rowOf(*f.grids[1], u"g_sn"_s, kTowel));
    openCommission(f);
    f.btn_Export->click();
    f.cxPage->setCurrentIndex(0);
    f.lowerGrids[1]->findChild<QMenu*>()->actions().first()->trigger();
  });
  files.verifyDone();
  qexcel::WorkbookReader reader;
  reader.prepare(summaryFile);
  const QList<QStringList> summaryRows = reader.readSheet();
  ASSERT_EQ(summaryRows.size(), 1 + kAprilSummary.size());
  EXPECT_EQ(summaryRows[0].mid(0, 3), (QStringList{u"业务员编号"_s, u"业务员姓名"_s, u"统计类别"_s}));
  EXPECT_EQ(summaryRows[2][2], u"业务员按销售额提成欠款"_s);
  reader.prepare(linesFile);
  const QList<QStringList> lineRows = reader.readSheet();
  ASSERT_EQ(lineRows.size(), 3);
  EXPECT_EQ(lineRows[1][0], u"XS24040910001"_s);
}

// Each view prints under its layout what it shows; "查看单据" brings the sales documents in.
TEST_F(YwytcTest, PrintsTheShownView) {
  layReports({u"ywyxstc.fr3"_s, u"ywylrtc.fr3"_s});
  QStringList layouts, texts;
  capturePrints(layouts, texts);
  drive.command<TF_Ywyxstj>(u"ywyxstj"_s, [](TF_Ywyxstj& f) {
    openCommission(f);
    f.btn_Prin->click();
    f.rLr->click();
    f.btn_Prin->click();
    f.btn_Ckdj->click();
    EXPECT_EQ(f.cxPage->currentIndex(), 0);
    EXPECT_EQ(f.pages->currentIndex(), 0);
  });
  ASSERT_EQ(layouts, (QStringList{u"ywyxstc.fr3"_s, u"ywylrtc.fr3"_s}));
  for (const QString& shown :
       {u"业务员提成汇总表"_s, u"2024-04-01"_s, u"默认员工"_s, u"业务员按销售额提成欠款"_s, u"11.03"_s})
    EXPECT_TRUE(texts[0].contains(shown)) << shown.toStdString() << "\n" << texts[0].toStdString();
  for (const QString& shown : {u"业务员提成明细表"_s, u"SK24041510001"_s, u"雨伞"_s, u"11.03"_s})
    EXPECT_TRUE(texts[1].contains(shown)) << shown.toStdString() << "\n" << texts[1].toStdString();
}

}  // namespace
