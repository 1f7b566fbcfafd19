/*
 * Ranks till sales by goods, by cashier and by goods class, one tab each, as a table or a chart.
 * The three tabs are built by one method from the rows of kRankings, and the tab index ties a
 * Ranking's controls to its query, view, print layout and statement. A search opens the query of
 * the tab in front, and the chart is drawn from the grid's query, so it needs rows there first.
 * holdCharts_ keeps a change of measure made by code from redrawing the chart.
 */
#include "statistics/posxsph.h"

#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/period.h"
#include "queries/chartpart.h"
#include "queries/queryview.h"
#include "statistics/posrankqueries.h"
#include "statistics/tillparts.h"

using namespace Qt::StringLiterals;

namespace {

using queries::Figure;
using queries::maskedColumn;
using queries::textColumn;
using statistics::yuanColumn;

// What each ranking shows: its key and name columns, the query, the chart and the layout.
struct RankingKind {
  const char16_t* caption;
  const char16_t* keyColumn;
  const char16_t* keyCaption;
  const char16_t* nameColumn;
  const char16_t* nameCaption;
  // Pointers to members, so the constant table can name a query without needing F_DataModule to
  // exist yet; the object is supplied at each use with ->*.
  qdb::Query TF_DataModule::*query;
  qdb::QueryModel TF_DataModule::*model;
  const char16_t* layout;
};

// The order is fixed: row i describes tab i, and buildRanking and runSearch pick the filter field
// and the statement by the same index. Index 1, for example, gives the cashier box,
// rankingByCashierStatement and Q_Posxsph2.
const RankingKind kRankings[] = {
    {u"商品销售排行", u"g_sn", u"商品编号", u"gname", u"商品名称", &TF_DataModule::Q_Posxsph1,
     &TF_DataModule::D_Posxsph1, u"possxph1.fr3"},
    {u"收银员销售排行", u"a_sn", u"操作员编号", u"a_name", u"操作员姓名", &TF_DataModule::Q_Posxsph2,
     &TF_DataModule::D_Posxsph2, u"possxph2.fr3"},
    {u"商品类别销售排行", u"gc_sn", u"类别编号", u"gcname", u"类别名称", &TF_DataModule::Q_Posxsph3,
     &TF_DataModule::D_Posxsph3, u"possxph3.fr3"},
};

QString text(const char16_t* s) { return QString::fromUtf16(s); }

queries::QueryView rankingView(const RankingKind& kind) {
  queries::QueryView v;
  v.columns = {textColumn(text(kind.keyColumn), text(kind.keyCaption)),
               textColumn(text(kind.nameColumn), text(kind.nameCaption)),
               maskedColumn(u"sl"_s, u"销售数量"_s, u",0.00;-,0.00"_s, true),
               yuanColumn(u"zje"_s, u"总销售额"_s, true, Figure::SalePrice),
               yuanColumn(u"lr"_s, u"毛利"_s, true, Figure::Profit),
               maskedColumn(u"lrl"_s, u"毛利率(%)"_s, u"0.00;-0.00"_s, false, Figure::Profit)};
  v.countColumn = text(kind.keyColumn);
  return v;
}

// The chart's measures as the content box offers them, and the column each takes.
const std::pair<const char16_t*, const char16_t*> kMeasures[] = {
    {u"总销售额", u"zje"}, {u"销售数量", u"sl"}, {u"销售毛利", u"lr"}, {u"销售毛利率", u"lrl"}};

// "最近一月" of the ranking ends yesterday: the first of the previous month to today − 1.
void endLastMonthYesterday(QMenu* menu, QDateEdit* from, QDateEdit* to, QWidget* owner, std::function<void()> then) {
  for (QAction* item : menu->actions()) {
    if (item->text() != qui::periodMenuCaption(qui::Period::LastMonth)) continue;
    // Cuts the action already tied to the menu, which would otherwise run as well as the new one.
    item->disconnect(menu);
    QObject::connect(item, &QAction::triggered, owner, [from, to, then] {
      qui::setPeriodDates(qui::Period::LastMonth, from, to);
      // Must follow setPeriodDates, which is given both fields, so that this end date is the one
      // that stays. Chosen on 15 March, the range runs from 1 February to 14 March.
      to->setDate(qos::Clock::today().addDays(-1));
      then();
    });
  }
}

}  // namespace

TF_Posxs_Ph::TF_Posxs_Ph(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Posxs_Ph"_s);
  setWindowTitle(u"POS 销售排行"_s);
  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  for (int i = 0; i < 3; ++i) rankings[i] = buildRanking(i);
  body()->addWidget(cxPage, 1);
  lblNote = qui::namedLabel(nullptr, u"lblNote"_s);
  lblNote->setText(u"说明：查询显示的总金额不包括优惠金额"_s);
  body()->addWidget(lblNote);

  onSearch = [this] { runSearch(); };
  onPrint = [this] { printRanking(); };
  // Connected after the loop: the first tab added becomes current at once, when its entry in
  // rankings is not yet filled.
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Posxs_Ph::enterTab);
}

TF_Posxs_Ph::Ranking TF_Posxs_Ph::buildRanking(int index) {
  const RankingKind& kind = kRankings[index];
  const QString n = QString::number(index + 1);
  Ranking r;
  r.page = qui::named(new QWidget(this), u"cxTab"_s + n);
  auto* layout = new QVBoxLayout(r.page);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  setFilterRow(row);
  const qui::PeriodPicker period = addPeriod(u"查询日期："_s, u"tdate"_s + n + u"1"_s, u"tdate"_s + n + u"2"_s,
                                             u"btnMenu"_s + n);
  r.from = period.from;
  r.to = period.to;
  r.periodMenu = period.menu;
  endLastMonthYesterday(period.menu, r.from, r.to, this, [this] { search(); });
  if (index == 0) {
    tname = addFilterField(u"商品名称："_s, u"tname"_s, 140);
    tname->setMaxLength(32);
    tname->setPlaceholderText(u"回车键开始查询"_s);
  } else if (index == 1) {
    comSyy = addChoice(u"收银员名称："_s, u"comSyy"_s);
  } else {
    classPicker = addClassField(u"类别名称："_s, u"tsplb"_s);
  }
  addSearchButton(u"btnSearch"_s + n);
  // The frame has one btnSearch for three buttons, so this tab's button is noted before the next
  // tab is built.
  r.search = btnSearch;
  setFilterRow(nullptr);

  r.views = qui::named(new QTabWidget, u"cxViews"_s + n);
  r.grid = queries::viewGrid(u"cxGrid"_s + n, &(F_DataModule->*kind.model), rankingView(kind));
  r.views->addTab(r.grid, u"表格显示"_s);
  auto* chartPage = new QWidget;
  auto* chartLayout = new QVBoxLayout(chartPage);
  auto* options = new QHBoxLayout;
  r.bars = qui::named(new QRadioButton(u"柱状显示"_s), u"rBar"_s + n);
  r.pie = qui::named(new QRadioButton(u"饼状显示"_s), u"rPie"_s + n);
  r.measure = qui::named(new QComboBox, u"comNr"_s + n);
  // The caption is what the user picks; the column name travels with it as item data for
  // rebuildChart, so "销售数量" leads to sl.
  for (const auto& [caption, column] : kMeasures) r.measure->addItem(text(caption), text(column));
  options->addWidget(r.bars);
  options->addWidget(r.pie);
  options->addWidget(new QLabel(u"显示内容："_s));
  options->addWidget(r.measure);
  options->addStretch();
  chartLayout->addLayout(options);
  r.chart = qui::named(new QChartView, u"chart"_s + n);
  chartLayout->addWidget(r.chart, 1);
  r.views->addTab(chartPage, u"图形显示"_s);
  layout->addWidget(r.views, 1);
  cxPage->addTab(r.page, text(kind.caption));

  // Captures the index, not r: r is a local returned by value, and the handlers run later, when
  // the ranking lives in rankings[index].
  auto rebuild = [this, index] { rebuildChart(rankings[index]); };
  connect(r.bars, &QRadioButton::clicked, this, rebuild);
  connect(r.pie, &QRadioButton::clicked, this, rebuild);
  // setChecked does not send clicked, but setting the index in resetRanking does send
  // currentIndexChanged, hence the flag here and not on the two buttons.
  connect(r.measure, &QComboBox::currentIndexChanged, this, [this, rebuild] {
    if (!holdCharts_) rebuild();
  });
  connect(r.views, &QTabWidget::currentChanged, this, [rebuild](int shown) {
    if (shown == 1) rebuild();
  });
  return r;
}

int TF_Posxs_Ph::shownIndex() const { return qMax(0, cxPage->currentIndex()); }
const TF_Posxs_Ph::Ranking& TF_Posxs_Ph::shownRanking() const { return rankings[shownIndex()]; }

// Puts a tab back to this month, the first measure, bars and the table. The filter fields for
// goods, cashier and class are not touched.
void TF_Posxs_Ph::resetRanking(Ranking& r) {
  queries::setThisMonth(r.from, r.to);
  r.measure->setCurrentIndex(0);
  r.bars->setChecked(true);
  r.views->setCurrentIndex(0);
}

void TF_Posxs_Ph::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    holdCharts_ = true;
    cxPage->setCurrentIndex(0);
    setCurrentGrid(rankings[0].grid);
    // Done here for the first tab, as enterTab returns early for it; the other two are reset when
    // they are entered.
    resetRanking(rankings[0]);
    statistics::fillCashierBox(comSyy);
    tname->clear();
    classPicker->fill();
    for (int i = 0; i < 3; ++i) queries::applyView(*rankings[i].grid, rankingView(kRankings[i]));
  }
  search();
  holdCharts_ = false;
  // The list shows sales and gross profit together, so printing takes both rights.
  btn_Prin->setEnabled(canSeeCost && canSeePrice);
}

void TF_Posxs_Ph::formClose() {
  for (qdb::Query* q : {&F_DataModule->Q_Posxsph1, &F_DataModule->Q_Posxsph2, &F_DataModule->Q_Posxsph3}) q->close();
}

void TF_Posxs_Ph::enterTab() {
  Ranking& r = rankings[shownIndex()];
  setCurrentGrid(r.grid);
  // The first tab keeps its dates, filter and rows when the user comes back to it, while the
  // others start again from this month and search anew.
  if (shownIndex() == 0) return;
  {
    LoadingGuard loading(*this);
    holdCharts_ = true;
    resetRanking(r);
    holdCharts_ = false;
  }
  search();
}

void TF_Posxs_Ph::runSearch() {
  const int index = shownIndex();
  const Ranking& r = rankings[index];
  const queries::PeriodBounds period = queries::periodBounds(r.from, r.to);
  QVariantMap params;
  QString sql;
  if (index == 0)
    sql = statistics::rankingByGoodsStatement(period, queries::filterText(tname), params);
  else if (index == 1)
    sql = statistics::rankingByCashierStatement(period, statistics::chosenCashier(comSyy), params);
  else
    sql = statistics::rankingByClassStatement(period, classPicker->classSn(), params);
  openQuery(F_DataModule->*kRankings[index].query, sql, params);
  // The chart has to follow the new rows only if it is in front; otherwise turning to its page
  // draws it.
  if (r.views->currentIndex() == 1) rebuildChart(r);
}

void TF_Posxs_Ph::rebuildChart(const Ranking& r) {
  if (!qui::gridHasRows(r.grid)) return;
  // The index is the distance from the start of rankings, so r must be an element of that array
  // and never a copy: &rankings[2] gives 2.
  const int index = int(&r - rankings.data());
  queries::ChartData data;
  data.measure = r.measure->currentText();
  data.title = text(kRankings[index].caption);
  data.axisTitle = data.measure;
  data.nameColumn = text(kRankings[index].nameColumn);
  data.valueColumn = r.measure->currentData().toString();
  queries::showChart(r.chart, r.pie->isChecked() ? queries::ChartKind::Pie : queries::ChartKind::Bars, *r.grid->query(),
                     data);
}

void TF_Posxs_Ph::printRanking() {
  if (!btn_Prin->isEnabled()) return;
  const int index = shownIndex();
  statistics::previewView(text(kRankings[index].layout), F_DataModule->*kRankings[index].query,
                          queries::periodBounds(rankings[index].from, rankings[index].to), this);
}

QUARROW_COMMAND_FORM(TF_Posxs_Ph, F_Posxs_Ph)
