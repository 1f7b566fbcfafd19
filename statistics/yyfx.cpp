/*
 * Analyses the business over a period on three tabs: an overview of single figures, a table by day
 * and a table by month, the last two also as bar charts. A search goes through runStatistic() to
 * the method of the tab in front; days and months open a query that feeds grid, chart and print,
 * while the overview writes its figures into labels. Those labels live in the map figures under
 * the names given in sections(), and showFigures(), figureText() and printView() find them there.
 * The cost and price rights decide which amounts are shown, drawn and printed.
 */
#include "statistics/yyfx.h"

#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"
#include "queries/warehousebox.h"
#include "statistics/ledgersums.h"
#include "stock/monthtrade.h"

using namespace Qt::StringLiterals;

namespace {

using queries::ColumnFormat;
using queries::Figure;
using queries::numberColumn;

// The position counts, not the text: drawChart() uses the chosen index to pick a field from
// dailyValues or monthlyValues, so the three lists must keep the same order.
const QStringList kMeasures{u"销售金额"_s, u"销售数量"_s, u"销售毛利"_s};

// A figure of the overview: its print variable's name and its caption.
struct FigureRow {
  // The same string names the label and keys it in figures, where showFigures() looks it up. It
  // must be unique across the sections, since a second label under the same name would replace the
  // first in the map.
  const char* name;
  QString caption;
};

// A section of the overview: its caption, which opens the detailed form of the command it
// names (under that command's rights), what the form is told (callerForm, its caption) and
// the figures under it.
struct Section {
  // Also the key of the section's button in links and what openSection() searches for, so two
  // sections may not share a caption.
  QString caption;
  // A command name and a form class name are separate things: the first is checked for rights, the
  // second finds the form to open.
  const char* command;
  const char* form;
  QString callerTag;
  QString formCaption;
  QList<FigureRow> rows;
  // The place in the overview's grid, column first, while QGridLayout::addWidget() takes the row
  // first. Stock transfers with 0, 1 stand in the first column of the second row.
  int column, row;
};

// Built once and then shared, so the references handed out while looping stay valid. A section
// added here gets its button and labels without further code, but its figures stay blank until
// showFigures() fills them.
const QList<Section>& sections() {
  static const QList<Section> list{
      {u"采购情况"_s,
       "spcgtj",
       "TF_Spcgtj",
       {},
       {},
       {{"cgds", u"采购单数："_s},
        {"cgsl", u"采购数量："_s},
        {"cgje", u"采购金额："_s},
        {"cgthds", u"退货单数："_s},
        {"cgthsl", u"退货数量："_s},
        {"cgthje", u"退货金额："_s},
        {"cgzsl", u"合计 总数量："_s},
        {"cgzje", u"总金额："_s}},
       0,
       0},
      {u"销售情况"_s,
       "spxstj",
       "TF_Spxstj",
       {},
       {},
       {{"xsds", u"销售单数："_s},
        {"xssl", u"销售数量："_s},
        {"xsje", u"销售金额："_s},
        {"xsthds", u"退货单数："_s},
        {"xsthsl", u"退货数量："_s},
        {"xsthje", u"退货金额："_s},
        {"xszsl", u"合计 总数量："_s},
        {"xszje", u"总金额："_s}},
       1,
       0},
      {u"报损报溢情况"_s,
       "bsby",
       "TF_Bsby",
       u"yyfx"_s,
       {},
       {{"bsds", u"报损单数："_s},
        {"bssl", u"报损数量："_s},
        {"bsje", u"报损金额："_s},
        {"byds", u"报溢单数："_s},
        {"bysl", u"报溢数量："_s},
        {"byje", u"报溢金额："_s}},
       2,
       0},
      {u"付款收款情况"_s,
       "cwbb",
       "TF_Cwbb",
       {},
       {},
       {{"ghsds", u"向供货商付款单数："_s},
        {"yfghs", u"应付供货商："_s},
        {"sfghs", u"实付供货商："_s},
        {"khds", u"向客户收款单数："_s},
        {"yskh", u"应收客户："_s},
        {"sskh", u"实收客户："_s}},
       3,
       0},
      {u"库存调拨情况"_s,
       "kcdb",
       "TF_Kcdb",
       u"yyfx"_s,
       {},
       {{"djzs", u"单据总数："_s}, {"dczl", u"调出总量："_s}, {"drzl", u"调入总量："_s}},
       0,
       1},
      {u"库存状况"_s,
       "kccxTj",
       "TF_Kccx",
       {},
       u"库存商品变动查询"_s,
       {{"kczl", u"库存总量："_s}, {"kczj", u"库存总价："_s}},
       1,
       1},
      {u"财务分析"_s,
       "spxsph",
       "TF_Spxsph",
       {},
       {},
       {{"xscb", u"销售成本："_s}, {"xslr", u"销售毛利："_s}, {"xsmll", u"销售毛利率："_s}},
       2,
       1},
  };
  return list;
}

// A number in its shortest general form, 0 as "0".
QString general(double v) { return qFuzzyIsNull(v) ? u"0"_s : QString::number(v, 'g', 15); }
QString yuan(const QString& number) { return number + u"元"_s; }

// The names a day's and a month's purchase and sales figures have.
struct TradeNames {
  // Filled by position, so the six names must keep this order: net, tax and total of the
  // purchases, then the same of the sales. The two queries use the same names for different
  // figures, as monthlyView() shows.
  const char *purchaseNet, *purchaseTax, *purchaseTotal, *saleNet, *saleTax, *saleTotal;
};

// A day's or a month's purchases and sales with the sales cost, profit and margin.
QList<queries::ViewColumn> tradeColumns(const TradeNames& n) {
  auto money = [](const char* name, const QString& caption, Figure figure) {
    return numberColumn(QLatin1String(name), caption, ColumnFormat::Money, true, figure);
  };
  // The right needed differs by column: quantities need none, net and tax amounts have tax figures
  // of their own, the totals count as cost or sale price, and profit and margin as profit. The
  // names not taken from TradeNames are the same in both queries.
  return {numberColumn(u"cgsl"_s, u"采购数量"_s, ColumnFormat::Quantity, true),
          money(n.purchaseNet, u"采购金额"_s, Figure::PurchaseTax),
          money(n.purchaseTax, u"采购税额"_s, Figure::PurchaseTax),
          money(n.purchaseTotal, u"采购总金额"_s, Figure::Cost),
          numberColumn(u"xssl"_s, u"销售数量"_s, ColumnFormat::Quantity, true),
          money(n.saleNet, u"销售金额"_s, Figure::SaleTax),
          money(n.saleTax, u"销售税额"_s, Figure::SaleTax),
          money(n.saleTotal, u"销售总金额"_s, Figure::SalePrice),
          money("xscb", u"销售成本"_s, Figure::Cost),
          money("xslr", u"销售毛利"_s, Figure::Profit),
          queries::maskedColumn(u"lrl"_s, u"毛利率(%)"_s, statistics::kShareMask, false, Figure::Profit, 2)};
}

queries::QueryView dailyView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"gl_kdrq"_s, u"日期"_s, true)};
  v.columns += tradeColumns({"cgje", "cgtaxje", "cgzje", "xsje", "xstaxje", "xszje"});
  v.countColumn = u"gl_kdrq"_s;
  return v;
}

queries::QueryView monthlyView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"js_rq"_s, u"统计月份"_s, true),
               numberColumn(u"sl"_s, u"库存数量"_s, ColumnFormat::Quantity, false),
               numberColumn(u"zje"_s, u"库存总金额"_s, ColumnFormat::Money, false, Figure::Cost)};
  // By month cgje and xsje are the totals and the net amounts end in 3; by day the same two names
  // are the net amounts and the totals are cgzje and xszje. Copying a name from one view to the
  // other would show the wrong figure under a right-looking caption.
  v.columns += tradeColumns({"cgje3", "cgtaxje3", "cgje", "xsje3", "xstaxje3", "xsje"});
  v.countColumn = u"js_rq"_s;
  return v;
}

// A tab of "表格显示" and "图表显示" over a grid and its chart page.
QTabWidget* tableOrChart(const QString& name, QWidget* grid, QWidget* chart) {
  // The table is index 0 and the chart index 1. enterPage() returns to 0 and drawChart() draws at
  // 1, so the order of the two tabs must not change.
  auto* views = qui::named(new QTabWidget, name);
  views->addTab(grid, u"表格显示"_s);
  views->addTab(chart, u"图表显示"_s);
  return views;
}

}  // namespace

TF_Yyfx::TF_Yyfx(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Yyfx"_s);
  setWindowTitle(u"营业分析"_s);
  // Its reports print the period in view even when it holds nothing.
  setActsOnEmptyViews(true);
  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  cxPage->addTab(buildOverviewPage(), u"综合分析"_s);
  cxPage->addTab(buildDailyPage(), u"按日分析"_s);
  cxPage->addTab(buildMonthlyPage(), u"按月分析"_s);
  // Ends the filter row of the last page built, so that nothing added later lands in it.
  setFilterRow(nullptr);
  body()->addWidget(cxPage, 1);

  onSearch = [this] { runStatistic(); };
  onPrint = [this] { printView(); };
  // Connected once the three pages exist. Adding the first tab emits currentChanged, and
  // enterPage() must not run before the widgets it sets are there.
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Yyfx::enterPage);
}

// Builds one framed box per entry of sections() and records its widgets in two maps: the value
// labels in figures by name and the buttons in links by caption. The other methods reach these
// widgets through the maps, not through members.
QWidget* TF_Yyfx::buildOverviewPage() {
  QVBoxLayout* layout = beginFilteredPage(u"tabOverview"_s);
  QWidget* page = layout->parentWidget();
  const qui::PeriodPicker period = addPeriod(u"统计时间："_s, u"tdate11"_s, u"tdate12"_s, u"btnMenu1"_s);
  tdate11 = period.from;
  tdate12 = period.to;
  comCk = addChoice(u"仓库："_s, u"comCk"_s);
  addSearchButton(u"btnSearch1"_s);
  // btnSearch is shared by the three page builders, each of which adds its own button, so the
  // caption is set right after the button is added.
  btnSearch->setText(u"统计(F2)"_s);
  btnToday = addFilterCommand(u"btnToday"_s, u"今日统计(F3)"_s);

  auto* header = new QHBoxLayout;
  header->addWidget(new QLabel(u"统计时间："_s));
  lblPeriod = qui::namedLabel(nullptr, u"lblPeriod"_s);
  header->addWidget(lblPeriod);
  header->addSpacing(24);
  header->addWidget(new QLabel(u"当前时间："_s));
  lblNow = qui::namedLabel(nullptr, u"lblNow"_s);
  header->addWidget(lblNow);
  lblWeek = qui::namedLabel(nullptr, u"lblWeek"_s);
  header->addWidget(lblWeek);
  header->addStretch();
  layout->addLayout(header);

  auto* grid = new QGridLayout;
  for (const Section& s : sections()) {
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* box = new QVBoxLayout(frame);
    auto* link = qui::namedButton(nullptr, u"lnk_"_s + QLatin1String(s.command), s.caption);
    // Otherwise Enter pressed in the dialog could trigger a section's button and open its form.
    link->setAutoDefault(false);
    link->setFlat(true);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    underlined.setBold(true);
    link->setFont(underlined);
    link->setCursor(Qt::PointingHandCursor);
    box->addWidget(link, 0, Qt::AlignLeft);
    auto* form = new QFormLayout;
    for (const FigureRow& r : s.rows) {
      QLabel* value = qui::namedLabel(nullptr, QLatin1String(r.name));
      value->setMinimumWidth(90);
      form->addRow(r.caption, value);
      figures.insert(QLatin1String(r.name), value);
    }
    box->addLayout(form);
    box->addStretch();
    grid->addWidget(frame, s.row, s.column);
    links.insert(s.caption, link);
    // The lambda keeps a copy of the caption, and openSection() finds the section again by it.
    const QString caption = s.caption;
    connect(link, &QPushButton::clicked, this, [this, caption] { openSection(caption); });
  }
  layout->addLayout(grid, 1);
  connect(btnToday, &QPushButton::clicked, this, &TF_Yyfx::today);
  // Filling the box in code moves its index as well, which is why formActivate() does so under a
  // LoadingGuard and searches afterwards.
  connect(comCk, &QComboBox::currentIndexChanged, this, [this] { search(); });
  return page;
}

// The grid and the chart are two views of the same query. Both a switch of view and a new measure
// call drawChart(), which does nothing while the table is in front, so the chart is drawn when it
// is looked at.
QWidget* TF_Yyfx::buildDailyPage() {
  QVBoxLayout* layout = beginFilteredPage(u"tabDaily"_s);
  QWidget* page = layout->parentWidget();
  const qui::PeriodPicker period = addPeriod(u"查询日期："_s, u"tdate21"_s, u"tdate22"_s, u"btnMenu2"_s);
  tdate21 = period.from;
  tdate22 = period.to;
  addSearchButton(u"btnSearch2"_s);
  btnSearch->setText(u"统计(F2)"_s);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Yyfx1, dailyView());
  dayChart = queries::chartPage(u"chart1"_s, u"comNr"_s, kMeasures);
  dayViews = tableOrChart(u"dayViews"_s, cxGrid1, dayChart.page);
  layout->addWidget(dayViews, 1);
  // The grid is the menu's parent and deletes it along with itself.
  auto* menu = new QMenu(cxGrid1);
  connect(menu->addAction(u"导出为Excel(&E)"_s), &QAction::triggered, this, &TF_Yyfx::exportCurrent);
  qui::popupOnRightClick(cxGrid1, menu);
  connect(dayViews, &QTabWidget::currentChanged, this, [this] { drawChart(DailyPage); });
  connect(dayChart.measure, &QComboBox::currentIndexChanged, this, [this] { drawChart(DailyPage); });
  return page;
}

// Works like the daily page, but picks its period by year and month, and its table begins with the
// stock quantity and value next to the month's trade.
QWidget* TF_Yyfx::buildMonthlyPage() {
  QVBoxLayout* layout = beginFilteredPage(u"tabMonthly"_s);
  QWidget* page = layout->parentWidget();
  months = addMonths(u"统计月份："_s, {u"nian1"_s, u"yue1"_s, u"nian2"_s, u"yue2"_s});
  addSearchButton(u"btnSearch3"_s);
  btnSearch->setText(u"统计(F2)"_s);
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_Yyfx2, monthlyView());
  cxGrid2->setCountNumberColumn(u"sl"_s);
  monthChart = queries::chartPage(u"chart2"_s, u"comNr3"_s, kMeasures, {}, {}, u"统计内容："_s);
  monthViews = tableOrChart(u"monthViews"_s, cxGrid2, monthChart.page);
  layout->addWidget(monthViews, 1);
  connect(monthViews, &QTabWidget::currentChanged, this, [this] { drawChart(MonthlyPage); });
  connect(monthChart.measure, &QComboBox::currentIndexChanged, this, [this] { drawChart(MonthlyPage); });
  return page;
}

void TF_Yyfx::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    const QDate day = qos::Clock::today();
    tdate11->setDate(day);
    tdate12->setDate(day);
    queries::fillWarehouseBox(comCk, u"所有仓库"_s);
    cxPage->setCurrentIndex(OverviewPage);
    // Called directly because setCurrentIndex() emits nothing if the overview is already in front.
    // For the overview enterPage() sets the buttons and the grid and returns without a search, so
    // a second call does no harm and the search below is still needed.
    enterPage(OverviewPage);
  }
  search();
  applyRights();
  // A section whose form this program does not hold stays shut.
  for (const Section& s : sections()) links.value(s.caption)->setEnabled(hasCommandForm(QLatin1String(s.form)));
}

// F3 counts without modifiers and on the overview, where the button for today is; other keys, and
// F3 on the other tabs, go on to the base class. Returning true marks the key as used.
bool TF_Yyfx::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier && cxPage->currentIndex() == OverviewPage) {
    today();
    return true;
  }
  return queries::QueryFrame::formKeyDown(event);
}

// Each visit to the days or months resets their period and goes back to the table before
// searching: this month for the days, January to December of this year for the months. The guard's
// block ends before search(), so the new dates are set together and searched afterwards.
void TF_Yyfx::enterPage(int page) {
  {
    LoadingGuard loading(*this);
    btn_Export->setEnabled(page != OverviewPage);
    btn_Prin->setEnabled(mayPrint(page));
    if (page == OverviewPage) {
      setCurrentGrid(nullptr);
      // Leaves the method, not just the block, so coming back to the overview keeps the figures
      // and the period it last showed.
      return;
    }
    if (page == DailyPage) {
      queries::setThisMonth(tdate21, tdate22);
      dayViews->setCurrentIndex(0);
      setCurrentGrid(cxGrid1);
    } else {
      const int year = qos::Clock::today().year();
      months.fromYear->setValue(year);
      months.toYear->setValue(year);
      months.fromMonth->setValue(1);
      months.toMonth->setValue(12);
      monthViews->setCurrentIndex(0);
      setCurrentGrid(cxGrid2);
    }
  }
  search();
}

void TF_Yyfx::runStatistic() {
  switch (cxPage->currentIndex()) {
    case OverviewPage:
      return searchOverview();
    case DailyPage:
      return searchDays();
    // The months are the remaining tab; a fourth tab would need its own case or it would search
    // the months.
    default:
      return searchMonths();
  }
}

// Both dates change under the guard, so the period is never searched with one new and one old end.
void TF_Yyfx::today() {
  const QDate day = qos::Clock::today();
  {
    LoadingGuard loading(*this);
    tdate11->setDate(day);
    tdate12->setDate(day);
  }
  search();
}

// Takes the period and the warehouse from the filter row and hands the figures to showFigures().
// The clock and weekday labels are set here and do not run on, so a print carries the time of the
// search.
void TF_Yyfx::searchOverview() {
  const queries::PeriodBounds b = queries::periodBounds(tdate11, tdate12);
  // The first ten characters of the end are its date in yyyy-MM-dd form; whatever follows them is
  // not shown.
  lblPeriod->setText(b.from + u" 至 "_s + b.to.left(10));
  lblNow->setText(qos::Clock::now().toString(u"yyyy-MM-dd hh:mm:ss"_s));
  lblWeek->setText(weekdayName().trimmed());
  showFigures(statistics::businessFigures(b.from, b.to, getComboSn(comCk, comCk->currentIndex())));
}

void TF_Yyfx::showFigures(const statistics::BusinessFigures& f) {
  // Purchase and stock amounts, losses and overflows (valued at cost) and the sales cost are
  // cost figures; sales amounts sale figures; the profit needs both.
  const bool cost = canSeeCost, price = canSeePrice, profit = cost && price;
  // The name must be one given in sections(), because the label is used directly after the lookup.
  auto put = [this](const char* name, const QString& text) { figures.value(QLatin1String(name))->setText(text); };
  // A withheld amount becomes an empty text, not 0, so it cannot be mistaken for a real zero.
  auto amount = [](bool may, double v) { return may ? yuan(moneyText(v)) : QString(); };
  // Writes the count, quantity and amount of one kind of document. Count and quantity need no
  // right; the amount depends on the flag passed in, and a null name for it means the section has
  // no such label, as with transfers.
  auto documents = [&](const char* count, const char* qty, const char* sum, const statistics::DocumentTotals& d,
                       bool may) {
    put(count, general(d.count));
    put(qty, qtyText(d.qty));
    if (sum) put(sum, amount(may, d.amount));
  };
  documents("cgds", "cgsl", "cgje", f.purchases, cost);
  documents("cgthds", "cgthsl", "cgthje", f.purchaseReturns, cost);
  // The totals are net of returns: 120 bought and 20 returned give 100.
  put("cgzsl", qtyText(f.purchases.qty - f.purchaseReturns.qty));
  put("cgzje", cost ? moneyText(f.purchases.amount - f.purchaseReturns.amount) : QString());
  documents("xsds", "xssl", "xsje", f.sales, price);
  documents("xsthds", "xsthsl", "xsthje", f.saleReturns, price);
  put("xszsl", qtyText(f.sales.qty - f.saleReturns.qty));
  put("xszje", price ? moneyText(f.sales.amount - f.saleReturns.amount) : QString());
  documents("djzs", "dczl", nullptr, f.transfers, cost);
  // What leaves one warehouse enters another, so the quantity in is the same value as the quantity
  // out written just above.
  put("drzl", qtyText(f.transfers.qty));
  documents("bsds", "bssl", "bsje", f.losses, cost);
  documents("byds", "bysl", "byje", f.overflows, cost);
  put("kczl", qtyText(f.stockQty));
  put("kczj", amount(cost, f.stockValue));
  // The figures for payments to suppliers and from customers are shown whatever the cost and price
  // rights are.
  put("ghsds", general(f.suppliers.payments));
  put("yfghs", yuan(moneyText(f.suppliers.due)));
  put("sfghs", yuan(moneyText(f.suppliers.paid)));
  put("khds", general(f.customers.payments));
  put("yskh", yuan(moneyText(f.customers.due)));
  put("sskh", yuan(moneyText(f.customers.paid)));
  put("xscb", amount(cost, f.salesLedger.cost));
  put("xslr", amount(profit, f.salesLedger.profit));
  // The percentage is written in its shortest form with up to 15 digits, so 12.5 reads 12.5%. It
  // needs both rights, like the profit it is computed from.
  put("xsmll",
      profit ? general(statistics::marginPercent(f.salesLedger.profit, f.salesLedger.total)) + u"%"_s : QString());
}

// An unknown name gives an empty text, and so does a figure withheld from the operator; a caller
// cannot tell the two apart.
QString TF_Yyfx::figureText(const QString& name) const {
  const QLabel* label = figures.value(name);
  return label ? label->text() : QString();
}

// The statement and its parameters are built together, and the chart comes after openQuery()
// because it is drawn from Q_Yyfx1. If the table is in front, drawChart() returns at once.
void TF_Yyfx::searchDays() {
  const queries::PeriodBounds b = queries::periodBounds(tdate21, tdate22);
  QVariantMap params;
  const QString sql = statistics::dailyAnalysisStatement(b.from, b.to, params);
  openQuery(F_DataModule->Q_Yyfx1, sql, params);
  drawChart(DailyPage);
}

void TF_Yyfx::searchMonths() {
  QVariantMap params;
  const QString sql = stock::monthTradeStatement(queries::monthBounds(months), u"-1"_s, params);
  openQuery(F_DataModule->Q_Yyfx2, sql, params);
  drawChart(MonthlyPage);
}

void TF_Yyfx::drawChart(Page page) {
  const bool daily = page == DailyPage;
  QTabWidget* views = daily ? dayViews : monthViews;
  // Nothing is drawn behind the table. Switching to the chart calls this method again, so it then
  // shows the latest result.
  if (views->currentIndex() != 1) return;
  const queries::ChartPage& chart = daily ? dayChart : monthChart;
  const qui::DataGrid* grid = daily ? cxGrid1 : cxGrid2;
  // One field for each entry of kMeasures, in its order. The sales amount is the total in both
  // lists, called xszje by day and xsje by month.
  static const QStringList dailyValues{u"xszje"_s, u"xssl"_s, u"xslr"_s};
  static const QStringList monthlyValues{u"xsje"_s, u"xssl"_s, u"xslr"_s};
  // With the second measure chosen the index is 1 and the field is xssl in either list. Without a
  // choice the index is -1 and value() gives an empty name instead of failing.
  QString value = (daily ? dailyValues : monthlyValues).value(chart.measure->currentIndex());
  queries::ChartData data{chart.measure->currentText(), {}, {}, {}, daily ? u"gl_kdrq"_s : u"js_rq"_s, value};
  data.title = daily ? u"按日分析"_s : u"按月分析"_s;
  data.axisTitle = chart.measure->currentText();
  // A measure the operator may not see in the grid is not drawn either.
  const qdb::Query none;
  queries::showChart(chart.view, queries::ChartKind::Bars,
                     grid->isColumnWithheld(value) ? none : (daily ? F_DataModule->Q_Yyfx1 : F_DataModule->Q_Yyfx2),
                     data);
}

// Opens the detailed form of a section and returns when it is closed. The title and callerForm are
// changed just for that time, so the steps after runModal() depend on its blocking until the form
// closes.
void TF_Yyfx::openSection(const QString& caption) {
  for (const Section& s : sections()) {
    if (s.caption != caption) continue;
    const QString command = QLatin1String(s.command);
    // The form opens under its command's rights; without them the command tells the refusal.
    if (!commandAllowed(command)) {
      runCommand(command);
      return;
    }
    QDialog* form = commandForm(QLatin1String(s.form));
    // There is nothing to open when the form is not registered; formActivate() disables the
    // section's button in that case.
    if (!form) return;
    // The form outlives this call and may also be opened elsewhere, so its own title is kept to be
    // put back afterwards.
    const QString title = form->windowTitle();
    if (!s.formCaption.isEmpty()) form->setWindowTitle(s.formCaption);
    callerForm = s.callerTag;
    qui::runModal(*form);
    // callerForm is global; left set, it would make the next form opened believe it was called
    // from here.
    callerForm.clear();
    form->setWindowTitle(title);
    return;
  }
}

// The overview prints only what it shows; the days' and months' reports print their purchase
// totals, sales cost and profit.
bool TF_Yyfx::mayPrint(int page) const { return page == OverviewPage || (canSeeCost && canSeePrice); }

// The views are applied first and the extra column is withheld after them, so that applying a view
// cannot undo it. drawChart() asks the grid which columns are withheld, so the charts follow the
// same rights.
void TF_Yyfx::applyRights() {
  btn_Prin->setEnabled(mayPrint(cxPage->currentIndex()));
  queries::applyView(*cxGrid1, dailyView());
  queries::applyView(*cxGrid2, monthlyView());
  // The day's sales tax, like the purchase figures, needs the cost right as well.
  if (!canSeeCost) cxGrid1->setColumnWithheld(u"xstaxje"_s, true);
}

// The overview has no query behind it, so its report gets everything as variables; the days and
// months print from the query that fills their grid.
void TF_Yyfx::printView() {
  const int page = cxPage->currentIndex();
  if (page == OverviewPage) {
    const queries::PeriodBounds b = queries::periodBounds(tdate11, tdate12);
    QVariantMap variables = queries::periodVariables(b.from, b.to);
    variables.insert(u"date3"_s, lblNow->text());
    variables.insert(u"week"_s, lblWeek->text());
    variables.insert(u"aName"_s, curOperatorName);
    // Passes on the label texts, so a withheld amount prints as blank. insert() replaces an
    // existing entry, so a figure may not be named like one of the variables set above, such as
    // week or date3.
    for (auto it = figures.begin(); it != figures.end(); ++it) variables.insert(it.key(), it.value()->text());
    coreui::previewTemplate(u"yyfxzh.fr3"_s, nullptr, variables, this);
    return;
  }
  if (page == DailyPage) {
    const queries::PeriodBounds b = queries::periodBounds(tdate21, tdate22);
    coreui::previewTemplate(u"yyfxmr.fr3"_s, &F_DataModule->Q_Yyfx1, queries::periodVariables(b.from, b.to), this);
    return;
  }
  const queries::MonthBounds b = queries::monthBounds(months);
  coreui::previewTemplate(u"yyfxmy.fr3"_s, &F_DataModule->Q_Yyfx2, queries::monthVariables(b.from, b.to), this);
}

QUARROW_COMMAND_FORM(TF_Yyfx, F_Yyfx)
