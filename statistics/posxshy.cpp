/*
 * Builds a two-tab list form over three queries of the shared data module, with one row of filters
 * serving both tabs. A search reads those filters into a MemberTerms, lets the statement builder
 * fill in the parameters, and opens the query of the tab shown. On the ticket tab showLines
 * follows, because the lower grid depends on the current row of the upper one; a click on a row
 * repeats only that step. Showing the form sets its fields and views under a LoadingGuard and
 * searches after it.
 */
#include "statistics/posxshy.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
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
#include "queries/lowerpanel.h"
#include "queries/queryview.h"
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

const QString kMemberLinesCaption = u"单据的详细信息："_s;

queries::QueryView memberTicketView() {
  queries::QueryView v;
  v.columns = {textColumn(u"gl_djh"_s, u"单据号"_s, true), textColumn(u"pos_xsrq"_s, u"单据日期"_s, true),
               textColumn(u"dlx"_s, u"单据类型"_s),        textColumn(u"hy_bh"_s, u"会员编号"_s),
               textColumn(u"hy_name"_s, u"会员名称"_s),    textColumn(u"hy_mobile"_s, u"手机"_s),
               textColumn(u"hl_name"_s, u"会员级别"_s)};
  v.columns << statistics::ticketAmountColumns(u"应付金额"_s, u"实付金额"_s);
  v.columns << maskedColumn(u"pos_bcjf"_s, u"本次积分"_s, u"0;-0"_s, true) << textColumn(u"a_name"_s, u"操作员"_s);
  v.hidden = {u"hy_sn"_s, u"hy_zhje"_s, u"id"_s};
  v.countColumn = u"gl_djh"_s;
  return v;
}

// Unit price, discount rate and line total are tagged as sale prices while the quantity is not, so
// whatever depends on that tag leaves the quantity alone.
queries::QueryView memberLineView() {
  queries::QueryView v;
  v.columns = {textColumn(u"g_sn"_s, u"商品编号"_s),
               textColumn(u"g_name"_s, u"商品名称"_s),
               textColumn(u"gg_name"_s, u"规格型号"_s),
               textColumn(u"dw_name"_s, u"单位"_s),
               yuanColumn(u"pos_dj"_s, u"单价"_s, false, Figure::SalePrice),
               maskedColumn(u"pos_dzl"_s, u"打折率"_s, u"0.00;0.00"_s, false, Figure::SalePrice),
               numberColumn(u"pos_sl"_s, u"数量"_s, ColumnFormat::Quantity, true),
               yuanColumn(u"pos_zje"_s, u"总金额"_s, true, Figure::SalePrice)};
  v.hidden = {u"color_name"_s, u"id"_s};
  v.countColumn = u"g_sn"_s;
  return v;
}

queries::QueryView memberLedgerView() {
  queries::QueryView v;
  v.columns = {textColumn(u"gl_djh"_s, u"单据号"_s, true),
               textColumn(u"gl_kdrq"_s, u"开单日期"_s, true),
               textColumn(u"g_sn"_s, u"商品编号"_s),
               textColumn(u"g_name"_s, u"商品名称"_s),
               textColumn(u"gg_name"_s, u"规格型号"_s),
               textColumn(u"dw_name"_s, u"单位"_s),
               yuanColumn(u"gl_dj"_s, u"销售单价"_s, false, Figure::SalePrice),
               numberColumn(u"gl_sl"_s, u"销售数量"_s, ColumnFormat::Quantity, true),
               yuanColumn(u"gl_zje"_s, u"总金额"_s, true, Figure::SalePrice),
               yuanColumn(u"gl_lr"_s, u"毛利"_s, true, Figure::Profit),
               maskedColumn(u"lrl"_s, u"毛利率(%)"_s, u"0.00;-0.00"_s, false, Figure::Profit),
               textColumn(u"hy_bh"_s, u"会员编号"_s),
               textColumn(u"hy_name"_s, u"会员名称"_s),
               textColumn(u"hl_name"_s, u"会员类别"_s),
               textColumn(u"u_name"_s, u"经办人"_s),
               textColumn(u"ck_name"_s, u"仓库名称"_s)};
  v.hidden = {u"hy_mobile"_s, u"gl_flag"_s, u"id"_s};
  v.countColumn = u"gl_djh"_s;
  return v;
}

}  // namespace

TF_Posxs_Hy::TF_Posxs_Hy(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Posxs_Hy"_s);
  setWindowTitle(u"会员消费统计"_s);
  btn_Ckdj = addCommand(u"btn_Ckdj"_s, u"查看单据"_s);
  btn_Filter = addCommand(u"btn_Filter"_s, u"数据过滤"_s);
  // The menu is a child of the button because setMenu does not take ownership; without the parent
  // nothing would delete it.
  auto* kinds = new QMenu(btn_Filter);
  itemAll = kinds->addAction(u"所有单据(&X)"_s, this, [this] { chooseKind({}); });
  itemSales = kinds->addAction(u"商品销售单(&Y)"_s, this, [this] { chooseKind(u"XS"_s); });
  itemReturns = kinds->addAction(u"销售退货单(&Z)"_s, this, [this] { chooseKind(u"XT"_s); });
  btn_Filter->setMenu(kinds);
  btn_Prin->hide();  // the form has no print

  const qui::PeriodPicker period = addPeriod(u"查询日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
  tdate1 = period.from;
  tdate2 = period.to;
  thy = addFilterField(u"会员编号/名称/手机："_s, u"thy"_s, 140);
  thy->setPlaceholderText(u"回车键开始查询"_s);
  comHyjb = addChoice(u"会员级别："_s, u"comHyjb"_s);
  addSearchButton(u"btnSearch"_s);

  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  cxTab1 = qui::named(new QWidget(this), u"cxTab1"_s);
  auto* tickets = new QVBoxLayout(cxTab1);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Hyxftj, memberTicketView());
  cxGrid1->setCountCaption(u"单据数："_s);
  tickets->addWidget(cxGrid1, 1);
  lowerPanel = qui::named(new QWidget, u"lowerPanel"_s);
  auto* lower = new QVBoxLayout(lowerPanel);
  lower->setContentsMargins(0, 0, 0, 0);
  lblMx = qui::namedLabel(nullptr, u"lblMx"_s);
  lower->addWidget(lblMx);
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_Hyxftj1, memberLineView());
  cxGrid2->setCountCaption(u"商品数："_s);
  cxGrid2->setCountNumberColumn(u"g_name"_s);
  lower->addWidget(cxGrid2, 1);
  tickets->addWidget(lowerPanel);
  cxPage->addTab(cxTab1, u"销售单据表"_s);
  cxTab2 = qui::named(new QWidget(this), u"cxTab2"_s);
  auto* ledger = new QVBoxLayout(cxTab2);
  cxGrid3 = queries::viewGrid(u"cxGrid3"_s, &F_DataModule->D_Hyxftj2, memberLedgerView());
  ledger->addWidget(cxGrid3, 1);
  cxPage->addTab(cxTab2, u"销售商品汇总"_s);
  body()->addWidget(cxPage, 1);

  onSearch = [this] { runSearch(); };
  // Connected after both addTab calls: a tab widget announces its first tab as a change of current
  // tab, and enterTab would otherwise search while the form is still being built.
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Posxs_Hy::enterTab);
  connect(cxGrid1, &QAbstractItemView::clicked, this, &TF_Posxs_Hy::showLines);
  connect(btn_Ckdj, &QPushButton::clicked, this, &TF_Posxs_Hy::viewTicket);
}

bool TF_Posxs_Hy::ledgerShown() const { return cxPage->currentWidget() == cxTab2; }

void TF_Posxs_Hy::formActivate() {
  if (!takeShowing()) return;
  {
    // Everything set in this block belongs to one starting state, so the guard covers it all and
    // the search follows when its scope has ended.
    LoadingGuard loading(*this);
    cxPage->setCurrentWidget(cxTab1);
    setCurrentGrid(cxGrid1);
    fillComboKeyed(comHyjb, u"jxc_hyfl"_s, u"hl_name"_s, u"hl_sn"_s, u"id"_s, u"所有级别"_s);
    comHyjb->setCurrentIndex(0);
    thy->clear();
    queries::setThisMonth(tdate1, tdate2);
    queries::applyView(*cxGrid1, memberTicketView());
    queries::applyView(*cxGrid2, memberLineView());
    queries::applyView(*cxGrid3, memberLedgerView());
  }
  search();
  btn_Ckdj->setEnabled(canSeePrice);
}

void TF_Posxs_Hy::formClose() {
  // The queries are members of the data module, which is not part of the form, so closing the form
  // would not close them by itself.
  for (qdb::Query* q : {&F_DataModule->Q_Hyxftj, &F_DataModule->Q_Hyxftj1, &F_DataModule->Q_Hyxftj2}) q->close();
}

void TF_Posxs_Hy::resizeEvent(QResizeEvent* event) {
  queries::QueryFrame::resizeEvent(event);
  queries::fitLowerPanel(*lowerPanel, *cxGrid2, event->size().height(), 205, 30);
}

void TF_Posxs_Hy::enterTab() {
  // The filters are shared and may have changed while the other tab was in front; searching at
  // each change of tab keeps the rows in line with them.
  setCurrentGrid(ledgerShown() ? cxGrid3 : cxGrid1);
  search();
}

// The value stays in kind_ and goes into each later search on either tab, not just the one started
// here.
void TF_Posxs_Hy::chooseKind(const QString& kind) {
  kind_ = kind;
  search();
}

void TF_Posxs_Hy::runSearch() {
  statistics::MemberTerms terms;
  terms.period = queries::periodBounds(tdate1, tdate2);
  terms.key = queries::filterText(thy);
  const QString level = getComboSn(comHyjb, comHyjb->currentIndex());
  // A level key of "-1" leaves levelSn at its default, so only a level really chosen goes into the
  // terms.
  if (level != u"-1"_s) terms.levelSn = level;
  terms.kind = kind_;
  QVariantMap params;
  // The ledger has no lower grid, so this branch leaves the ticket tab's label and lines as they
  // are.
  if (ledgerShown()) {
    const QString sql = statistics::memberLedgerStatement(terms, params);
    openQuery(F_DataModule->Q_Hyxftj2, sql, params);
    return;
  }
  // Cleared before the query opens: when no ticket is found, showLines closes the lines and
  // returns without writing the label, and the last ticket's number would stay there.
  lblMx->clear();
  const QString sql = statistics::memberTicketsStatement(terms, params);
  openQuery(F_DataModule->Q_Hyxftj, sql, params);
  showLines();
}

void TF_Posxs_Hy::showLines() {
  qdb::Query& lines = F_DataModule->Q_Hyxftj1;
  // With no ticket there is no current row to read, so the lines are closed instead of being left
  // from the ticket shown before.
  if (!qui::gridHasRows(cxGrid1)) {
    lines.close();
    return;
  }
  const qdb::Query& tickets = F_DataModule->Q_Hyxftj;
  // Number and type come from the query's current row, so the query must be open and standing on
  // the ticket wanted.
  const QString number = tickets.field(u"gl_djh"_s).asText();
  lblMx->setText(kMemberLinesCaption + number + u"  "_s + tickets.field(u"dlx"_s).asText());
  QVariantMap params;
  const QString sql = statistics::memberTicketLinesStatement(number, params);
  openQuery(lines, sql, params);
}

void TF_Posxs_Hy::viewTicket() {
  // The button is enabled only with the right to see prices. The method is public, so a call that
  // does not come through the button is held to the same right.
  if (!btn_Ckdj->isEnabled()) return;
  statistics::reprintTicket(ledgerShown() ? *cxGrid3 : *cxGrid1, u"gl_djh"_s);
}

QUARROW_COMMAND_FORM(TF_Posxs_Hy, F_Posxs_Hy)
