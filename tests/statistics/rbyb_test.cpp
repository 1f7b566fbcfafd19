// The daily and monthly in and out reports over the goods shop, with a purchase return on the
// day of a receipt and a receipt stored with its time: the summary rows per party, goods and
// day or month, the ledger rows behind the row chosen by click or key, the partner picked
// and the goods text, the columns the rights withhold, the refusals, and the prints.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "queries/partypicker.h"
#include "statistics/rbyb.h"
#include "tests/statistics/goodsstatsshop.h"

using namespace Qt::StringLiterals;

namespace {

using statistics::InOutReport;

const QStringList kSummary{u"gl_kdrq"_s, u"ghs_name"_s, u"g_name"_s, u"sl"_s, u"zje"_s};
const QStringList kMonthly{u"tjrq"_s, u"ghs_name"_s, u"g_name"_s, u"sl"_s, u"zje"_s, u"zcb"_s, u"lr"_s};
const QStringList kDetail{u"gl_djh"_s, u"gl_sl"_s, u"gl_zje"_s};

class RbybTest : public GoodsStatsTest {
 protected:
  void SetUp() override {
    GoodsStatsTest::SetUp();
    postPurchaseReturnOf({u"CT24040210002"_s, u"2024-04-02"_s, kMain, kSupplierA, u"100001"_s, {{kCola, 2, 2.6}}});
    postReceipt({u"CJ24040510002"_s, u"2024-04-05 16:00:00"_s, kMain, kSupplierB, u"100001"_s, {{kCola, 1, 3}}});
  }
  void TearDown() override {
    csJhzk.clear();
    GoodsStatsTest::TearDown();
  }
  static qdb::Query& summary(InOutReport& f, InOutReport::Tab tab) { return *f.tabs[tab].summary->query(); }
  static qdb::Query& detail(InOutReport& f, InOutReport::Tab tab) { return *f.tabs[tab].detail->query(); }
};

// April's receipts and returns per supplier, goods and date text, newest first: the receipt and
// the return of one day are one row of their signed sum, the receipt stored with its time a
// row of its own. The rows behind the chosen row follow clicks and keys; the month sums them
// per supplier and goods.
TEST_F(RbybTest, InboundDaysAndMonthsWithTheRowsBehindTheChosenOne) {
  drive.command<TF_Rkrbyb>(u"rkrbyb"_s, [](TF_Rkrbyb& f) {
    EXPECT_EQ(f.cxPage->tabText(0), u"入库日报"_s);
    EXPECT_EQ(f.tdate1->date(), QDate(2024, 4, 1));
    EXPECT_EQ(rows(summary(f, InOutReport::Daily), kSummary),
              (QStringList{u"2024-04-11|普通供货商|毛巾|-1|-6"_s, u"2024-04-05 16:00:00|华南饮料|可乐|1|3"_s,
                           u"2024-04-05|华南饮料|可乐|5|14"_s, u"2024-04-02|普通供货商|可乐|8|20.8"_s,
                           u"2024-04-02|普通供货商|毛巾|4|24"_s}));
    qui::DataGrid& days = *f.tabs[InOutReport::Daily].summary;
    EXPECT_DOUBLE_EQ(days.sum(u"sl"_s), 17);
    EXPECT_DOUBLE_EQ(days.sum(u"zje"_s), 55.8);
    EXPECT_EQ(f.tabs[InOutReport::Daily].partyName->text(), u"普通供货商"_s);
    EXPECT_EQ(rows(detail(f, InOutReport::Daily), kDetail), QStringList{u"CT24041110001|-1|-6"_s});

    FormDriver::clickRow(days, 3);
    EXPECT_EQ(rows(detail(f, InOutReport::Daily), kDetail),
              (QStringList{u"CT24040210002|-2|-5.2"_s, u"CJ24040210001|10|26"_s}));
    FormDriver::moveToRow(days, 1);
    EXPECT_EQ(f.tabs[InOutReport::Daily].partyName->text(), u"华南饮料"_s);
    EXPECT_EQ(rows(detail(f, InOutReport::Daily), kDetail), QStringList{u"CJ24040510002|1|3"_s});

    f.cxPage->setCurrentIndex(InOutReport::Monthly);
    EXPECT_EQ(rows(summary(f, InOutReport::Monthly), kMonthly.mid(0, 5)),
              (QStringList{u"2024-04|华南饮料|可乐|6|17"_s, u"2024-04|普通供货商|可乐|8|20.8"_s,
                           u"2024-04|普通供货商|毛巾|3|18"_s}));
    EXPECT_EQ(rows(detail(f, InOutReport::Monthly), kDetail),
              (QStringList{u"CJ24040510002|1|3"_s, u"CJ24040510001|5|14"_s}));
    FormDriver::moveToRow(*f.tabs[InOutReport::Monthly].summary, 1);
    EXPECT_EQ(rows(detail(f, InOutReport::Monthly), kDetail),
              (QStringList{u"CT24040210002|-2|-5.2"_s, u"CJ24040210001|10|26"_s}));

    // F2 searches the tab in view: March has no purchases, and its detail goes with its rows.
    f.months.toMonth->setValue(3);
    f.months.fromMonth->setValue(3);
    FormDriver::press(f, Qt::Key_F2);
    EXPECT_EQ(summary(f, InOutReport::Monthly).recordCount(), 0);
    EXPECT_FALSE(detail(f, InOutReport::Monthly).isOpen());
    EXPECT_TRUE(f.tabs[InOutReport::Monthly].partyName->text().isEmpty());
    EXPECT_EQ(summary(f, InOutReport::Daily).recordCount(), 5) << "the daily tab keeps its rows";
  });
}

// Sales and returns per customer with their cost and profit; the customer picked in the box
// and the goods text narrow the days; the months from November to March take March's sale,
// not April's.
TEST_F(RbybTest, OutboundSumsCostAndProfitForThePickedCustomer) {
  drive.command<TF_Ckrbyb>(u"ckrbyb"_s, [](TF_Ckrbyb& f) {
    const QStringList columns = kSummary + QStringList{u"zcb"_s, u"lr"_s};
    EXPECT_EQ(rows(summary(f, InOutReport::Daily), columns),
              (QStringList{u"2024-04-10|普通客户|可乐|-2|-10|-4.4|-5.6"_s, u"2024-04-09|星光超市|可乐|2|10|4.4|5.6"_s,
                           u"2024-04-09|星光超市|毛巾|1|10|6|4"_s, u"2024-04-09|星光超市|橙汁|1|4|2|2"_s,
                           u"2024-04-08|普通客户|可乐|5|25|11|14"_s}));
    EXPECT_DOUBLE_EQ(f.tabs[InOutReport::Daily].summary->sum(u"lr"_s), 20);
    EXPECT_EQ(rows(detail(f, InOutReport::Daily), {u"gl_djh"_s, u"gl_cbj"_s, u"gl_zcb"_s, u"gl_lr"_s}),
              QStringList{u"XT24041010001|2.2|-4.4|-5.6"_s});

    InOutReport::TabWidgets& day = f.tabs[InOutReport::Daily];
    ASSERT_TRUE(FormDriver::focusOn(*day.party));
    FormDriver::type(f, u"星光"_s);
    ASSERT_TRUE(day.picker->isVisible());
    FormDriver::press(f, Qt::Key_F5);
    EXPECT_EQ(day.party->text(), u"星光超市"_s);
    EXPECT_FALSE(day.picker->isVisible());
    EXPECT_EQ(summary(f, InOutReport::Daily).recordCount(), 3);
    day.goods->setText(u"毛巾"_s);
    day.search->click();
    EXPECT_EQ(rows(summary(f, InOutReport::Daily), columns), QStringList{u"2024-04-09|星光超市|毛巾|1|10|6|4"_s});

    f.cxPage->setCurrentIndex(InOutReport::Monthly);
    EXPECT_EQ(summary(f, InOutReport::Monthly).recordCount(), 4) << "every customer: the month's box is empty";
    f.months.fromYear->setValue(2023);
    f.months.fromMonth->setValue(11);
    f.months.toMonth->setValue(3);
    EXPECT_EQ(f.months.toMonth->text(), u"03"_s);
    f.tabs[InOutReport::Monthly].search->click();
    EXPECT_EQ(rows(summary(f, InOutReport::Monthly), kMonthly), QStringList{u"2024-03|普通客户|可乐|1|5|2.2|2.8"_s});
  });
}

// The figures the operator may not see stay hidden and the print shut: the purchase amounts
// and their tax without the cost right (the tax switch on), the sales cost and profit without
// it; the discount only while discounts are in use.
TEST_F(RbybTest, RightsWithholdTheirFiguresAndThePrint) {
  struct Case {
    const char* command;
    bool cost, price;
    const char* discounts;
    QStringList hidden, shown;
    bool prints;
  };
  const QList<Case> cases{
      {"rkrbyb",
       false,
       true,
       "1",
       {u"je"_s, u"taxje"_s, u"zje"_s, u"gl_dj"_s, u"gl_taxje"_s},
       {u"sl"_s, u"gl_dzl"_s},
       false},
      {"rkrbyb", true, true, "", {u"gl_dzl"_s}, {u"je"_s, u"taxje"_s, u"zje"_s, u"gl_taxdj"_s}, true},
      {"ckrbyb", false, true, "", {u"zcb"_s, u"lr"_s, u"gl_cbj"_s, u"gl_lr"_s}, {u"zje"_s, u"gl_dj"_s}, false},
      {"ckrbyb", true, false, "", {u"zje"_s, u"lr"_s, u"gl_dj"_s}, {u"zcb"_s, u"gl_zcb"_s}, false},
  };
  csHs = u"1"_s;
  for (const Case& c : cases) {
    canSeeCost = c.cost;
    canSeePrice = c.price;
    csJhzk = QString::fromLatin1(c.discounts);
    const auto check = [&c](InOutReport& f) {
      const auto shown = [&f](const QString& column) {
        qui::DataGrid* grid = column.startsWith(u"gl_"_s) ? f.tabs[0].detail : f.tabs[0].summary;
        return !grid->isColumnHidden(grid->columnOf(column));
      };
      for (const QString& column : c.hidden) EXPECT_FALSE(shown(column)) << c.command << " " << column.toStdString();
      for (const QString& column : c.shown) EXPECT_TRUE(shown(column)) << c.command << " " << column.toStdString();
      EXPECT_EQ(f.btn_Prin->isEnabled(), c.prints) << c.command;
    };
    if (QByteArray(c.command) == "rkrbyb")
      drive.command<TF_Rkrbyb>(u"rkrbyb"_s, check);
    else
      drive.command<TF_Ckrbyb>(u"ckrbyb"_s, check);
  }
}

// Each report and the analysis open under their own statistics right only.
TEST_F(RbybTest, EachCommandNeedsItsRight) {
  const struct {
    const char* key;
    int right;
    const char* name;
  } commands[] = {{"rkrbyb", 1, "进货月报"}, {"ckrbyb", 4, "出库月报"}, {"yyfx", 9, "营业分析"}};
  for (const auto& c : commands) {
    QString rights(64, u'1');
    rights[c.right - 1] = u'0';
    execSql(u"delete from jxc_role where r_sn = '200'"_s);
    execSql(u"insert into jxc_role (r_sn, r_name, [tjgl]) values ('200', '店员', :r)"_s, {{u"r"_s, rights}});
    loginAs(u"200"_s, u"clerk"_s, u"200"_s);
    prompts.expectMessage(u"您没有权限进行"_s + QString::fromUtf8(c.name) + u"！\r\n\r\n或者没有可用的仓库。"_s);
    EXPECT_EQ(runCommand(QLatin1String(c.key)), CommandResult::Refused) << c.key;
    prompts.verifyDone();
  }
  EXPECT_TRUE(runner.dialogsRun().isEmpty());
}

// Each tab prints its rows through its layout: the days under the period, the months spelt.
TEST_F(RbybTest, EachTabPrintsItsLayout) {
  layReports({u"rkrb.fr3"_s, u"rkyb.fr3"_s, u"ckrb.fr3"_s});
  Prints printed;
  capturePrints(printed);
  drive.command<TF_Rkrbyb>(u"rkrbyb"_s, [](TF_Rkrbyb& f) {
    f.btn_Prin->click();
    f.cxPage->setCurrentIndex(InOutReport::Monthly);
    f.btn_Prin->click();
  });
  drive.command<TF_Ckrbyb>(u"ckrbyb"_s, [](TF_Ckrbyb& f) { f.btn_Prin->click(); });
  ASSERT_EQ(printed.layouts, (QStringList{u"rkrb.fr3"_s, u"rkyb.fr3"_s, u"ckrb.fr3"_s}));
  const QList<QStringList> shown{{u"入库商品日报表"_s, u"2024-04-01"_s, u"2024-04-20"_s, u"2024-04-05 16:00:00"_s,
                                  u"华南饮料"_s, u"20.80"_s, u"55.80"_s, u"记录数:5"_s},
                                 {u"入库商品月报表"_s, u"2024年 04月"_s, u"普通供货商"_s, u"毛巾"_s, u"记录数:3"_s},
                                 {u"出库商品日报表"_s, u"销售成本"_s, u"星光超市"_s, u"-5.60"_s, u"20.00"_s}};
  for (int i = 0; i < shown.size(); ++i)
    for (const QString& text : shown[i])
      EXPECT_TRUE(printed.texts[i].contains(text)) << text.toStdString() << "\n" << printed.texts[i].toStdString();
}

}  // namespace
