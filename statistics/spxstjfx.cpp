/*
 * Shows the analysis of one goods as a table and as line charts. Activation has the figures worked
 * out for passDjh and stored under curOperatorName, then reads them back into the grid; closing
 * clears them again. The charts skip those stored rows: turning to the chart page or pressing a
 * query button runs a fresh sales statement for passDjh. So passDjh must be set before the form is
 * shown and stay unchanged while it is open, whereas the goods name is only a label set
 * separately.
 */
#include "statistics/spxstjfx.h"

#include <QChartView>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/period.h"
#include "queries/chartpart.h"
#include "queries/queryview.h"
#include "statistics/spxstjfxqueries.h"

using namespace Qt::StringLiterals;

namespace {

// Go by the captions, not the field names: ts_dj carries the year's figure, ts_sl the month's and
// ts_zje the day's. The mask gives two decimals for either sign, so -3.5 shows as -3.50.
queries::QueryView analysisView() {
  const QString mask = u"0.00;-0.00"_s;
  queries::QueryView v;
  v.columns = {queries::textColumn(u"ts_note"_s, u"分析项目"_s, true),
               queries::maskedColumn(u"ts_dj"_s, u"全年合计"_s, mask, false),
               queries::maskedColumn(u"ts_sl"_s, u"当月合计"_s, mask, false),
               queries::maskedColumn(u"ts_zje"_s, u"当日合计"_s, mask, false)};
  return v;
}

}  // namespace

TF_Spxstj_Fx::TF_Spxstj_Fx(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Spxstj_Fx"_s);
  setWindowTitle(u"单品分析"_s);
  filterRow()->addWidget(new QLabel(u"商品名称："_s));
  lblGoods = qui::namedLabel(nullptr, u"lblGoods"_s);
  filterRow()->addWidget(lblGoods);
  filterRow()->addStretch();

  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Tjfx, analysisView());
  // The rows are different measures, amounts beside shares, so a column total would mean nothing.
  cxGrid1->setFooterVisible(false);
  cxPage->addTab(cxGrid1, u"表格显示"_s);

  auto* chartPage = new QWidget;
  auto* chartLayout = new QVBoxLayout(chartPage);
  auto* top = new QHBoxLayout;
  auto* group = new QGroupBox;
  auto* groupLayout = new QHBoxLayout(group);
  rDay = qui::named(new QRadioButton(u"按日分析"_s), u"rDay"_s);
  rMonth = qui::named(new QRadioButton(u"按月分析"_s), u"rMonth"_s);
  groupLayout->addWidget(rDay);
  groupLayout->addWidget(rMonth);
  top->addWidget(group);
  panels = new QStackedWidget;
  auto* dayPanel = new QWidget;
  auto* dayRow = new QHBoxLayout(dayPanel);
  dayRow->addWidget(new QLabel(u"查询日期："_s));
  tdate1 = qui::dateEdit(u"tdate1"_s);
  tdate2 = qui::dateEdit(u"tdate2"_s);
  dayRow->addWidget(tdate1);
  dayRow->addWidget(new QLabel(u"至"_s));
  dayRow->addWidget(tdate2);
  btnDay = qui::namedButton(nullptr, u"btnDay"_s, u"查询"_s);
  dayRow->addWidget(btnDay);
  dayRow->addStretch();
  auto* monthPanel = new QWidget;
  auto* monthRow = new QHBoxLayout(monthPanel);
  monthRow->addWidget(new QLabel(u"统计月份："_s));
  months = queries::monthPicker({u"tyear1"_s, u"tmonth1"_s, u"tyear2"_s, u"tmonth2"_s});
  monthRow->addWidget(months.fromYear);
  monthRow->addWidget(months.fromMonth);
  monthRow->addWidget(new QLabel(u"至"_s));
  monthRow->addWidget(months.toYear);
  monthRow->addWidget(months.toMonth);
  btnMonth = qui::namedButton(nullptr, u"btnMonth"_s, u"查询"_s);
  monthRow->addWidget(btnMonth);
  monthRow->addStretch();
  // The order fixes the indexes that showDayPanel (0) and showMonthPanel (1) select.
  panels->addWidget(dayPanel);
  panels->addWidget(monthPanel);
  top->addWidget(panels, 1);
  chartLayout->addLayout(top);
  chart = qui::named(new QChartView, u"chart"_s);
  chartLayout->addWidget(chart, 1);
  cxPage->addTab(chartPage, u"图表显示"_s);
  body()->addWidget(cxPage, 1);

  // In a dialog, Enter presses an auto-default button; with this off, Enter in a date or month
  // field does not start a query that way.
  for (QPushButton* b : {btnDay, btnMonth}) b->setAutoDefault(false);
  // Each turn to the chart page starts again with the day chart, and the frame is told which grid
  // or chart is now current.
  connect(cxPage, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 1) {
      enterChart();
      setCurrentChart(chart, u"单品分析.png"_s);
    } else {
      setCurrentGrid(cxGrid1);
    }
  });
  // clicked fires only on user action, so the setChecked calls inside these two slots do not call
  // them again.
  connect(rDay, &QRadioButton::clicked, this, &TF_Spxstj_Fx::showDayPanel);
  connect(rMonth, &QRadioButton::clicked, this, &TF_Spxstj_Fx::showMonthPanel);
  connect(btnDay, &QPushButton::clicked, this, &TF_Spxstj_Fx::chartDays);
  connect(btnMonth, &QPushButton::clicked, this, &TF_Spxstj_Fx::chartMonths);
}

void TF_Spxstj_Fx::setGoodsName(const QString& name) { lblGoods->setText(name); }

// The order matters: the rows must be stored before the statement that selects them is opened, and
// both use the same operator name.
void TF_Spxstj_Fx::formActivate() {
  if (!takeShowing()) return;
  statistics::fillGoodsAnalysis(passDjh, qos::Clock::today(), curOperatorName);
  QVariantMap params;
  const QString sql = statistics::goodsAnalysisStatement(curOperatorName, params);
  openQuery(F_DataModule->Q_Tjfx, sql, params);
  queries::applyView(*cxGrid1, analysisView());
  // Going back to page 0 would otherwise fire currentChanged; with the signal blocked, the grid
  // has to be made current by hand below.
  const QSignalBlocker block(cxPage);
  cxPage->setCurrentIndex(0);
  setCurrentGrid(cxGrid1);
}

// Clears by the name used when filling, so curOperatorName must not change while the form is open.
void TF_Spxstj_Fx::formClose() {
  statistics::clearGoodsAnalysis(curOperatorName);
  for (qdb::Query* q : {&F_DataModule->Q_Tjfx, &F_DataModule->Q_ChartDpfx1, &F_DataModule->Q_ChartDpfx2}) q->close();
}

void TF_Spxstj_Fx::enterChart() { showDayPanel(); }

// Also reached by turning the page, without a click, hence the setChecked. The dates are set
// before chartDays reads them, and any range typed earlier is replaced by this month.
void TF_Spxstj_Fx::showDayPanel() {
  rDay->setChecked(true);
  panels->setCurrentIndex(0);
  queries::setThisMonth(tdate1, tdate2);
  chartDays();
}

// Resets the range to January through December of the current year, so opened in May 2024 it
// covers 2024/1 to 2024/12, months still to come included.
void TF_Spxstj_Fx::showMonthPanel() {
  rMonth->setChecked(true);
  panels->setCurrentIndex(1);
  const int year = qos::Clock::today().year();
  months.fromYear->setValue(year);
  months.toYear->setValue(year);
  months.fromMonth->setValue(1);
  months.toMonth->setValue(12);
  chartMonths();
}

void TF_Spxstj_Fx::chartDays() {
  const queries::PeriodBounds period = queries::periodBounds(tdate1, tdate2);
  QVariantMap params;
  const QString sql = statistics::dailySalesStatement(passDjh, period, params);
  openQuery(F_DataModule->Q_ChartDpfx1, sql, params);
  // The statement gets the full upper bound, but the chart axis only its first ten characters:
  // "2024-05-31 23:59:59" would become "2024-05-31". The date field here is gl_kdrq, while the
  // month chart uses kdrq.
  queries::ChartData data{u"销售数量"_s, {}, period.from, period.to.left(10), u"gl_kdrq"_s, u"sl"_s};
  data.title = u"按日分析"_s;
  queries::showChart(chart, queries::ChartKind::Line, F_DataModule->Q_ChartDpfx1, data);
}

// Works like chartDays but with its own query, and passes the month bounds to the chart uncut.
void TF_Spxstj_Fx::chartMonths() {
  const queries::MonthBounds bounds = queries::monthBounds(months);
  QVariantMap params;
  const QString sql = statistics::monthlySalesStatement(passDjh, bounds, params);
  openQuery(F_DataModule->Q_ChartDpfx2, sql, params);
  queries::ChartData data{u"销售数量"_s, {}, bounds.from, bounds.to, u"kdrq"_s, u"sl"_s};
  data.title = u"按月分析"_s;
  queries::showChart(chart, queries::ChartKind::Line, F_DataModule->Q_ChartDpfx2, data);
}

QUARROW_COMMAND_FORM(TF_Spxstj_Fx, F_Spxstj_Fx)
