/*
 * Shows till sales in two tabs that are searched and printed separately: tickets, narrowed by
 * cashier and handler, and ticket lines, narrowed by a key. Each tab has its own dates, grid and
 * query, and linesShown decides which set a search, a print or a ticket view works on. Showing the
 * form resets both tabs but searches only the tickets; the lines are searched when their tab is
 * entered. Both queries live in the data module, so formClose closes them.
 */
#include "statistics/posxslsz.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "statistics/posticketqueries.h"
#include "statistics/tillparts.h"

using namespace Qt::StringLiterals;

namespace {

using queries::ColumnFormat;
using queries::Figure;
using queries::maskedColumn;
using queries::numberColumn;
using queries::textColumn;
using statistics::yuanColumn;

// Serves as the handler box's entry for everybody and as the text searchTickets compares with.
// Both must use this one constant, otherwise that entry would be looked up as a single handler.
const QString kAllHandlers = u"所有经办人"_s;

// The amounts carry no Figure tag here, unlike the prices in the line view; enterTab likewise
// leaves ticket printing open without the right to see prices.
queries::QueryView journalTicketView() {
  queries::QueryView v;
  v.columns = {textColumn(u"pos_xsrq"_s, u"销售日期"_s, true),
               textColumn(u"gl_djh"_s, u"单据号"_s, true),
               yuanColumn(u"pos_sfje"_s, u"总金额"_s, true),
               yuanColumn(u"pos_xj"_s, u"现金"_s, true),
               yuanColumn(u"pos_czk"_s, u"储值卡"_s, true),
               yuanColumn(u"pos_yhk"_s, u"银行卡"_s, true),
               yuanColumn(u"pos_djq"_s, u"兑金券"_s, true),
               yuanColumn(u"pos_mlje"_s, u"抹零金额"_s, true),
               yuanColumn(u"pos_yhzkje"_s, u"优惠金额"_s, true),
               yuanColumn(u"pos_wxje"_s, u"微信"_s, true),
               yuanColumn(u"pos_zfbje"_s, u"支付宝"_s, true),
               yuanColumn(u"pos_zlje"_s, u"找零金额"_s, true),
               textColumn(u"a_name"_s, u"收银员"_s),
               textColumn(u"u_name"_s, u"经办人"_s),
               textColumn(u"pos_note"_s, u"备注"_s)};
  v.hidden = {u"id"_s,       u"hy_sn"_s,    u"pos_yfje"_s, u"u_sn"_s,   u"pos_zffs"_s,
              u"pos_yhje"_s, u"pos_bcjf"_s, u"pos_zjf"_s,  u"ck_name"_s};
  v.countColumn = u"pos_xsrq"_s;
  return v;
}

queries::QueryView journalLineView() {
  queries::QueryView v;
  v.columns = {textColumn(u"pos_xsrq"_s, u"销售时间"_s, true),
               textColumn(u"gl_djh"_s, u"单据号"_s, true),
               textColumn(u"g_sn"_s, u"商品编号"_s),
               textColumn(u"g_name"_s, u"商品名称"_s),
               yuanColumn(u"pos_dj"_s, u"单价"_s, false, Figure::SalePrice),
               maskedColumn(u"pos_dzl"_s, u"打折率"_s, u"0.00;0.00"_s, false, Figure::SalePrice),
               numberColumn(u"pos_sl"_s, u"数量"_s, ColumnFormat::Quantity, true),
               yuanColumn(u"pos_zje"_s, u"总金额"_s, true, Figure::SalePrice),
               textColumn(u"dw_name"_s, u"单位"_s),
               textColumn(u"gg_name"_s, u"规格型号"_s)};
  v.hidden = {u"id"_s,       u"a_name"_s,  u"color_name"_s, u"g_xlh"_s, u"pos_lsj"_s,
              u"pos_zhje"_s, u"pos_cbj"_s, u"pos_zcb"_s,    u"kh_sn"_s, u"kh_name"_s};
  v.countColumn = u"pos_xsrq"_s;
  return v;
}

}  // namespace

TF_Posxs_Lsz::TF_Posxs_Lsz(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Posxs_Lsz"_s);
  setWindowTitle(u"POS销售流水账"_s);
  btn_Ckdj = addCommand(u"btn_Ckdj"_s, u"查看单据"_s);

  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  // Makes a tab with its own filter row and directs the frame's add calls to that row. The fields
  // added next land in the tab made last, so each page call must come before the fields of its
  // tab.
  auto page = [this](const QString& name, const QString& caption) {
    auto* tab = qui::named(new QWidget(this), name);
    auto* layout = new QVBoxLayout(tab);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    setFilterRow(row);
    cxPage->addTab(tab, caption);
    return tab;
  };

  cxTab1 = page(u"cxTab1"_s, u"单据流水表"_s);
  const qui::PeriodPicker tickets = addPeriod(u"查询时间："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu1"_s);
  tdate1 = tickets.from;
  tdate2 = tickets.to;
  comSyy = addChoice(u"收银员："_s, u"comSyy"_s);
  comJbr = addChoice(u"经办人："_s, u"comJbr"_s);
  addSearchButton(u"btnSearch1"_s);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Poslsz, journalTicketView());
  cxTab1->layout()->addWidget(cxGrid1);

  cxTab2 = page(u"cxTab2"_s, u"商品明细表"_s);
  const qui::PeriodPicker lines = addPeriod(u"查询时间："_s, u"tdate3"_s, u"tdate4"_s, u"btnMenu2"_s);
  tdate3 = lines.from;
  tdate4 = lines.to;
  tkey = addFilterField(u"请输入单据号/会员编号或姓名查询："_s, u"tkey"_s, 160);
  addSearchButton(u"btnSearch2"_s);
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_Poslsz2, journalLineView());
  cxTab2->layout()->addWidget(cxGrid2);
  // Ends the redirection, so nothing added later lands in the second tab's row.
  setFilterRow(nullptr);
  body()->addWidget(cxPage, 1);

  onSearch = [this] { linesShown() ? searchLines() : searchTickets(); };
  onPrint = [this] { printTab(); };
  // Connected only now, as adding the first tab already changes the current one and would call
  // enterTab before the form is complete.
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Posxs_Lsz::enterTab);
  connect(btn_Ckdj, &QPushButton::clicked, this, &TF_Posxs_Lsz::viewTicket);
  for (qui::DataGrid* grid : {cxGrid1, cxGrid2})
    connect(grid, &QAbstractItemView::doubleClicked, this, &TF_Posxs_Lsz::viewTicket);
}

bool TF_Posxs_Lsz::linesShown() const { return cxPage->currentWidget() == cxTab2; }

void TF_Posxs_Lsz::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    queries::setThisMonth(tdate1, tdate2);
    queries::setThisMonth(tdate3, tdate4);
    tkey->clear();
    cxPage->setCurrentWidget(cxTab1);
    setCurrentGrid(cxGrid1);
    fillStaffCombo(comJbr, u"u_xs"_s, kAllHandlers);
    comJbr->setCurrentIndex(comJbr->count() > 0 ? 0 : -1);
    statistics::fillCashierBox(comSyy);
    queries::applyView(*cxGrid1, journalTicketView());
    queries::applyView(*cxGrid2, journalLineView());
  }
  search();
  // Sets the print button for the ticket tab. It does not search a second time, because enterTab
  // searches only when the lines are shown and cxTab1 was just selected.
  enterTab();
}

void TF_Posxs_Lsz::formClose() {
  F_DataModule->Q_Poslsz.close();
  F_DataModule->Q_Poslsz2.close();
}

// Entering the lines runs their search each time, whereas returning to the tickets shows the rows
// of their last search again.
void TF_Posxs_Lsz::enterTab() {
  const bool lines = linesShown();
  setCurrentGrid(lines ? cxGrid2 : cxGrid1);
  // The lines show sale prices: without the right to see them they are not printed.
  btn_Prin->setEnabled(!lines || canSeePrice);
  if (lines) search();
}

void TF_Posxs_Lsz::searchTickets() {
  statistics::TicketJournalTerms terms;
  terms.period = queries::periodBounds(tdate1, tdate2);
  // handlerSn is filled only for a particular handler; with the entry for everybody it keeps its
  // default.
  if (comJbr->currentText() != kAllHandlers) terms.handlerSn = getComboSn(comJbr, comJbr->currentIndex());
  terms.cashier = statistics::chosenCashier(comSyy);
  QVariantMap params;
  const QString sql = statistics::ticketJournalStatement(terms, params);
  openQuery(F_DataModule->Q_Poslsz, sql, params);
}

void TF_Posxs_Lsz::searchLines() {
  // Uses the second tab's own dates and key; the cashier and handler of the first tab play no
  // part.
  QVariantMap params;
  const QString sql = statistics::ticketLineJournalStatement(queries::periodBounds(tdate3, tdate4),
                                                             queries::filterText(tkey), params);
  openQuery(F_DataModule->Q_Poslsz2, sql, params);
}

// Reached from the button and from a double click in either grid. Both views have gl_djh, so one
// column name does for both.
void TF_Posxs_Lsz::viewTicket() { statistics::reprintTicket(linesShown() ? *cxGrid2 : *cxGrid1, u"gl_djh"_s); }

void TF_Posxs_Lsz::printTab() {
  // A print request that arrives through onPrint obeys the button's state too, which covers the
  // sale prices on the line tab.
  if (!btn_Prin->isEnabled()) return;
  if (linesShown())
    return statistics::previewView(u"posmxb.fr3"_s, F_DataModule->Q_Poslsz2, queries::periodBounds(tdate3, tdate4),
                                   this);
  statistics::previewView(u"poslsz.fr3"_s, F_DataModule->Q_Poslsz, queries::periodBounds(tdate1, tdate2), this);
}

QUARROW_COMMAND_FORM(TF_Posxs_Lsz, F_Posxs_Lsz)
