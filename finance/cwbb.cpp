/*
 * Shows the financial reports on four tabs: receivables and payables, the operating statement, the
 * balance sheet, and charts. The grids are bound to queries of the shared data module, and a
 * change of the current row in a main grid's query fills the detail grid below it. The statement,
 * the balance sheet and the pies are computed first, written as report rows under the operator's
 * name and then read back by that name, so each write has to come right before its read. Entering
 * a tab or searching starts the computation, and the period and day last computed are kept for the
 * detail and the printout.
 */
#include "finance/cwbb.h"

#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/listprint.h"
#include "finance/cwbbqueries.h"
#include "finance/cwbbstatements.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/period.h"
#include "queries/chartpart.h"
#include "queries/lowerpanel.h"
#include "queries/queryview.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace {

const QString kMoney = u"￥,0.00;-￥,0.00"_s;
// The row numbers of this list are compared with IncomePie and MonthlyProfit and also pick the
// chart titles, so the order has to match those constants. The pies stand before the monthly
// charts because `item >= MonthlyProfit` tells the two sorts apart.
const QStringList kChartItems{u"收入类饼图"_s, u"支出类饼图"_s, u"按月的利润图"_s, u"按月的费用图"_s};

// The data module has to exist before the form is constructed, since the tabs bind their grids to
// its data sources while they are built.
TF_DataModule& dm() { return *F_DataModule; }

queries::ViewColumn money(const QString& name, const QString& caption, bool summed = false) {
  return queries::maskedColumn(name, caption, kMoney, summed);
}

queries::QueryView partiesView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"dwname"_s, u"往来单位"_s), queries::textColumn(u"dwlx"_s, u"单位类型"_s),
               money(u"ysje"_s, u"我方应收金额"_s, true), money(u"yfje"_s, u"我方应付金额"_s, true)};
  // dwsn has no caption, but the query must still deliver it: searchParties and showEntries read
  // it together with dwlx to identify the party.
  v.hidden = {u"dwsn"_s};
  v.countColumn = u"dwname"_s;
  return v;
}

queries::QueryView entriesView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"rq"_s, u"日期"_s, true), queries::textColumn(u"djh"_s, u"单据号"_s, true),
               queries::textColumn(u"zflx"_s, u"内容摘要"_s), money(u"yfje"_s, u"应付金额"_s, true),
               money(u"sfje"_s, u"实付金额"_s, true),         money(u"wfje"_s, u"欠款金额"_s, true),
               queries::textColumn(u"a_name"_s, u"操作员"_s), queries::textColumn(u"u_name"_s, u"经办人"_s),
               queries::textColumn(u"dnote"_s, u"备注"_s)};
  v.hidden = {u"wfje"_s};
  v.countColumn = u"rq"_s;
  return v;
}

queries::QueryView statementView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"ts_note"_s, u"科目名称"_s), money(u"ts_dj"_s, u"发生金额"_s),
               money(u"ts_zje"_s, u"累计金额"_s)};
  // showStatementDetail reads g_sn from the current row to find the records behind it.
  v.hidden = {u"g_sn"_s};
  return v;
}

queries::QueryView detailView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"rq"_s, u"日期"_s, true),
               queries::textColumn(u"lx"_s, u"说明"_s),
               money(u"je"_s, u"金额"_s, true),
               queries::textColumn(u"gl_djh"_s, u"单据号"_s, true),
               queries::textColumn(u"u_name"_s, u"经办人"_s),
               queries::textColumn(u"dnote"_s, u"备注"_s)};
  v.countColumn = u"rq"_s;
  return v;
}

queries::QueryView balanceView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"ts_note"_s, u"科目名称"_s), money(u"ts_zje"_s, u"期末金额"_s)};
  // The balance sheet and the pies are read by the same reportRowsStatement as the operating
  // statement, so ts_dj arrives here too although just the total is wanted.
  v.hidden = {u"g_sn"_s, u"ts_dj"_s};
  return v;
}

queries::QueryView sliceView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"ts_note"_s, u"项目"_s), money(u"ts_zje"_s, u"金额"_s, true)};
  v.hidden = {u"g_sn"_s, u"ts_dj"_s};
  v.countColumn = u"ts_note"_s;
  return v;
}

queries::QueryView monthView() {
  queries::QueryView v;
  // Both monthly statements have to name their columns yf and je, because this grid and drawMonths
  // use those names for profit and expense alike.
  v.columns = {queries::textColumn(u"yf"_s, u"月份"_s, true), money(u"je"_s, u"金额"_s, true)};
  v.countColumn = u"yf"_s;
  return v;
}

// Pairs a grid with the function that builds its view, so that formActivate can build the view
// anew and apply it on a showing.
struct GridView {
  qui::DataGrid* grid;
  queries::QueryView (*view)();
};

// Auto-default is off because in a dialog Qt lets Enter press an auto-default button, which would
// start a query while a field is being filled in.
QPushButton* rowButton(QHBoxLayout* row, const QString& name, const QString& caption) {
  QPushButton* button = qui::namedButton(nullptr, name, caption);
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

QLabel* boldLabel(const QString& text) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

// A panel under a tab's main grid: its caption row and its grid.
QWidget* lowerPanel(const QString& name, QHBoxLayout* caption, qui::DataGrid* grid) {
  auto* panel = qui::named(new QWidget, name);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(caption);
  layout->addWidget(grid, 1);
  return panel;
}

}  // namespace

TF_Cwbb::TF_Cwbb(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Cwbb"_s);
  setWindowTitle(u"财务报表管理"_s);
  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  // The tabs are added in the order of PartiesTab, StatementTab, BalanceTab and the charts; the
  // switches below compare the tab index with these constants.
  cxPage->addTab(buildPartiesTab(), u"应收应付表"_s);
  cxPage->addTab(buildStatementTab(), u"经营情况表"_s);
  cxPage->addTab(buildBalanceTab(), u"资产负债表"_s);
  cxPage->addTab(buildChartsTab(), u"财务图表"_s);
  body()->addWidget(cxPage, 1);

  onSearch = [this] {
    switch (cxPage->currentIndex()) {
      case PartiesTab:
        return searchParties();
      case StatementTab:
        return computeStatement();
      case BalanceTab:
        return computeBalanceSheet();
      default:
        // A pie has no months to count, so a search does nothing while one is selected.
        if (chartList->currentRow() >= MonthlyProfit) chartMonths();
    }
  };
  onPrint = [this] { printView(); };
  // Connected last, because adding the first tab already changes the current index and would run
  // enterTab before the other pages exist.
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Cwbb::enterTab);
}

QWidget* TF_Cwbb::buildPartiesTab() {
  QVBoxLayout* layout = beginFilteredPage(u"tabParties"_s);
  filterRow()->addWidget(boldLabel(u"应收应付汇总表"_s));
  filterRow()->addSpacing(24);
  tKey = addFilterField(u"输入单位相关信息进行查找："_s, u"tKey"_s, 160);
  btnSearch1 = rowButton(filterRow(), u"btnSearch1"_s, u"查询"_s);
  filterRow()->addStretch();
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &dm().D_Cwbb1, partiesView());
  layout->addWidget(cxGrid1, 1);

  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(u"应收应付明细："_s));
  lblDwName = qui::namedLabel(nullptr, u"lblDwName"_s);
  lblDwName->setMinimumWidth(120);
  bar->addWidget(lblDwName);
  // addPeriod and addChoice take no layout argument, so the lower bar is made the current filter
  // row before they are called, and it is released again once the bar is complete.
  setFilterRow(bar);
  period1 = addPeriod(u"日期："_s, u"tdate11"_s, u"tdate12"_s, u"btnMenu1"_s);
  comFilter = addChoice(u"单据过滤："_s, u"comFilter"_s);
  // showEntries casts the position, 0 to 2, to finance::EntryFilter, so the order of these items
  // has to follow that enum.
  comFilter->addItems({u"所有单据"_s, u"仅欠款单据"_s, u"不欠款的单据"_s});
  btnSearch2 = rowButton(bar, u"btnSearch2"_s, u"查询"_s);
  btnPrinMx = rowButton(bar, u"btnPrinMx"_s, u"打印明细"_s);
  bar->addStretch();
  setFilterRow(nullptr);
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &dm().D_Cwbb2, entriesView());
  lowerPanel1 = lowerPanel(u"lowerPanel1"_s, bar, cxGrid2);
  layout->addWidget(lowerPanel1);

  connect(btnSearch1, &QPushButton::clicked, this, &TF_Cwbb::searchParties);
  connect(btnSearch2, &QPushButton::clicked, this, &TF_Cwbb::showEntries);
  connect(btnPrinMx, &QPushButton::clicked, this, &TF_Cwbb::printEntries);
  // Connected after the items are added: the first item moves the index from -1 to 0, which would
  // otherwise run showEntries during construction.
  connect(comFilter, &QComboBox::currentIndexChanged, this, &TF_Cwbb::showEntries);
  // A click on a party or a move by the keys makes it the query's current row.
  connect(&dm().Q_Cwbb1, &qdb::Query::currentRowChanged, this, &TF_Cwbb::showEntries);
  // The constructor needs the page itself for the tab; it is the widget the layout belongs to.
  return layout->parentWidget();
}

QWidget* TF_Cwbb::buildStatementTab() {
  QVBoxLayout* layout = beginFilteredPage(u"tabStatement"_s);
  period2 = addPeriod(u"统计日期："_s, u"tdate21"_s, u"tdate22"_s, u"btnMenu2"_s);
  addSearchButton(u"btnSearch3"_s);
  // addSearchButton leaves its button in the shared member btnSearch, which the balance tab's call
  // replaces, so this tab keeps its own pointer.
  btnSearch3 = btnSearch;
  filterRow()->insertWidget(filterRow()->count() - 1, boldLabel(u"经营情况汇总表"_s));
  setFilterRow(nullptr);
  cxGrid3 = queries::viewGrid(u"cxGrid3"_s, &dm().D_Cwbb3, statementView());
  cxGrid3->setFooterVisible(false);
  // The statement's few rows show whole; its detail takes the rest of the page.
  cxGrid3->setHeightFollowsRows(true);
  layout->addWidget(cxGrid3);
  auto* caption = new QHBoxLayout;
  caption->addWidget(boldLabel(u"经营情况明细表"_s));
  caption->addStretch();
  cxGrid4 = queries::viewGrid(u"cxGrid4"_s, &dm().D_Cwbb4, detailView());
  lowerPanel2 = lowerPanel(u"lowerPanel2"_s, caption, cxGrid4);
  layout->addWidget(lowerPanel2, 1);
  // Opening the statement also moves the current row, so the detail follows a computation as well
  // as a click.
  connect(&dm().Q_Cwbb3, &qdb::Query::currentRowChanged, this, &TF_Cwbb::showStatementDetail);
  return layout->parentWidget();
}

QWidget* TF_Cwbb::buildBalanceTab() {
  QVBoxLayout* layout = beginFilteredPage(u"tabBalance"_s);
  filterRow()->addWidget(new QLabel(u"资产负债日："_s));
  lblDay = qui::namedLabel(nullptr, u"lblDay"_s);
  filterRow()->addWidget(lblDay);
  filterRow()->addSpacing(12);
  tdate31 = qui::dateEdit(u"tdate31"_s);
  filterRow()->addWidget(tdate31);
  addSearchButton(u"btnSearch4"_s);
  btnSearch4 = btnSearch;
  setFilterRow(nullptr);
  cxGrid5 = queries::viewGrid(u"cxGrid5"_s, &dm().D_Cwbb5, balanceView());
  cxGrid5->setFooterVisible(false);
  layout->addWidget(cxGrid5, 1);
  return layout->parentWidget();
}

QWidget* TF_Cwbb::buildChartsTab() {
  auto* page = qui::named(new QWidget, u"tabCharts"_s);
  auto* row = new QHBoxLayout(page);
  chartList = qui::named(new QListWidget, u"chartList"_s);
  chartList->addItems(kChartItems);
  // The width is measured from the captions, so the items have to be in the list before this line.
  chartList->setFixedWidth(chartList->sizeHintForColumn(0) + 24);
  row->addWidget(chartList);

  auto* right = new QVBoxLayout;
  monthBar = qui::named(new QWidget, u"monthBar"_s);
  auto* bar = new QHBoxLayout(monthBar);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->addWidget(new QLabel(u"统计月份："_s));
  months = queries::monthPicker({u"tyear1"_s, u"tmonth1"_s, u"tyear2"_s, u"tmonth2"_s});
  bar->addWidget(months.fromYear);
  bar->addWidget(months.fromMonth);
  bar->addWidget(new QLabel(u"至"_s));
  bar->addWidget(months.toYear);
  bar->addWidget(months.toMonth);
  btnChart = rowButton(bar, u"btnChart"_s, u"统计(F2)"_s);
  bar->addSpacing(12);
  rBar = qui::named(new QRadioButton(u"柱状图形"_s), u"rBar"_s);
  rLine = qui::named(new QRadioButton(u"曲线图形"_s), u"rLine"_s);
  rBar->setChecked(true);
  bar->addWidget(rBar);
  bar->addWidget(rLine);
  bar->addStretch();
  right->addWidget(monthBar);

  auto* drawing = new QHBoxLayout;
  chart = qui::named(new QChartView, u"chart"_s);
  drawing->addWidget(chart, 1);
  // The rows the chart is drawn from, beside it.
  chartRows = qui::named(new QStackedWidget, u"chartRows"_s);
  // The pies and the monthly charts have separate queries and grids because their columns differ;
  // showChartItem brings the matching grid to the front.
  cxGrid6 = queries::viewGrid(u"cxGrid6"_s, &dm().D_ChartCwbb, sliceView());
  cxGrid7 = queries::viewGrid(u"cxGrid7"_s, &dm().D_ChartCwbb2, monthView());
  chartRows->addWidget(cxGrid6);
  chartRows->addWidget(cxGrid7);
  chartRows->setFixedWidth(260);
  drawing->addWidget(chartRows);
  right->addLayout(drawing, 1);
  row->addLayout(right, 1);

  connect(chartList, &QListWidget::currentRowChanged, this, &TF_Cwbb::showChartItem);
  connect(btnChart, &QPushButton::clicked, this, &TF_Cwbb::chartMonths);
  // `clicked` comes from the user alone, so the setChecked in showChartItem causes no extra
  // drawing. `toggled` would fire for both buttons at every switch and draw twice.
  for (QRadioButton* r : {rBar, rLine}) connect(r, &QRadioButton::clicked, this, &TF_Cwbb::drawMonths);
  return page;
}

// Puts the form back to its starting state: the views applied anew, the search key empty, the
// entries' period on this month and the parties tab in front. The search runs after the inner
// block, when the LoadingGuard has ended.
void TF_Cwbb::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    for (const GridView& g :
         {GridView{cxGrid1, partiesView}, GridView{cxGrid2, entriesView}, GridView{cxGrid3, statementView},
          GridView{cxGrid4, detailView}, GridView{cxGrid5, balanceView}, GridView{cxGrid6, sliceView},
          GridView{cxGrid7, monthView}})
      queries::applyView(*g.grid, g.view());
    tKey->clear();
    // The period has to be set before searchParties, because opening the parties leads straight to
    // showEntries, which reads it.
    queries::setThisMonth(period1.from, period1.to);
    cxPage->setCurrentIndex(PartiesTab);
    // Qt reports no tab change when the form was left on this tab, so enterTab may not run and the
    // grid is set here directly.
    setCurrentGrid(cxGrid1);
  }
  searchParties();
}

// The queries belong to the data module and outlive this form, so without the closing their rows
// would stay loaded.
void TF_Cwbb::formClose() {
  clearTempLines();
  for (qdb::Query* q : {&dm().Q_Cwbb1, &dm().Q_Cwbb2, &dm().Q_Cwbb3, &dm().Q_Cwbb4, &dm().Q_Cwbb5, &dm().Q_ChartCwbb,
                        &dm().Q_ChartCwbb2})
    q->close();
}

bool TF_Cwbb::formKeyDown(QKeyEvent* event) {
  // F2 searches the statement and the balance sheet, and charts the months of a monthly chart
  // as its "统计(F2)" says; the parties have their own "查询" buttons.
  if (event->key() == Qt::Key_F2 && cxPage->currentIndex() == PartiesTab) return true;
  return queries::QueryFrame::formKeyDown(event);
}

void TF_Cwbb::resizeEvent(QResizeEvent* event) {
  queries::QueryFrame::resizeEvent(event);
  // 280 while the form is at most 650 high, else half its height and 40.
  queries::fitLowerPanel(*lowerPanel1, *cxGrid2, event->size().height(), 280, -170);
}

// The parties tab keeps its fields and rows. The statement, the balance sheet and the charts start
// over at each entry, with this month, today and the income pie, so dates chosen there earlier are
// replaced.
void TF_Cwbb::enterTab(int tab) {
  switch (tab) {
    case PartiesTab:
      return setCurrentGrid(cxGrid1);
    case StatementTab:
      setCurrentGrid(cxGrid3);
      queries::setThisMonth(period2.from, period2.to);
      return computeStatement();
    case BalanceTab:
      setCurrentGrid(cxGrid5);
      tdate31->setDate(qos::Clock::today());
      return computeBalanceSheet();
    default: {
      setCurrentGrid(cxGrid6);
      setCurrentChart(chart, u"财务图表.png"_s);
      // Selecting the row would run showChartItem by signal, but just when the row really changes.
      // With the signal blocked and the direct call below, the pie is drawn exactly once in both
      // cases.
      const QSignalBlocker block(chartList);
      chartList->setCurrentRow(IncomePie);
      // The keys choose the chart from the list.
      chartList->setFocus();
      showChartItem(IncomePie);
    }
  }
}

void TF_Cwbb::searchParties() {
  qdb::Query& parties = dm().Q_Cwbb1;
  // The number and type have to be copied before openQuery replaces the rows. With no open query
  // or no current row, `chosen` is false and the loop below is skipped.
  const bool chosen = parties.isOpen() && !parties.eof();
  const QString sn = chosen ? parties.field(u"dwsn"_s).asText() : QString();
  const QString type = chosen ? parties.field(u"dwlx"_s).asText() : QString();
  QVariantMap params;
  const QString sql = finance::openPartiesStatement(tKey->text().trimmed(), params);
  // Opening moves to the first party, whose entries follow at once; the party chosen before
  // stays chosen while it is listed (a customer and a supplier may share a number).
  openQuery(parties, sql, params);
  // If the party is no longer in the result, the loop ends without a match and the first party
  // stays current.
  for (int r = 0; chosen && r < parties.recordCount(); ++r)
    if (parties.value(r, u"dwsn"_s).toString() == sn && parties.value(r, u"dwlx"_s).toString() == type)
      return parties.moveTo(r);
}

// Runs for a new current party, a changed document filter and the lower query button, and reads
// party, period and filter afresh each time, so the callers need to pass nothing.
void TF_Cwbb::showEntries() {
  qdb::Query& parties = dm().Q_Cwbb1;
  if (!parties.isOpen() || parties.eof()) {
    // No party: nobody's entries stand under the empty caption.
    lblDwName->clear();
    dm().Q_Cwbb2.close();
    return;
  }
  // The label is more than a caption: printEntries takes the party's name for the printout from
  // it.
  lblDwName->setText(parties.field(u"dwname"_s).asText());
  QVariantMap params;
  // Any dwlx other than "客户" is passed as not being a customer.
  const QString sql = finance::partyEntriesStatement(
      parties.field(u"dwsn"_s).asText(), parties.field(u"dwlx"_s).asText() == u"客户"_s,
      queries::periodBounds(period1.from, period1.to), static_cast<finance::EntryFilter>(comFilter->currentIndex()),
      params);
  openQuery(dm().Q_Cwbb2, sql, params);
}

void TF_Cwbb::computeStatement() {
  // The period is stored rather than read from the date boxes again, so the detail and the
  // printout stay with the computed figures even if the boxes are edited afterwards.
  statementPeriod_ = queries::periodBounds(period2.from, period2.to);
  finance::writeReportRows(finance::operatingStatement(statementPeriod_), curOperatorName);
  // The records listed below belong to the period computed before.
  dm().Q_Cwbb4.close();
  QVariantMap params;
  const QString sql = finance::reportRowsStatement(curOperatorName, params);
  // Opening moves to the first row and so runs showStatementDetail. The detail query has to be
  // closed before this point, or the close would remove the records just listed.
  openQuery(dm().Q_Cwbb3, sql, params);
}

void TF_Cwbb::showStatementDetail() {
  qdb::Query& rows = dm().Q_Cwbb3;
  if (!rows.isOpen() || rows.eof()) return;
  QVariantMap params;
  // A row is identified by its g_sn together with its ts_note, so a changed caption in the
  // computed statement can affect which records are found.
  const QString sql = finance::statementDetailStatement(rows.field(u"g_sn"_s).asText(),
                                                        rows.field(u"ts_note"_s).asText(), statementPeriod_, params);
  // A group or total row keeps the records shown.
  if (!sql.isEmpty()) openQuery(dm().Q_Cwbb4, sql, params);
}

void TF_Cwbb::computeBalanceSheet() {
  const QString day = tdate31->date().toString(u"yyyy-MM-dd"_s);
  lblDay->setText(day);
  // Kept for printView, so that the printout names the computed day and not a date picked since.
  balanceDay_ = day;
  // The bound is the last second of the day, so that movements made during the chosen day are
  // included.
  finance::writeReportRows(finance::balanceSheet(day + u" 23:59:59"_s), curOperatorName);
  QVariantMap params;
  const QString sql = finance::reportRowsStatement(curOperatorName, params);
  openQuery(dm().Q_Cwbb5, sql, params);
}

void TF_Cwbb::showChartItem(int item) {
  // The list reports row -1 when nothing is selected, and that must not reach kChartItems as an
  // index.
  if (item < 0) return;
  if (item >= MonthlyProfit) {
    monthBar->show();
    chartRows->setCurrentWidget(cxGrid7);
    // Selecting a monthly chart always sets the range back to January through December of the
    // current year, drawn as bars.
    const int year = qos::Clock::today().year();
    months.fromYear->setValue(year);
    months.toYear->setValue(year);
    months.fromMonth->setValue(1);
    months.toMonth->setValue(12);
    rBar->setChecked(true);
    return chartMonths();
  }
  monthBar->hide();
  chartRows->setCurrentWidget(cxGrid6);
  // The slices are written under the operator's name like the statements but read into a query of
  // their own, so the rows shown on the other tabs are not replaced.
  finance::writeReportRows(item == IncomePie ? finance::incomeSlices() : finance::expenditureSlices(), curOperatorName);
  QVariantMap params;
  const QString sql = finance::reportRowsStatement(curOperatorName, params);
  openQuery(dm().Q_ChartCwbb, sql, params);
  queries::ChartData data;
  data.nameColumn = u"ts_note"_s;
  data.valueColumn = u"ts_zje"_s;
  data.title = kChartItems[item];
  data.pieLegend = true;
  queries::showChart(chart, queries::ChartKind::Pie, dm().Q_ChartCwbb, data);
}

void TF_Cwbb::chartMonths() {
  const int item = chartList->currentRow();
  // This also covers row -1, when no chart is selected.
  if (item < MonthlyProfit) return;
  QVariantMap params;
  const queries::MonthBounds bounds = queries::monthBounds(months);
  const QString sql = item == MonthlyProfit ? finance::monthlyProfitStatement(bounds, params)
                                            : finance::monthlyExpenseStatement(bounds, params);
  openQuery(dm().Q_ChartCwbb2, sql, params);
  drawMonths();
}

// Draws from the rows already open in Q_ChartCwbb2, so switching between bars and line needs no
// new query; chartMonths has to have opened them first.
void TF_Cwbb::drawMonths() {
  const int item = chartList->currentRow();
  if (item < MonthlyProfit) return;
  queries::ChartData data;
  data.measure = item == MonthlyProfit ? u"利润"_s : u"费用"_s;
  data.unit = u"元"_s;
  data.nameColumn = u"yf"_s;
  data.valueColumn = u"je"_s;
  data.title = kChartItems[item];
  queries::showChart(chart, rBar->isChecked() ? queries::ChartKind::Bars : queries::ChartKind::Line, dm().Q_ChartCwbb2,
                     data);
}

// Prints the main query of the current tab as it stands, without computing again; the charts tab
// prints nothing here.
void TF_Cwbb::printView() {
  switch (cxPage->currentIndex()) {
    case PartiesTab:
      return coreui::previewTemplate(u"cwbbysyf.fr3"_s, &dm().Q_Cwbb1, {}, this);
    case StatementTab:
      // The end bound may carry a time after the day; its first ten characters are the yyyy-MM-dd
      // part.
      return coreui::previewTemplate(u"cwbbjyqk.fr3"_s, &dm().Q_Cwbb3,
                                     queries::periodVariables(statementPeriod_.from, statementPeriod_.to.left(10)),
                                     this);
    case BalanceTab:
      return coreui::previewTemplate(u"cwbbzcfz.fr3"_s, &dm().Q_Cwbb5, {{u"date1"_s, balanceDay_}}, this);
    default:
      break;
  }
}

void TF_Cwbb::printEntries() {
  // Without entries there is no preview, which also covers the case that no party is selected,
  // since showEntries then closes the query.
  if (!qui::gridHasRows(cxGrid2)) return;
  QVariantMap variables = queries::periodVariables(period1.from->date().toString(u"yyyy-MM-dd"_s),
                                                   period1.to->date().toString(u"yyyy-MM-dd"_s));
  variables.insert(u"dwName"_s, lblDwName->text());
  coreui::previewTemplate(u"cwbbysyfmx.fr3"_s, &dm().Q_Cwbb2, variables, this);
}

QUARROW_COMMAND_FORM(TF_Cwbb, F_Cwbb)
