/*
 * Runs a month-by-month stock cost query for one warehouse or all of them and shows the one result
 * twice, as a grid and as a bar chart. The constructor builds the filters and both tabs, and
 * formActivate presets them under a LoadingGuard before it searches once. The search hook is
 * runQuery: it reads the month pickers and the warehouse box, opens Q_Kcjs and then draws the
 * chart from those rows. Changing tabs also moves the frame's current view and searches again.
 */
#include "stock/kccb.h"

#include <QChartView>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "queries/chartpart.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/warehousebox.h"
#include "stock/monthtrade.h"

using namespace Qt::StringLiterals;

namespace stock {

QString stockCostStatement(const QString& warehouse, const QString& warehouseText, const queries::MonthBounds& months,
                           QVariantMap& params) {
  // The warehouse text travels as a bound value, so a quote in a name cannot break the SQL. The
  // fragment below refers to it as :ckname, so the two names must stay the same.
  params.insert(u"ckname"_s, warehouseText);
  return monthTradeStatement(months, warehouse, params, u":ckname as ckname"_s);
}

}  // namespace stock

namespace {

using queries::ColumnFormat;
using queries::Figure;

// Used when the grid is built and again in applyColumnRights, so both work from one column list.
// The margin is tagged as a cost figure although it belongs to sales: sales amount less margin
// would give the cost away.
queries::QueryView costView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"js_rq"_s, u"结算月份"_s, true),
               queries::textColumn(u"ckname"_s, u"仓库名称"_s),
               queries::numberColumn(u"sl"_s, u"库存数量"_s, ColumnFormat::Quantity, false),
               queries::numberColumn(u"zje"_s, u"库存总成本"_s, ColumnFormat::Money, false, Figure::Cost),
               queries::numberColumn(u"cgsl"_s, u"进货数量"_s, ColumnFormat::Quantity, true, Figure::Cost),
               queries::numberColumn(u"cgje3"_s, u"进货金额"_s, ColumnFormat::Money, true, Figure::Cost),
               queries::numberColumn(u"cgtaxje3"_s, u"进货税额"_s, ColumnFormat::Money, true, Figure::Cost),
               queries::numberColumn(u"cgje"_s, u"进货总金额"_s, ColumnFormat::Money, true, Figure::Cost),
               queries::numberColumn(u"xssl"_s, u"销售数量"_s, ColumnFormat::Quantity, true),
               queries::numberColumn(u"xsje3"_s, u"销售金额"_s, ColumnFormat::Money, true),
               queries::numberColumn(u"xstaxje3"_s, u"销售税额"_s, ColumnFormat::Money, true),
               queries::numberColumn(u"xsje"_s, u"销售总金额"_s, ColumnFormat::Money, true),
               queries::numberColumn(u"xslr"_s, u"销售毛利"_s, ColumnFormat::Money, true, Figure::Cost)};
  v.hidden = {u"xscb"_s, u"lrl"_s};
  v.countColumn = u"js_rq"_s;
  return v;
}

}  // namespace

TF_Kccb::TF_Kccb(QWidget* parent) : queries::QueryFrame(parent) {
  setWindowTitle(u"库存成本统计"_s);
  setListTitle(u"库存成本统计"_s);
  btn_Prin->setObjectName(u"btnPrin1"_s);
  btn_Export->setObjectName(u"btnExport1"_s);
  btn_Exit->setObjectName(u"btnExit1"_s);
  months = addMonths(u"统计月份："_s, {u"nian1"_s, u"yue1"_s, u"nian2"_s, u"yue2"_s});
  comCk = addChoice(u"仓库名称："_s, u"comCk"_s);
  addSearchButton(u"btnSearch1"_s);
  // addSearchButton leaves the new button in the inherited btnSearch; this keeps it under the
  // form's own name too.
  btnSearch1 = btnSearch;

  cxPage = new QTabWidget;
  cxPage->setObjectName(u"cxPage"_s);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Kcjs, costView());
  cxGrid1->setCountNumberColumn(u"ckname"_s);
  DBChart_Kccbtj = new QChartView;
  DBChart_Kccbtj->setObjectName(u"DBChart_Kccbtj"_s);
  DBChart_Kccbtj->setRenderHint(QPainter::Antialiasing);
  cxPage->addTab(cxGrid1, u"表格显示"_s);
  cxPage->addTab(DBChart_Kccbtj, u"图形显示"_s);
  body()->addWidget(cxPage, 1);

  onSearch = [this] { runQuery(); };
  // Connected only after both tabs are in, because adding the first tab already emits
  // currentChanged and would start a search from the constructor.
  connect(cxPage, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 1)
      setCurrentChart(DBChart_Kccbtj, u"库存成本统计"_s);
    else
      setCurrentGrid(cxGrid1);
    search();
  });
}

void TF_Kccb::applyColumnRights() {
  // The view goes first and the tax switch after it. The loop only withholds columns and never
  // gives one back, so with csHs true the four columns keep the state applyView left.
  queries::applyView(*cxGrid1, costView());
  const bool taxed = strToBool(csHs);
  for (const QString& column : {u"cgje3"_s, u"cgtaxje3"_s, u"xsje3"_s, u"xstaxje3"_s})
    if (!taxed) cxGrid1->setColumnWithheld(column, true);
  btn_Prin->setEnabled(canSeeCost);
}

void TF_Kccb::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    // Presets January to December of the current year, so in May 2024 the range is 2024-01 to
    // 2024-12, later months included.
    const int year = qos::Clock::today().year();
    months.fromYear->setValue(year);
    months.toYear->setValue(year);
    months.fromMonth->setValue(1);
    months.toMonth->setValue(12);
    queries::fillWarehouseBox(comCk, u"所有仓库"_s);
    cxPage->setCurrentIndex(0);
    // Needed even after setCurrentIndex(0), which emits no signal when the grid tab is already
    // current.
    setCurrentGrid(cxGrid1);
    applyColumnRights();
  }
  // Outside the guard's block, so the search runs with loading finished and every filter set.
  search();
}

void TF_Kccb::runQuery() {
  const queries::MonthBounds bounds = queries::monthBounds(months);
  QVariantMap params;
  const QString sql = stock::stockCostStatement(getComboSn(comCk, comCk->currentIndex()), comCk->currentText(), bounds,
                                                params);
  qdb::Query& rows = F_DataModule->Q_Kcjs;
  openQuery(rows, sql, params);
  // The chart takes the same month bounds as the statement and must follow openQuery, since it
  // reads the opened rows.
  queries::ChartData chart{u"库存成本"_s, u"元"_s, bounds.from, bounds.to, u"js_rq"_s, u"zje"_s};
  // With 所有仓库 chosen the title reads 所有仓库库存成本.
  chart.axisTitle = comCk->currentText() + u"库存成本"_s;
  queries::showChart(DBChart_Kccbtj, queries::ChartKind::Bars, rows, chart);
}

QUARROW_COMMAND_FORM(TF_Kccb, F_Kccb)
