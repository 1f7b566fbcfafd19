// The business analysis over the small shop, with a loss in 配件仓库, an overflow in 主仓库, a
// pending sale, and payments and receipts registered in the partner ledger (one of a forbidden
// supplier, one before the period): the overview's figures for a period and a warehouse, the
// days and the months with their charts, the sections that open the detailed forms under
// their rights, an operator bound to a warehouse, and the prints.
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "core/datamodule.h"
#include "core/posting/postlossoverflow.h"
#include "core/sysparams.h"
#include "documents/documentform.h"
#include "documents/pendingtab.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "statistics/yyfx.h"
#include "stock/kccx.h"
#include "stock/kcdb.h"
#include "tests/statistics/statisticsshop.h"
#include "tests/support/scriptedfilechooser.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kDayColumns{u"gl_kdrq"_s, u"cgsl"_s, u"cgzje"_s, u"xssl"_s,
                              u"xszje"_s,   u"xscb"_s, u"xslr"_s,  u"lrl"_s};
const QStringList kMonthColumns{u"js_rq"_s, u"sl"_s,   u"zje"_s,  u"cgsl"_s, u"cgje"_s,
                                u"xssl"_s,  u"xsje"_s, u"xscb"_s, u"xslr"_s, u"lrl"_s};

class YyfxTest : public StatisticsTest {
 protected:
  void SetUp() override {
    StatisticsTest::SetUp();
    fillShop();
    loss(u"BS24041410001"_s, u"2024-04-14"_s, kParts, {{kCola, 1, 2.2}});
    execSql(
        u"insert into jxc_byd (gl_djh, ck_sn, by_byrq, by_status, by_checker, by_chkrq, u_sn, by_note, a_name) "
        "values ('BY24041510001', '100001', '2024-04-15', 1, 'admin', '2024-04-15', '100001', '盘盈', 'admin')"_s);
    execSql(
        u"insert into jxc_bysp (gl_djh, g_sn, by_sl, by_dj, by_zje, by_note, a_name) values "
        "('BY24041510001', '10000002', 2, 6, 12, '', 'admin')"_s);
    postOverflow(u"BY24041510001"_s);
    execSql(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, ls_status) "
        "values ('XS24041610001', '100001', '100001', '2024-04-16', 9, 0, '100001', '', 'admin', 0)"_s);
    execSql(
        u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_lxr, ghs_tele, ghs_address, ghs_lwje, ghs_forbid, "
        "ck_sn) values ('100002', '停用供货商', 'TY', '', '', '', 0, 1, '-1')"_s);
    const char* registered[][6] = {{"100001", "ghs", "FK", "2024-04-16", "0", "10"},
                                   {"100002", "ghs", "FK", "2024-04-16", "100", "100"},
                                   {"100001", "ghs", "FK", "2024-03-20", "0", "7"},
                                   {"100001", "kh", "SK", "2024-04-17", "0", "15"}};
    for (const auto& r : registered)
      execSql(
          u"insert into jxc_ysyfk (k_ghskh, k_type, k_djlx, k_rq, k_yfje, k_sfje, k_qcje, k_ljje, a_name, u_sn) "
          "values (:p, :t, :k, :rq, :due, :paid, 0, 0, 'admin', '100001')"_s,
          {{u"p"_s, QString::fromLatin1(r[0])},
           {u"t"_s, QString::fromLatin1(r[1])},
           {u"k"_s, QString::fromLatin1(r[2])},
           {u"rq"_s, QString::fromLatin1(r[3])},
           {u"due"_s, QString::fromLatin1(r[4]).toDouble()},
           {u"paid"_s, QString::fromLatin1(r[5]).toDouble()}});
  }
  // The month rows of the stock, as the test lays them.
  static void layMonths(const QList<std::tuple<const char*, const char*, double, double>>& months) {
    for (const auto& [month, warehouse, qty, amount] : months)
      execSql(u"insert into jxc_kcjs (js_rq, ck_sn, js_sl, js_zje) values (:m, :ck, :q, :a)"_s,
              {{u"m"_s, QString::fromLatin1(month)},
               {u"ck"_s, QString::fromLatin1(warehouse)},
               {u"q"_s, qty},
               {u"a"_s, amount}});
  }
  static QStringList figuresOf(const TF_Yyfx& f, const QStringList& names) {
    QStringList texts;
    for (const QString& name : names) texts << name + u"="_s + f.figureText(name);
    return texts;
  }
  static void chooseWarehouse(TF_Yyfx& f, const QString& name) { f.comCk->setCurrentIndex(f.comCk->findText(name)); }
};

const QStringList kFigures{u"cgds"_s,  u"cgsl"_s, u"cgje"_s, u"cgthds"_s, u"cgthje"_s, u"cgzsl"_s,  u"cgzje"_s,
                           u"xsds"_s,  u"xssl"_s, u"xsje"_s, u"xsthds"_s, u"xsthsl"_s, u"xsthje"_s, u"xszsl"_s,
                           u"xszje"_s, u"djzs"_s, u"dczl"_s, u"drzl"_s,   u"bsds"_s,   u"bssl"_s,   u"bsje"_s,
                           u"byds"_s,  u"bysl"_s, u"byje"_s, u"kczl"_s,   u"kczj"_s,   u"ghsds"_s,  u"yfghs"_s,
                           u"sfghs"_s, u"khds"_s, u"yskh"_s, u"sskh"_s,   u"xscb"_s,   u"xslr"_s,   u"xsmll"_s};

// Today alone holds no document: counts 0, amounts "0.00元", totals "0.00", while the
// stock is today's. April: the audited documents with their lines, the pending sale left out;
// the stock of 主仓库 (可乐 22, 毛巾 5) and 配件仓库 (可乐 4) at their costs; the partner rows of
// April but the forbidden supplier's; the sales' cost 8.8 − 2.2 and profit 11.2 − 2.8 on 15.
// A warehouse narrows the documents, stock and margin, not the partner ledgers; a transfer
// counts where it leaves from. "今日统计(F3)" goes back to today.
TEST_F(YyfxTest, OverviewFiguresForThePeriodAndTheWarehouse) {
  drive.command<TF_Yyfx>(u"yyfx"_s, [](TF_Yyfx& f) {
    EXPECT_EQ(f.tdate11->date(), QDate(2024, 4, 20));
    EXPECT_EQ(f.tdate12->date(), QDate(2024, 4, 20));
    EXPECT_EQ(f.comCk->currentText(), u"所有仓库"_s);
    EXPECT_EQ(f.lblPeriod->text(), u"2024-04-20 至 2024-04-20"_s);
    EXPECT_EQ(f.lblWeek->text(), u"星期六"_s);
    EXPECT_EQ(figuresOf(f, {u"cgds"_s, u"cgje"_s, u"cgzje"_s, u"xszje"_s, u"yfghs"_s, u"xscb"_s, u"xsmll"_s, u"kczl"_s,
                            u"kczj"_s}),
              (QStringList{u"cgds=0"_s, u"cgje=0.00元"_s, u"cgzje=0.00"_s, u"xszje=0.00"_s, u"yfghs=0.00元"_s,
                           u"xscb=0.00元"_s, u"xsmll=0%"_s, u"kczl=31.00"_s, u"kczj=87.20元"_s}));

    f.tdate11->setDate(QDate(2024, 4, 1));
    FormDriver::press(f, Qt::Key_F2);
    EXPECT_EQ(
        figuresOf(f, kFigures),
        (QStringList{u"cgds=1"_s,       u"cgsl=10.00"_s,   u"cgje=26.00元"_s,  u"cgthds=0"_s,      u"cgthje=0.00元"_s,
                     u"cgzsl=10.00"_s,  u"cgzje=26.00"_s,  u"xsds=1"_s,        u"xssl=4.00"_s,     u"xsje=20.00元"_s,
                     u"xsthds=1"_s,     u"xsthsl=1.00"_s,  u"xsthje=5.00元"_s, u"xszsl=3.00"_s,    u"xszje=15.00"_s,
                     u"djzs=1"_s,       u"dczl=5.00"_s,    u"drzl=5.00"_s,     u"bsds=1"_s,        u"bssl=1.00"_s,
                     u"bsje=2.20元"_s,  u"byds=1"_s,       u"bysl=2.00"_s,     u"byje=12.00元"_s,  u"kczl=31.00"_s,
                     u"kczj=87.20元"_s, u"ghsds=1"_s,      u"yfghs=26.00元"_s, u"sfghs=36.00元"_s, u"khds=1"_s,
                     u"yskh=15.00元"_s, u"sskh=30.00元"_s, u"xscb=6.60元"_s,   u"xslr=8.40元"_s,   u"xsmll=56%"_s}));

    chooseWarehouse(f, u"配件仓库"_s);
    EXPECT_EQ(figuresOf(f, {u"cgds"_s, u"djzs"_s, u"bsds"_s, u"kczl"_s, u"kczj"_s, u"xscb"_s, u"yfghs"_s, u"sskh"_s}),
              (QStringList{u"cgds=0"_s, u"djzs=0"_s, u"bsds=1"_s, u"kczl=4.00"_s, u"kczj=8.80元"_s, u"xscb=0.00元"_s,
                           u"yfghs=26.00元"_s, u"sskh=30.00元"_s}));
    chooseWarehouse(f, u"主仓库"_s);
    EXPECT_EQ(figuresOf(f, {u"djzs"_s, u"bsds"_s, u"byds"_s, u"kczl"_s}),
              (QStringList{u"djzs=1"_s, u"bsds=0"_s, u"byds=1"_s, u"kczl=27.00"_s}));

    FormDriver::press(f, Qt::Key_F3);
    EXPECT_EQ(f.tdate11->date(), QDate(2024, 4, 20));
    EXPECT_EQ(f.figureText(u"cgds"_s), u"0"_s);
  });
}

// The cost figures (purchase amounts, losses and overflows, stock value, sales cost) need the
// cost right, the sales amounts the sale-price right, the profit both; the days' report, with
// its cost and profit, prints only with both.
TEST_F(YyfxTest, FiguresTheOperatorMayNotSeeStayEmpty) {
  struct Case {
    bool cost, price;
    QStringList empty, shown;
  };
  const QList<Case> cases{
      {false,
       true,
       {u"cgje"_s, u"cgzje"_s, u"bsje"_s, u"kczj"_s, u"xscb"_s, u"xslr"_s, u"xsmll"_s},
       {u"cgsl"_s, u"xsje"_s, u"xszje"_s, u"kczl"_s}},
      {true, false, {u"xsje"_s, u"xsthje"_s, u"xszje"_s, u"xslr"_s, u"xsmll"_s}, {u"cgje"_s, u"xscb"_s, u"xssl"_s}},
  };
  for (const Case& c : cases) {
    canSeeCost = c.cost;
    canSeePrice = c.price;
    drive.command<TF_Yyfx>(u"yyfx"_s, [&c](TF_Yyfx& f) {
      for (const QString& name : c.empty) EXPECT_TRUE(f.figureText(name).isEmpty()) << name.toStdString();
      for (const QString& name : c.shown) EXPECT_FALSE(f.figureText(name).isEmpty()) << name.toStdString();
      EXPECT_TRUE(f.btn_Prin->isEnabled()) << "the overview prints what it shows";
      f.cxPage->setCurrentIndex(TF_Yyfx::DailyPage);
      EXPECT_FALSE(f.btn_Prin->isEnabled()) << "the days print their cost and profit";
    });
  }
}

// The days of the month with purchases or sales, every warehouse; the chart's bars are the
// grid's rows of the measure chosen. The months are those of the stock's month rows: April
// only once it has them, March and February with empty figures.
TEST_F(YyfxTest, DaysAndMonthsWithTheirCharts) {
  execSql(u"delete from jxc_kcjs"_s);
  layMonths({{"2024-02", "100001", 10, 20}, {"2024-03", "100001", 23, 58}});
  drive.command<TF_Yyfx>(u"yyfx"_s, [](TF_Yyfx& f) {
    f.cxPage->setCurrentIndex(TF_Yyfx::DailyPage);
    EXPECT_EQ(f.tdate21->date(), QDate(2024, 4, 1));
    const QStringList days{u"2024-04-04|10|26|0|0|0|0|0"_s, u"2024-04-08|0|0|4|20|8.8|11.2|56"_s,
                           u"2024-04-10|0|0|-1|-5|-2.2|-2.8|56"_s};
    EXPECT_EQ(rows(F_DataModule->Q_Yyfx1, kDayColumns), days);
    EXPECT_EQ(f.cxGrid1->countText(), u"记录数：3"_s);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"xslr"_s), 8.4);

    f.dayViews->setCurrentIndex(1);
    EXPECT_EQ(chartPoints(f.dayChart.view), (QStringList{u"2024-04-04=0"_s, u"2024-04-08=20"_s, u"2024-04-10=-5"_s}));
    EXPECT_EQ(f.dayChart.view->chart()->title(), u"按日分析"_s);
    f.dayChart.measure->setCurrentIndex(f.dayChart.measure->findText(u"销售毛利"_s));
    EXPECT_EQ(chartPoints(f.dayChart.view),
              (QStringList{u"2024-04-04=0"_s, u"2024-04-08=11.2"_s, u"2024-04-10=-2.8"_s}));

    f.cxPage->setCurrentIndex(TF_Yyfx::MonthlyPage);
    EXPECT_EQ(f.months.fromMonth->value(), 1);
    EXPECT_EQ(f.months.toMonth->value(), 12);
    EXPECT_EQ(rows(F_DataModule->Q_Yyfx2, {u"js_rq"_s, u"sl"_s, u"cgsl"_s, u"xsje"_s}),
              (QStringList{u"2024-03|23||"_s, u"2024-02|10||"_s}))
        << "April has purchases and sales but no month row";
    layMonths({{"2024-04", "100001", 22, 48.4}, {"2024-04", "100002", 4, 8.8}});
    f.btnSearch->click();  // the last page's 统计(F2)
    EXPECT_EQ(rows(F_DataModule->Q_Yyfx2, kMonthColumns).value(0), u"2024-04|26|57.2|10|26|3|15|6.6|8.4|56"_s);
    EXPECT_EQ(f.cxGrid2->countText(), u"记录数：3"_s);
    f.monthViews->setCurrentIndex(1);
    EXPECT_EQ(chartPoints(f.monthChart.view), (QStringList{u"2024-04=15"_s, u"2024-03=0"_s, u"2024-02=0"_s}));
  });
}

// The sections open their forms under the forms' own rights: the transfers on those awaiting
// audit, the stock query under its caption for the analysis (and its own caption afterwards).
// One the operator may not use is refused as its command; one this program lacks stays shut.
TEST_F(YyfxTest, SectionsOpenTheirFormsUnderTheirRights) {
  drive.command<TF_Yyfx>(u"yyfx"_s, [this](TF_Yyfx& f) {
    EXPECT_FALSE(f.links.value(u"付款收款情况"_s)->isEnabled()) << "the financial reports are not in this program";
    drive.next<TF_Kcdb>([](TF_Kcdb& t) { EXPECT_EQ(t.cxPageControl->currentWidget(), t.cxTab2); });
    f.links.value(u"库存调拨情况"_s)->click();
    EXPECT_TRUE(callerForm.isEmpty());
    QString caption;
    drive.next<TF_Kccx>([&caption](TF_Kccx& q) { caption = q.windowTitle(); });
    f.links.value(u"库存状况"_s)->click();
    EXPECT_EQ(caption, u"库存商品变动查询"_s);
  });
  EXPECT_EQ(F_Kccx()->windowTitle(), u"当前库存查询"_s);

  QString tjgl(64, u'1'), kcgl(64, u'0');
  execSql(u"insert into jxc_role (r_sn, r_name, [tjgl], [kcgl]) values ('200', '店员', :t, :k)"_s,
          {{u"t"_s, tjgl}, {u"k"_s, kcgl}});
  loginAs(u"200"_s, u"clerk"_s, u"200"_s);
  drive.command<TF_Yyfx>(u"yyfx"_s, [this](TF_Yyfx& f) {
    prompts.expectMessage(u"您没有权限进行库存调拨！\r\n\r\n或者没有可用的仓库。"_s);
    f.links.value(u"库存调拨情况"_s)->click();
    prompts.verifyDone();
  });
}

// Bound to 配件仓库, the operator picks among his warehouses only and his months count only
// its stock and trade; the days are the whole shop's.
TEST_F(YyfxTest, BoundOperatorSeesHisWarehousesMonths) {
  execSql(u"delete from jxc_kcjs"_s);
  layMonths({{"2024-04", "100001", 22, 48.4}, {"2024-04", "100002", 4, 8.8}});
  csCgyh = u"1"_s;
  execSql(u"insert into jxc_role (r_sn, r_name, [tjgl]) values ('200', '店员', :r)"_s, {{u"r"_s, QString(64, u'1')}});
  loginAs(u"200"_s, u"clerk"_s, u"200"_s);
  drive.command<TF_Yyfx>(u"yyfx"_s, [](TF_Yyfx& f) {
    EXPECT_EQ(f.comCk->count(), 1);
    EXPECT_EQ(f.comCk->currentText(), u"配件仓库"_s);
    f.cxPage->setCurrentIndex(TF_Yyfx::DailyPage);
    EXPECT_EQ(F_DataModule->Q_Yyfx1.recordCount(), 3);
    f.cxPage->setCurrentIndex(TF_Yyfx::MonthlyPage);
    EXPECT_EQ(rows(F_DataModule->Q_Yyfx2, {u"js_rq"_s, u"sl"_s, u"zje"_s, u"cgsl"_s, u"xssl"_s}),
              QStringList{u"2024-04|4|8.8||"_s});
  });
}

// Each page prints its report, the overview and an empty list too; an empty list exports.
TEST_F(YyfxTest, PagesPrintTheirReportsEvenEmpty) {
  layReports({u"yyfxzh.fr3"_s, u"yyfxmr.fr3"_s, u"yyfxmy.fr3"_s});
  Prints printed;
  capturePrints(printed);
  const QString book = programDir() + u"/days.xlsx"_s;
  ScriptedFileChooser chooser;
  chooser.answerSave(book);
  drive.command<TF_Yyfx>(u"yyfx"_s, [](TF_Yyfx& f) {
    f.tdate11->setDate(QDate(2024, 4, 1));
    f.btnSearch->click();
    f.btn_Prin->click();
    f.cxPage->setCurrentIndex(TF_Yyfx::DailyPage);
    f.btn_Prin->click();
    f.tdate21->setDate(QDate(2023, 1, 1));
    f.tdate22->setDate(QDate(2023, 1, 31));
    FormDriver::press(f, Qt::Key_F2);
    ASSERT_EQ(F_DataModule->Q_Yyfx1.recordCount(), 0);
    f.btn_Export->click();
    f.btn_Prin->click();
    f.cxPage->setCurrentIndex(TF_Yyfx::MonthlyPage);
    f.btn_Prin->click();
  });
  EXPECT_TRUE(QFile::exists(book));
  ASSERT_EQ(printed.layouts, (QStringList{u"yyfxzh.fr3"_s, u"yyfxmr.fr3"_s, u"yyfxmr.fr3"_s, u"yyfxmy.fr3"_s}));
  const QList<QStringList> shown{
      {u"营业(综合)分析"_s, u"2024-04-01"_s, u"26.00元"_s, u"36.00元"_s, u"56%"_s, u"admin"_s},
      {u"营业(每日)分析"_s, u"2024-04-08"_s, u"11.20"_s},
      {u"营业(每日)分析"_s, u"2023-01-31"_s},
      {u"营业(每月)分析"_s, u"2024年 01月"_s, u"2024年 12月"_s, u"2024-04"_s}};
  for (int i = 0; i < shown.size(); ++i)
    for (const QString& text : shown[i])
      EXPECT_TRUE(printed.texts[i].contains(text)) << text.toStdString() << "\n" << printed.texts[i].toStdString();
}

}  // namespace
