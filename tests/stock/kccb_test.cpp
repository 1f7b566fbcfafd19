// The stock cost statistics: the months of the monthly stock rows with the purchases and sales
// of the same months, one warehouse or all; the chart's bars are the table's stock costs.
#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTest>
#include <QValueAxis>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "stock/kccb.h"
#include "tests/stock/stockshop.h"

using namespace Qt::StringLiterals;

namespace {

class KccbTest : public StockFormTest {
 protected:
  void SetUp() override {
    StockFormTest::SetUp();
    execSql(
        u"insert into jxc_kcjs (js_rq, ck_sn, js_sl, js_zje) values ('2024-01', '100001', 10, 20.004), "
        "('2024-01', '100002', 5, 15), ('2024-02', '100001', 8, 16), ('2023-12', '100001', 7, 14)"_s);
    // January: a receipt of 10 and a return of 2 in 主仓库, a sale of 3 in 配件仓库; a sale in
    // March, a month without stock rows.
    addLedgerRow(u"10000001"_s, u"100001"_s, u"2024-01-05"_s, 10, 20, 2, u"cj"_s, 10, 20);
    addLedgerRow(u"10000001"_s, u"100001"_s, u"2024-01-06 09:00:00"_s, 8, 16, 2, u"ct"_s, -2, -4);
    addLedgerRow(u"10000001"_s, u"100002"_s, u"2024-01-31"_s, 2, 4, 2, u"xs"_s, 3, 30, 9);
    addLedgerRow(u"10000001"_s, u"100001"_s, u"2024-03-02"_s, 7, 14, 2, u"xs"_s, 1, 10, 3);
  }
  static QStringList rows(const QString& column) {
    const qdb::Query& q = F_DataModule->Q_Kcjs;
    QStringList values;
    for (int r = 0; r < q.recordCount(); ++r) values << q.value(r, column).toString();
    return values;
  }
  // The bars as "month=value", in the chart's order.
  static QStringList bars(const QChartView* view) {
    QStringList points;
    const QChart* chart = view->chart();
    for (QAbstractSeries* series : chart->series())
      if (auto* stacked = qobject_cast<QStackedBarSeries*>(series)) {
        const QStringList names = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0))->categories();
        for (int i = 0; i < stacked->count(); ++i)
          points << names.value(i) + u"="_s + QString::number(stacked->barSets()[i]->at(i));
      }
    return points;
  }
};

TEST_F(KccbTest, MonthsOfStockWithTheirPurchasesAndSales) {
  drive.command<TF_Kccb>(u"kccbKc"_s, [](TF_Kccb& f) {
    EXPECT_TRUE(f.btnSearch->hasFocus()) << "without a text filter the form opens on 查询(F2), not on 导出";
    EXPECT_EQ(f.comCk->currentText(), u"所有仓库"_s);
    EXPECT_EQ(f.months.fromMonth->value(), 1);
    EXPECT_EQ(f.months.toMonth->value(), 12);
    EXPECT_EQ(rows(u"js_rq"_s), (QStringList{u"2024-02"_s, u"2024-01"_s})) << "newest first, no March";
    EXPECT_EQ(rows(u"ckname"_s), (QStringList{u"所有仓库"_s, u"所有仓库"_s}));
    EXPECT_EQ(rows(u"sl"_s), (QStringList{u"8"_s, u"15"_s}));
    EXPECT_EQ(rows(u"zje"_s), (QStringList{u"16"_s, u"35"_s})) << "20.004 + 15 to two decimals";
    EXPECT_EQ(rows(u"cgsl"_s), (QStringList{QString(), u"8"_s}));
    EXPECT_EQ(rows(u"cgje"_s), (QStringList{QString(), u"16"_s}));
    EXPECT_EQ(rows(u"xsje"_s), (QStringList{QString(), u"30"_s}));
    EXPECT_EQ(rows(u"xslr"_s), (QStringList{QString(), u"9"_s}));
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"cgsl"_s), 8);
    EXPECT_EQ(f.cxGrid1->countText(), u"记录数：2"_s);

    f.comCk->setCurrentIndex(f.comCk->findText(u"主仓库"_s));
    QTest::keyClick(f.comCk, Qt::Key_F2);
    EXPECT_EQ(rows(u"zje"_s), (QStringList{u"16"_s, u"20"_s}));
    EXPECT_EQ(rows(u"ckname"_s).value(0), u"主仓库"_s);
    EXPECT_EQ(rows(u"xssl"_s), (QStringList{QString(), QString()})) << "the sale was in 配件仓库";

    f.months.fromMonth->setValue(3);
    f.months.toMonth->setValue(2);
    QTest::keyClick(f.months.toMonth, Qt::Key_F2);
    EXPECT_TRUE(rows(u"js_rq"_s).isEmpty()) << "an end before the start";
  });
}

TEST_F(KccbTest, ChartBarsAreTheTablesStockCosts) {
  drive.command<TF_Kccb>(u"kccbTj"_s, [](TF_Kccb& f) {
    f.months.fromYear->setValue(2023);
    f.months.fromMonth->setValue(12);
    f.btnSearch1->click();
    f.cxPage->setCurrentIndex(1);
    QStringList expected;
    for (int r = 0; r < F_DataModule->Q_Kcjs.recordCount(); ++r)
      expected << F_DataModule->Q_Kcjs.value(r, u"js_rq"_s).toString() + u"="_s +
                      QString::number(F_DataModule->Q_Kcjs.value(r, u"zje"_s).toDouble());
    EXPECT_EQ(expected, (QStringList{u"2024-02=16"_s, u"2024-01=35"_s, u"2023-12=14"_s}));
    EXPECT_EQ(bars(f.DBChart_Kccbtj), expected);
    auto* axis = qobject_cast<QValueAxis*>(f.DBChart_Kccbtj->chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->titleText(), u"所有仓库库存成本"_s);
  });
}

// Without the cost right the cost and profit columns stay hidden and nothing prints; the
// tax columns need the tax switch as well.
TEST_F(KccbTest, CostColumnsNeedTheCostRight) {
  struct Case {
    bool cost;
    QString tax;
    bool costShown, purchaseTaxShown, saleTaxShown;
  };
  for (const Case& c : QList<Case>{
           {true, u"1"_s, true, true, true}, {true, u""_s, true, false, false}, {false, u"1"_s, false, false, true}}) {
    canSeeCost = c.cost;
    csHs = c.tax;
    drive.command<TF_Kccb>(u"kccbKc"_s, [&c](TF_Kccb& f) {
      const auto shown = [&f](const char* column) {
        return !f.cxGrid1->isColumnHidden(f.cxGrid1->columnOf(QString::fromLatin1(column)));
      };
      for (const char* column : {"zje", "cgsl", "cgje", "xslr"}) EXPECT_EQ(shown(column), c.costShown) << column;
      EXPECT_EQ(shown("cgtaxje3"), c.purchaseTaxShown);
      EXPECT_EQ(shown("xstaxje3"), c.saleTaxShown);
      EXPECT_TRUE(shown("xssl"));
      EXPECT_EQ(f.btn_Prin->isEnabled(), c.cost);
    });
  }
}

// A year of a shop's stock costs, figures of hundreds of millions: the bars' labels stand
// upright along them, where they show whole, not cut to the bars' width.
TEST_F(KccbTest, AYearOfLargeStockCostsLabelsItsBarsUpright) {
  for (int month = 3; month <= 12; ++month)
    execSql(u"insert into jxc_kcjs (js_rq, ck_sn, js_sl, js_zje) values (:m, '100001', 1654598, 415851179.53)"_s,
            {{u"m"_s, u"2024-%1"_s.arg(month, 2, 10, QChar(u'0'))}});
  drive.command<TF_Kccb>(u"kccbTj"_s, [](TF_Kccb& f) {
    f.cxPage->setCurrentIndex(1);
    auto* bars = qobject_cast<QStackedBarSeries*>(f.DBChart_Kccbtj->chart()->series().value(0));
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->count(), 12);
    EXPECT_EQ(bars->labelsAngle(), -90);
  });
}

}  // namespace
