/*
 * Runs the purchase-order form on docs::DocumentForm: the entry grid, a tab of pending orders
 * (cxTab2) and a tab that searches orders by period, warehouse and key (cxTab3). The constructor
 * labels the grids and hands the tabs callbacks that lead back into the form. A search fills
 * cxGrid2 with orders or with order lines, then showAuditedLines opens the chosen order's lines in
 * cxGrid3. The queries and models are members of F_DataModule, and the form points its grids at
 * them.
 */
#include "purchasing/cgd.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/amounts.h"
#include "core/columns.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/formwidgets.h"
#include "documents/orderquery.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/activation.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "purchasing/cgdmodi.h"
#include "purchasing/orderrules.h"
#include "purchasing/purchaseform.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgd, F_Cgd)

namespace {

purchasing::OrderRules& orderRules() {
  // Built on the first call and kept until the program ends, so each form opened gets the same
  // rules object.
  static purchasing::OrderRules rules;
  return rules;
}

// Select-list text for the amounts of a line, shared by orderLineColumns() and the detail search
// so that both deliver the same columns to the line grids.
const QString kOrderLineAmounts = purchasing::receiptLineAmountColumns();

const purchasing::Captions kOrderListColumns{
    {u"gl_djh"_s, u"单据号"_s},    {u"j_jhrq"_s, u"开单日期"_s},  {u"ghs_name"_s, u"供货商"_s},
    {u"ck_name"_s, u"仓库名称"_s}, {u"j_yfje"_s, u"应付金额"_s},  {u"j_sfje"_s, u"实付金额"_s},
    {u"j_checker"_s, u"审核人"_s}, {u"j_chkrq"_s, u"审核日期"_s}, {u"a_name"_s, u"操作员"_s},
    {u"u_name"_s, u"经办人"_s},    {u"j_note"_s, u"备注"_s}};

QString orderLineColumns() { return docs::goodsLineColumns(purchasing::orderKind(), kOrderLineAmounts); }

// Every line grid of the order shows its lines under the entry's captions.
void setOrderLineColumns(qui::DataGrid& grid) {
  purchasing::setCaptions(grid, purchasing::orderKind().lineCaptions);
  purchasing::formatLineGrid(grid, u"jh"_s, u"dj"_s);
}

}  // namespace

TF_Cgd::TF_Cgd(QWidget* parent) : docs::DocumentForm(orderRules(), parent) {
  setObjectName(u"F_Cgd"_s);
  btnAddOld->setText(u"老商品添加(F2)"_s);
  setOrderLineColumns(*cxGrid);
  cxGrid->setColumnHidden(u"gl_djh"_s, true);
  cxTab2->btn_Date->setText(u"修改"_s);
  setOrderLineColumns(*cxTab2->cxGrid22);
  setOrderLineColumns(*cxTab3->cxGrid3);
  cxTab3->rHzb->hide();
  cxTab3->setLinesHeading(u"单据的详细信息："_s);
  // The query tab's warehouse and key, before its search button.
  comCk3 = new QComboBox(cxTab3);
  comCk3->setObjectName(u"comCk3"_s);
  tKey3 = new QLineEdit(cxTab3);
  tKey3->setObjectName(u"tKey3"_s);
  qui::refuseReservedPunctuation(tKey3);
  cxTab3->addFilterField(u"收货仓库："_s, comCk3);
  cxTab3->addFilterField(u"单据号/备注/供货商信息："_s, tKey3, 1);
  cxTab3->setNumberColumn(u"gl_djh"_s);

  bindPendingTab();
  cxTab3->search = [this] { searchAudited(); };
  cxTab3->setNumberColumn(u"gl_djh"_s);
  connect(cxTab3->cxGrid2, &qui::DataGrid::clicked, this, &TF_Cgd::showAuditedLines);
  cxTab3->viewDocument = [this](const QString& no) { preview(no); };
}

TF_Cgd::~TF_Cgd() = default;

// The pending orders of every operator: audit one after a question (an order has no
// stocktaking guard: it moves no stock).
void TF_Cgd::bindPendingTab() {
  docs::PendingTabSetup setup;
  // Starts with a comma because it is added to an existing select list. A null j_yhje counts as 0,
  // as it would otherwise turn the whole difference null: 100 due, 30 paid and no j_yhje give 70.
  setup.extraListColumns = u", a.j_yfje - a.j_sfje - ifnull(a.j_yhje, 0) as wfje"_s;
  setup.shownColumns = kOrderListColumns;
  // Works on the copy in setup; kOrderListColumns keeps both audit columns for the order list of
  // the query tab.
  setup.shownColumns.removeIf([](const auto& c) { return c.first == u"j_checker" || c.first == u"j_chkrq"; });
  setup.discountedPrice = u"dj"_s;
  setup.auditQuestion = u"您确认审核当前单据吗？"_s;
  docs::PendingHooks hooks;
  hooks.editHeader = [](const QString& no) { return editPendingOrderHeader(no); };
  hooks.view = [this](const QString& no) { preview(no); };
  hooks.listed = [this] { formatList(*cxTab2->cxGrid21); };
  cxTab2->bind(*this, std::move(setup), std::move(hooks));
}

// openLines fills this same query and lineModel returns its counterpart D_Jhsp: change the three
// together, or the entry would work on other lines than those it opened.
qdb::Query& TF_Cgd::lineQuery() { return F_DataModule->Q_Jhsp; }

qdb::QueryModel& TF_Cgd::lineModel() { return F_DataModule->D_Jhsp; }

void TF_Cgd::openLines(const QString& number) {
  docs::openDocumentLines(F_DataModule->Q_Jhsp, kind(), orderLineColumns(), number, true);
}

void TF_Cgd::prepareShowing() {
  queries::fillWarehouseBox(comCk3, u"所有仓库"_s);
  applyRights();
}

void TF_Cgd::applyRights() {
  // Covers the three line grids, then the two order lists, so a grid added to the form needs its
  // place here too.
  for (qui::DataGrid* g : {cxGrid, cxTab2->cxGrid22, cxTab3->cxGrid3}) setOrderLineColumns(*g);
  for (qui::DataGrid* g : {cxTab2->cxGrid21, cxTab3->cxGrid2}) formatList(*g);
}

void TF_Cgd::formatList(qui::DataGrid& list) {
  for (const char* c : {"j_yfje", "j_sfje"}) {
    setMoneyColumnFormat(list, QString::fromLatin1(c));
    setMoneySummaryFormat(list, QString::fromLatin1(c));
  }
}

void TF_Cgd::updateBottomJe() { showDueAmount(); }

docs::SaveRequest TF_Cgd::saveRequest() {
  const int mode = comJsfs->currentIndex();
  double paid = tsfje->value();
  paid = roundTotal(paid);
  docs::SaveRequest r;
  // In mode 0 with csXsjgts "0" the amount due is stored as the amount paid: with 100.40 in tyfje
  // and 100 paid, both columns get 100 and the pending list shows nothing open. In the other cases
  // 100.40 stays due, and 0.40 shows as open.
  r.columns = {{u"j_yfje"_s, mode == 0 && csXsjgts == u"0" ? paid : tyfje->value()},
               {u"j_sfje"_s, paid},
               {u"j_yhje"_s, 0},
               {u"j_hkje"_s, 0},
               {u"j_th"_s, 0},
               {u"j_qk"_s, 0},
               {u"j_kmmc"_s, comYhzh->currentText()}};
  return r;
}

bool TF_Cgd::checkDj(const QString& docNo) { return service().audit(docNo); }

void TF_Cgd::updateCheckShdjYfje() { cxTab2->updateCheckShdjYfje(); }

void TF_Cgd::setShspList() { cxTab2->showSelectedLines(); }

void TF_Cgd::searchAudited() {
  qui::DataGrid* list = cxTab3->cxGrid2;
  // The supplier's name, short code and number, the order's number and note.
  const docs::QueryFilter f = docs::orderQueryFilter(
      comCk3, tKey3->text(), {u"a.gl_djh"_s, u"a.j_note"_s, u"b.ghs_name"_s, u"b.ghs_jm"_s, u"b.ghs_sn"_s});
  const QString& filter = f.sql;
  QVariantMap p = f.params;
  p.insert(u"from"_s, cxTab3->fromDate());
  p.insert(u"to"_s, cxTab3->toDateEnd());
  if (cxTab3->rDjb->isChecked()) {
    if (list->queryModel() != &F_DataModule->D_Cgd) list->setQueryModel(&F_DataModule->D_Cgd);
    // The filter text follows the last date condition directly, so it has to be empty or bring its
    // own leading "and". Its values travel in p; text and parameters must come from the same
    // QueryFilter.
    openQuery(
        F_DataModule->Q_Cgd,
        u"select a.*, c.ck_name, d.u_name, b.ghs_name from jxc_cgd a left join jxc_ghsxx b on b.ghs_sn = a.ghs_sn "
        "left join jxc_ckxx c on c.ck_sn = a.ck_sn left join jxc_user d on d.u_sn = a.u_sn "
        "where a.j_status = 1 and a.j_jhrq >= :from and a.j_jhrq <= :to%1 order by a.id desc"_s.arg(filter),
        p);
    purchasing::setShownColumns(*list, kOrderListColumns);
  } else {
    // The detail lists every order line of the period, pending orders' too.
    if (list->queryModel() != &F_DataModule->D_Cgsp2) list->setQueryModel(&F_DataModule->D_Cgsp2);
    // Both texts go in through one arg() call, which fills %1 and %2 in a single pass; chained
    // calls would also replace a place marker that happened to stand in the first text.
    openQuery(
        F_DataModule->Q_Cgsp2,
        u"select a.j_jhrq, b.ghs_name, c.ck_name, s.id, s.gl_djh, s.g_sn, g.g_name, g.gg_name, g.color_name, "
        u"g.dw_name, %1, "
        "s.a_name from jxc_cgsp s join jxc_cgd a on a.gl_djh = s.gl_djh left join jxc_ghsxx b on b.ghs_sn = a.ghs_sn "
        "left join jxc_ckxx c on c.ck_sn = a.ck_sn left join jxc_goods g on g.g_sn = s.g_sn "
        "where a.j_jhrq >= :from and a.j_jhrq <= :to%2 order by a.id desc, s.id"_s.arg(kOrderLineAmounts, filter),
        p);
    setOrderLineColumns(*list);
  }
  // Refreshes the lower grid after either kind of search, so it does not keep the lines of an
  // earlier result.
  showAuditedLines();
}

void TF_Cgd::showAuditedLines() {
  qui::DataGrid* lines = cxTab3->cxGrid3;
  if (lines->queryModel() != &F_DataModule->D_Cgsp) lines->setQueryModel(&F_DataModule->D_Cgsp);
  qdb::Query* list = cxTab3->cxGrid2->query();
  // In the detail view the upper grid already lists lines, and without a query or records there is
  // no order to open; the lower grid is emptied in these cases.
  if (!cxTab3->rDjb->isChecked() || !list || list->recordCount() == 0) {
    F_DataModule->Q_Cgsp.close();
    return;
  }
  // With no current cell the first order is taken. Row 0 exists, as an empty list has returned
  // above.
  const int row = cxTab3->cxGrid2->currentIndex().isValid() ? cxTab3->cxGrid2->currentIndex().row() : 0;
  docs::openDocumentLines(F_DataModule->Q_Cgsp, kind(), orderLineColumns(), list->value(row, u"gl_djh"_s).toString());
}

void TF_Cgd::preview(const QString& docNo) { purchasing::previewSaved(*this, docNo); }
