// The cashier takings over the tills of the test shop: the lines with cost and profit, the
// amounts per cashier without the suspended ticket and without the cash movements, the tickets
// of the cashier clicked, the bounds to the second, the cashier by his whole name, and the
// rights on costs and prices.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "statistics/posxssytj.h"
#include "tests/statistics/tillshop.h"

using namespace Qt::StringLiterals;

namespace {

qdb::Query& takingsLines() { return F_DataModule->Q_Nzjs; }
qdb::Query& takingsPerCashier() { return F_DataModule->Q_Possytj; }
qdb::Query& takingsTickets() { return F_DataModule->Q_Possytj1; }

class PosxsSytjTest : public TillShopTest {};

// The detail opens on the month to the second: every line of the paid tickets by ticket
// number from the newest, its profit the amount less the cost; the guide is the ticket's
// salesman. One cashier is his own lines only.
TEST_F(PosxsSytjTest, LinesWithCostAndProfit) {
  drive.command<TF_Posxs_Sytj>(u"posSytj"_s, [this](TF_Posxs_Sytj& f) {
    EXPECT_EQ(f.bounds().from, u"2024-04-01 00:00:00"_s);
    EXPECT_EQ(f.bounds().to, u"2024-04-20 23:59:59"_s);
    EXPECT_TRUE(f.rMxb->isChecked());
    EXPECT_EQ(rowsOf(takingsLines(), {u"gl_djh"_s, u"g_name"_s, u"pos_zje"_s, u"pos_zcb"_s, u"lr"_s, u"u_name"_s}),
              (QStringList{u"XT24041710001|可乐|-4.5|-2.2|-2.3|"_s, u"XS24041810001|橙汁|18|9|9|默认员工"_s,
                           u"XS24041810001|毛巾|0|6|-6|默认员工"_s, u"XS24041610001|可乐|18|8.8|9.2|"_s,
                           u"XS24041510001|可乐|10|4.4|5.6|小周"_s, u"XS24041510001|毛巾|8|6|2|小周"_s}));
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"lr"_s), 17.5);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"pos_zcb"_s), 32);
    EXPECT_EQ(f.cxGrid1->sumText(u"pos_zje"_s), u"￥49.50"_s);
    chooseItem(f.comSyy, kLiMing);
    drive.press(f, Qt::Key_F2);
    EXPECT_EQ(rowsOf(takingsLines(), {u"gl_djh"_s}),
              (QStringList{u"XS24041810001"_s, u"XS24041810001"_s, u"XS24041510001"_s, u"XS24041510001"_s}));
  });
}

// The summary: what each cashier took, the return netted, the suspended ticket and the cash
// movements left out; under it the first cashier's tickets, a click on another shows his.
// A start at ten on the 15th leaves out the ticket of half past nine.
TEST_F(PosxsSytjTest, TakingsPerCashierAndTheirTickets) {
  drive.command<TF_Posxs_Sytj>(u"posSytj"_s, [this](TF_Posxs_Sytj& f) {
    f.rHzb->setChecked(true);
    EXPECT_EQ(rowsOf(takingsPerCashier(), {u"sn"_s, u"a_name"_s, u"yfje"_s, u"sfje"_s}),
              (QStringList{u"100002|李明|36|36"_s, u"100003|李明华|13.5|13.5"_s}));
    EXPECT_EQ(f.lblSyy->text(), u"收银员收银明细：李明"_s);
    EXPECT_EQ(rowsOf(takingsTickets(), {u"gl_djh"_s}), (QStringList{u"XS24041810001"_s, u"XS24041510001"_s}));
    EXPECT_DOUBLE_EQ(f.cxGrid3->sum(u"pos_zfbje"_s), 18);
    FormDriver::moveToRow(*f.cxGrid2, 1);
    EXPECT_EQ(f.lblSyy->text(), u"收银员收银明细：李明"_s);
    FormDriver::clickRow(*f.cxGrid2, 1);
    EXPECT_EQ(f.lblSyy->text(), u"收银员收银明细：李明华"_s);
    EXPECT_EQ(rowsOf(takingsTickets(), {u"gl_djh"_s, u"pos_sfje"_s}),
              (QStringList{u"XT24041710001|-4.5"_s, u"XS24041610001|18"_s}));
    EXPECT_EQ(f.currentGrid(), f.cxGrid2);

    f.tdate1->setDate(QDate(2024, 4, 15));
    f.ttime1->setTime(QTime(10, 0, 0));
    chooseItem(f.comSyy, kLiMing);
    f.btnSearch->click();
    EXPECT_EQ(rowsOf(takingsPerCashier(), {u"a_name"_s, u"yfje"_s}), QStringList{u"李明|18"_s});
  });
}

// Costs and profit need the cost right, prices and amounts the sale-price right, the
// discount rate the discounts in use.
TEST_F(PosxsSytjTest, FiguresFollowTheRightsAndDiscounts) {
  canSeeCost = false;
  csJhzk = u"0"_s;
  drive.command<TF_Posxs_Sytj>(u"posSytj"_s, [](TF_Posxs_Sytj& f) {
    for (const QString& column : {u"pos_cbj"_s, u"pos_zcb"_s, u"lr"_s, u"pos_dzl"_s})
      EXPECT_TRUE(f.cxGrid1->isColumnWithheld(column)) << column.toStdString();
    for (const QString& column : {u"pos_dj"_s, u"pos_zje"_s, u"pos_sl"_s})
      EXPECT_FALSE(f.cxGrid1->isColumnWithheld(column)) << column.toStdString();
  });
  canSeePrice = false;
  csJhzk = u"1"_s;
  drive.command<TF_Posxs_Sytj>(u"posSytj"_s, [](TF_Posxs_Sytj& f) {
    for (const QString& column : {u"pos_dj"_s, u"pos_zje"_s})
      EXPECT_TRUE(f.cxGrid1->isColumnWithheld(column)) << column.toStdString();
    EXPECT_FALSE(f.cxGrid1->isColumnWithheld(u"pos_dzl"_s));
  });
  csJhzk.clear();
}

// The detail's layout prints the lines' prices, amounts and profit: only an operator who may see
// both sale prices and costs prints it. The summary of what each cashier took prints for anyone.
TEST_F(PosxsSytjTest, TheDetailPrintsOnlyForWhoMaySeeItsPricesAndProfit) {
  layReports({u"possytj1.fr3"_s, u"possytj2.fr3"_s});
  struct Case {
    bool cost, price, detailPrints;
  };
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cost " << c.cost << ", price " << c.price);
    canSeeCost = c.cost;
    canSeePrice = c.price;
    QStringList printed;
    qreport::setPreviewHook([&](const qreport::Report& report) {
      printed << QFileInfo(report.fileName()).fileName();
      return 0;
    });
    drive.command<TF_Posxs_Sytj>(u"posSytj"_s, [&](TF_Posxs_Sytj& f) {
      EXPECT_EQ(f.btn_Prin->isEnabled(), c.detailPrints);
      f.btn_Prin->click();
      f.rHzb->setChecked(true);
      EXPECT_TRUE(f.btn_Prin->isEnabled());
      f.btn_Prin->click();
    });
    EXPECT_EQ(printed,
              c.detailPrints ? (QStringList{u"possytj2.fr3"_s, u"possytj1.fr3"_s}) : QStringList{u"possytj1.fr3"_s});
  }
}

}  // namespace
