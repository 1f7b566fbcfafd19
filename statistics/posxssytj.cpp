/*
 * Shows what the cashiers took between two moments, either as a flat grid of ticket lines or as
 * totals per cashier with one cashier's tickets underneath. Showing the form resets the filters
 * and grids and then searches; switching the view searches again. The detail radio button decides
 * which statement runs, which grid is current and whether printing is allowed. The three queries
 * belong to the data module and are shared state, so closing the form closes them. The tickets
 * under the summary depend on the current row of the totals query, which must therefore be loaded
 * first.
 */
#include "statistics/posxssytj.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sysparams.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "queries/queryview.h"
#include "statistics/posticketqueries.h"
#include "statistics/tillparts.h"

using namespace Qt::StringLiterals;

namespace {

using queries::Figure;
using queries::maskedColumn;
using queries::textColumn;
using statistics::yuanColumn;

// Stands alone while there is no cashier to show; otherwise showCashierTickets appends the
// cashier's name.
const QString kTicketsCaption = u"收银员收银明细："_s;
// Used both for display and for the text in bounds(). The leading zeros keep text order equal to
// time order: 09:05:00 sorts before 10:00:00, which 9:05:00 would not.
const QString kTimeFormat = u"HH:mm:ss"_s;

// The field names must match what cashierLinesStatement returns. Profit is tagged as a cost figure
// because it gives the cost away: an amount of 100 with a profit of 30 means a cost of 70. The
// discount rate has no figure tag; formActivate withholds it by a setting of its own.
queries::QueryView cashierLineView() {
  queries::QueryView v;
  v.columns = {textColumn(u"pos_xsrq"_s, u"销售时间"_s, true),
               textColumn(u"gl_djh"_s, u"单据号"_s, true),
               textColumn(u"g_sn"_s, u"商品编号"_s),
               textColumn(u"g_name"_s, u"商品名称"_s),
               textColumn(u"dw_name"_s, u"单位"_s),
               textColumn(u"gg_name"_s, u"规格型号"_s),
               yuanColumn(u"pos_dj"_s, u"单价"_s, false, Figure::SalePrice),
               yuanColumn(u"pos_cbj"_s, u"成本价"_s, false, Figure::Cost),
               maskedColumn(u"pos_dzl"_s, u"打折率"_s, u"0.00;0.00"_s, false),
               maskedColumn(u"pos_sl"_s, u"数量"_s, u"0.00;-0.00"_s, true),
               yuanColumn(u"pos_zcb"_s, u"总成本"_s, true, Figure::Cost),
               yuanColumn(u"pos_zje"_s, u"总金额"_s, true, Figure::SalePrice),
               yuanColumn(u"lr"_s, u"毛利"_s, true, Figure::Cost),
               textColumn(u"a_name"_s, u"收银员"_s),
               textColumn(u"u_name"_s, u"导购"_s)};
  v.hidden = {u"id"_s, u"g_bz"_s, u"g_sccs"_s};
  v.countColumn = u"pos_xsrq"_s;
  return v;
}

// Neither amount carries a Figure tag, which agrees with showView leaving the summary printable
// without the cost and price rights.
queries::QueryView cashierTotalsView() {
  queries::QueryView v;
  v.columns = {textColumn(u"sn"_s, u"收银员编号"_s), textColumn(u"a_name"_s, u"收银员名称"_s),
               yuanColumn(u"yfje"_s, u"应收金额"_s, true), yuanColumn(u"sfje"_s, u"实收金额"_s, true)};
  v.countColumn = u"sn"_s;
  return v;
}

queries::QueryView cashierTicketView() {
  queries::QueryView v;
  v.columns = {textColumn(u"gl_djh"_s, u"单据号"_s, true), textColumn(u"pos_xsrq"_s, u"开单日期"_s, true)};
  v.columns << statistics::ticketAmountColumns(u"应收金额"_s, u"实收金额"_s);
  v.columns << textColumn(u"pos_note"_s, u"备注"_s);
  v.hidden = {u"a_name"_s, u"id"_s};
  v.countColumn = u"gl_djh"_s;
  return v;
}

QTimeEdit* timeEdit(const QString& name) {
  auto* edit = qui::named(new QTimeEdit, name);
  edit->setDisplayFormat(kTimeFormat);
  return edit;
}

QRadioButton* viewChoice(const QString& name, const QString& caption) {
  return qui::named(new QRadioButton(caption), name);
}

}  // namespace

TF_Posxs_Sytj::TF_Posxs_Sytj(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Posxs_Sytj"_s);
  setWindowTitle(u"收银员收银统计"_s);
  btn_Ckdj = addCommand(u"btn_Ckdj"_s, u"查看单据"_s);

  const qui::PeriodPicker period = addPeriod(u"查询时间："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
  tdate1 = period.from;
  tdate2 = period.to;
  ttime1 = timeEdit(u"ttime1"_s);
  ttime2 = timeEdit(u"ttime2"_s);
  // Each position is looked up just before its insertion because the first one shifts the rest.
  // With the dates at 1 and 3, ttime1 goes in at 2, tdate2 moves to 4 and ttime2 goes in at 5.
  filterRow()->insertWidget(filterRow()->indexOf(tdate1) + 1, ttime1);
  filterRow()->insertWidget(filterRow()->indexOf(tdate2) + 1, ttime2);
  comSyy = addChoice(u"收银员："_s, u"comSyy"_s);
  rMxb = viewChoice(u"rMxb"_s, u"明细表"_s);
  rHzb = viewChoice(u"rHzb"_s, u"汇总表"_s);
  filterRow()->addWidget(rMxb);
  filterRow()->addWidget(rHzb);
  addSearchButton(u"btnSearch"_s);

  views = new QStackedWidget;
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Nzjs, cashierLineView());
  views->addWidget(cxGrid1);
  summaryPanel = qui::named(new QWidget, u"summaryPanel"_s);
  auto* summary = new QVBoxLayout(summaryPanel);
  summary->setContentsMargins(0, 0, 0, 0);
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_Possytj, cashierTotalsView());
  // The stretch factors share the height: 1 part for the cashiers, 2 parts for the tickets below.
  summary->addWidget(cxGrid2, 1);
  lblSyy = qui::namedLabel(nullptr, u"lblSyy"_s);
  summary->addWidget(lblSyy);
  cxGrid3 = queries::viewGrid(u"cxGrid3"_s, &F_DataModule->D_Possytj1, cashierTicketView());
  summary->addWidget(cxGrid3, 2);
  views->addWidget(summaryPanel);
  body()->addWidget(views, 1);

  onSearch = [this] { runSearch(); };
  onPrint = [this] { printView(); };
  // Only one of the two radio buttons is connected. They exclude each other, so choosing rHzb also
  // toggles rMxb, and connecting both would search twice for one switch.
  connect(rMxb, &QRadioButton::toggled, this, [this] {
    showView();
    search();
  });
  connect(cxGrid2, &QAbstractItemView::clicked, this, &TF_Posxs_Sytj::showCashierTickets);
  connect(btn_Ckdj, &QPushButton::clicked, this, &TF_Posxs_Sytj::viewTicket);
  // The cashier grid is left out because its rows are totals and have no ticket number to open.
  for (qui::DataGrid* grid : {cxGrid1, cxGrid3})
    connect(grid, &QAbstractItemView::doubleClicked, this, &TF_Posxs_Sytj::viewTicket);
}

// The radio button is the sole record of the view; search, print and ticket lookup all ask here,
// so they cannot disagree about it.
bool TF_Posxs_Sytj::showsDetail() const { return rMxb->isChecked(); }

void TF_Posxs_Sytj::showView() {
  views->setCurrentWidget(showsDetail() ? static_cast<QWidget*>(cxGrid1) : summaryPanel);
  // The summary exports and prints its cashiers, not the tickets under them.
  setCurrentGrid(showsDetail() ? cxGrid1 : cxGrid2);
  // The detail's layout prints the lines' prices, amounts and profit whatever the grid shows.
  btn_Prin->setEnabled(!showsDetail() || (canSeeCost && canSeePrice));
}

// When takeShowing() returns false, filters and results stay as they are. The resets sit inside
// the LoadingGuard scope, and the search that uses them comes after it.
void TF_Posxs_Sytj::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    queries::setThisMonth(tdate1, tdate2);
    // Together these times cover the first and the last day in full, to the second.
    ttime1->setTime(QTime(0, 0, 0));
    ttime2->setTime(QTime(23, 59, 59));
    lblSyy->setText(kTicketsCaption);
    statistics::fillCashierBox(comSyy);
    // setChecked emits toggled only when the state changes. On a later showing with the detail
    // still checked there is no signal, so showView is called directly.
    rMxb->setChecked(true);
    showView();
    queries::applyView(*cxGrid1, cashierLineView());
    // Withheld unless the csJhzk setting reads as true, whatever the cost and price rights are.
    cxGrid1->setColumnWithheld(u"pos_dzl"_s, !strToBool(csJhzk));
    queries::applyView(*cxGrid2, cashierTotalsView());
    queries::applyView(*cxGrid3, cashierTicketView());
  }
  search();
}

void TF_Posxs_Sytj::formClose() {
  for (qdb::Query* q : {&F_DataModule->Q_Nzjs, &F_DataModule->Q_Possytj, &F_DataModule->Q_Possytj1}) q->close();
}

queries::PeriodBounds TF_Posxs_Sytj::bounds() const {
  return {tdate1->date().toString(u"yyyy-MM-dd"_s) + u' ' + ttime1->time().toString(kTimeFormat),
          tdate2->date().toString(u"yyyy-MM-dd"_s) + u' ' + ttime2->time().toString(kTimeFormat)};
}

// Only the view shown is queried; the other is searched when the user switches to it. The totals
// must be open before showCashierTickets reads their current row.
void TF_Posxs_Sytj::runSearch() {
  QVariantMap params;
  const QString cashier = statistics::chosenCashier(comSyy);
  if (showsDetail()) {
    const QString sql = statistics::cashierLinesStatement(bounds(), cashier, params);
    openQuery(F_DataModule->Q_Nzjs, sql, params);
    return;
  }
  const QString sql = statistics::cashierTotalsStatement(bounds(), cashier, params);
  openQuery(F_DataModule->Q_Possytj, sql, params);
  showCashierTickets();
}

void TF_Posxs_Sytj::showCashierTickets() {
  qdb::Query& tickets = F_DataModule->Q_Possytj1;
  // Without totals the ticket query is closed and the caption loses its name, so an earlier
  // cashier's tickets do not linger under an empty summary.
  if (!qui::gridHasRows(cxGrid2)) {
    tickets.close();
    lblSyy->setText(kTicketsCaption);
    return;
  }
  const QString cashier = F_DataModule->Q_Possytj.field(u"a_name"_s).asText();
  lblSyy->setText(kTicketsCaption + cashier);
  QVariantMap params;
  const QString sql = statistics::cashierTicketsStatement(bounds(), cashier, params);
  openQuery(tickets, sql, params);
}

// The detail and ticket grids both have gl_djh, so one lookup serves whichever view is shown.
void TF_Posxs_Sytj::viewTicket() { statistics::reprintTicket(showsDetail() ? *cxGrid1 : *cxGrid3, u"gl_djh"_s); }

// The button state set by showView doubles as the permission test, so a call through onPrint is
// refused as well. Each layout goes with its own query: lines for possytj2, totals for possytj1.
void TF_Posxs_Sytj::printView() {
  if (!btn_Prin->isEnabled()) return;
  if (showsDetail()) return coreui::previewTemplate(u"possytj2.fr3"_s, &F_DataModule->Q_Nzjs, {}, this);
  coreui::previewTemplate(u"possytj1.fr3"_s, &F_DataModule->Q_Possytj, {}, this);
}

QUARROW_COMMAND_FORM(TF_Posxs_Sytj, F_Posxs_Sytj)
