/*
 * Sums what each goods sold at the till in a period and opens the ticket lines behind a chosen row
 * in a second, modal form. The totals form passes the goods number through the global passDjh and
 * writes the period and goods name straight into the detail's widgets before running it. The
 * detail copies the number when it activates and then searches by itself, with its own period and
 * cashier choice. Each form fills its own data-module query, so the totals stay loaded while the
 * detail is open.
 */
#include "statistics/posxstj.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "statistics/posticketqueries.h"
#include "statistics/tillparts.h"

using namespace Qt::StringLiterals;

namespace {

using queries::ColumnFormat;
using queries::Figure;
using queries::numberColumn;
using queries::textColumn;
using statistics::yuanColumn;

// The field names must match tillGoodsTotalsStatement; showDetail also reads g_sn and gname from
// the same result. The amount is tagged as a sale price, the quantity is not.
queries::QueryView tillGoodsView() {
  queries::QueryView v;
  v.columns = {textColumn(u"g_sn"_s, u"商品编号"_s), textColumn(u"gname"_s, u"商品名称"_s),
               numberColumn(u"sl"_s, u"数量"_s, ColumnFormat::Quantity, true),
               yuanColumn(u"zje"_s, u"金额"_s, true, Figure::SalePrice)};
  v.countColumn = u"g_sn"_s;
  return v;
}

// The discount rate is tagged SalePrice like the unit price and the amount, so all three hang on
// the same right.
queries::QueryView tillGoodsLineView() {
  queries::QueryView v;
  v.columns = {textColumn(u"pos_xsrq"_s, u"开单日期"_s, true),
               textColumn(u"gl_djh"_s, u"单据号"_s, true),
               yuanColumn(u"pos_dj"_s, u"单价"_s, false, Figure::SalePrice),
               queries::maskedColumn(u"pos_dzl"_s, u"打折率"_s, u"0.00;0.00"_s, false, Figure::SalePrice),
               numberColumn(u"pos_sl"_s, u"数量"_s, ColumnFormat::Quantity, true),
               yuanColumn(u"pos_zje"_s, u"总金额"_s, true, Figure::SalePrice),
               textColumn(u"a_name"_s, u"收银员"_s)};
  v.hidden = {u"dw_name"_s, u"g_xlh"_s, u"g_sn"_s, u"id"_s};
  v.countColumn = u"pos_xsrq"_s;
  return v;
}

}  // namespace

TF_Posxs_Tj::TF_Posxs_Tj(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Posxs_Tj"_s);
  setWindowTitle(u"POS 商品销售统计"_s);
  btn_Ckmx = addCommand(u"btn_Ckmx"_s, u"查看明细"_s);
  const qui::PeriodPicker period = addPeriod(u"销售日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
  tdate1 = period.from;
  tdate2 = period.to;
  tname = addFilterField(u"商品信息："_s, u"tname"_s, 140);
  addSearchButton(u"btnSearch"_s);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Postj, tillGoodsView());
  body()->addWidget(cxGrid1, 1);
  setCurrentGrid(cxGrid1);

  onSearch = [this] { runSearch(); };
  // The print takes its period from the date fields as they stand when it is asked for. The button
  // is tested here too, so the price right holds however onPrint is reached.
  onPrint = [this] {
    if (btn_Prin->isEnabled())
      statistics::previewView(u"postj.fr3"_s, F_DataModule->Q_Postj, queries::periodBounds(tdate1, tdate2), this);
  };
  connect(btn_Ckmx, &QPushButton::clicked, this, &TF_Posxs_Tj::showDetail);
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Posxs_Tj::showDetail);
}

// Each new showing starts from this month with an empty goods text; when takeShowing() returns
// false nothing is reset.
void TF_Posxs_Tj::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    queries::setThisMonth(tdate1, tdate2);
    tname->clear();
    queries::applyView(*cxGrid1, tillGoodsView());
  }
  search();
  // Set after the search, so the price right has the last word on the button's state.
  btn_Prin->setEnabled(canSeePrice);
}

// The statement is built on a line of its own because the call also fills params, which must be
// complete before openQuery gets it.
void TF_Posxs_Tj::runSearch() {
  QVariantMap params;
  const QString sql = statistics::tillGoodsTotalsStatement(queries::periodBounds(tdate1, tdate2),
                                                           queries::filterText(tname), params);
  openQuery(F_DataModule->Q_Postj, sql, params);
}

// The order matters: passDjh, the dates and the name must be in place before runModal, because the
// detail searches as soon as it activates. If the current row's g_sn is 1001, passDjh holds 1001
// until the modal form returns and is then cleared, so the number does not leak into later uses of
// the global. An empty grid opens nothing.
void TF_Posxs_Tj::showDetail() {
  if (!qui::gridHasRows(cxGrid1)) return;
  const qdb::Query& totals = F_DataModule->Q_Postj;
  passDjh = totals.field(u"g_sn"_s).asText();
  TF_Posxs_Tjmx& detail = *F_Posxs_Tjmx();
  detail.tdate1->setDate(tdate1->date());
  detail.tdate2->setDate(tdate2->date());
  detail.lblGoods->setText(totals.field(u"gname"_s).asText());
  qui::runModal(detail);
  passDjh.clear();
}

// The goods is shown as a label, not a field, because the caller fixes it; only the period and the
// cashier can be changed here. No print handler is set, in line with the hidden button.
TF_Posxs_Tjmx::TF_Posxs_Tjmx(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Posxs_Tjmx"_s);
  setWindowTitle(u"商品销售明细"_s);
  btn_Ckdj = addCommand(u"btn_Ckdj"_s, u"查看单据"_s);
  btn_Prin->hide();  // the detail has no print
  const qui::PeriodPicker period = addPeriod(u"查询时间："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
  tdate1 = period.from;
  tdate2 = period.to;
  filterRow()->addWidget(new QLabel(u"商品名称："_s));
  lblGoods = qui::namedLabel(nullptr, u"lblGoods"_s);
  filterRow()->addWidget(lblGoods);
  comSyy = addChoice(u"收银员："_s, u"comSyy"_s);
  addSearchButton(u"btnSearch"_s);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Postjmx, tillGoodsLineView());
  cxGrid1->setCountCaption(u"单据数："_s);
  body()->addWidget(cxGrid1, 1);
  setCurrentGrid(cxGrid1);

  onSearch = [this] { runSearch(); };
  connect(btn_Ckdj, &QPushButton::clicked, this, &TF_Posxs_Tjmx::viewTicket);
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Posxs_Tjmx::viewTicket);
}

// The dates and the goods name are left alone, since showDetail has already set them; resetting
// the period here would undo the caller's choice.
void TF_Posxs_Tjmx::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    // Copied so that repeated searches in the detail rest on this member and not on the global,
    // which the caller clears afterwards.
    goodsSn_ = passDjh;
    statistics::fillCashierBox(comSyy);
    queries::applyView(*cxGrid1, tillGoodsLineView());
  }
  search();
}

// Only the detail's query is closed; Q_Postj still feeds the totals form underneath.
void TF_Posxs_Tjmx::formClose() { F_DataModule->Q_Postjmx.close(); }

// The goods stays fixed while period and cashier are read anew at each search. A period changed
// here does not flow back to the totals form.
void TF_Posxs_Tjmx::runSearch() {
  QVariantMap params;
  const QString sql = statistics::tillGoodsLinesStatement(queries::periodBounds(tdate1, tdate2), goodsSn_,
                                                          statistics::chosenCashier(comSyy), params);
  openQuery(F_DataModule->Q_Postjmx, sql, params);
}

void TF_Posxs_Tjmx::viewTicket() { statistics::reprintTicket(*cxGrid1, u"gl_djh"_s); }

QUARROW_COMMAND_FORM(TF_Posxs_Tj, F_Posxs_Tj)
QUARROW_COMMAND_FORM(TF_Posxs_Tjmx, F_Posxs_Tjmx)
