/*
 * Runs a two-page register window over an InvoiceSide descriptor: one page for pending rows, one
 * for audited rows with their balances. A search turns the controls of the page in front into an
 * InvoiceFilter, has the detail or summary statement built from it and opens that on a data module
 * query, which feeds the grid. The row commands read the current row of the detail query, ask the
 * user, call a posting function or a modal dialog, and then reopen the list. Both summaries go
 * through Q_GhsFP2 and both pages use one hand-over, so a change of page or view has to search
 * again.
 */
#include "accounts/invoiceregister.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounts/invoicedialogs.h"
#include "accounts/invoicequeries.h"
#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/invoiceregister.h"
#include "core/posting/postingerror.h"
#include "core/rights.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/queryview.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace {

using queries::ColumnFormat;

// The amount columns share this shape; summed is switched off for a column whose rows must not be
// added up, such as a running balance.
queries::ViewColumn money(const QString& name, const QString& caption, bool summed = true) {
  return queries::numberColumn(name, caption, ColumnFormat::Money, summed);
}

QString numberCaption(const InvoiceSide& s) { return s.partner.word + u"编号"_s; }
QString nameCaption(const InvoiceSide& s) { return s.partner.word + u"名称"_s; }

queries::QueryView pendingDetailView(const InvoiceSide& s) {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"gl_djh"_s, u"单据号"_s, true),
               queries::textColumn(u"fp_rq"_s, u"开单日期"_s, true),
               queries::textColumn(u"fp_no"_s, u"发票号码"_s),
               money(u"fp_yfje"_s, u"应开票金额"_s),
               money(u"fp_kpje"_s, u"已开票金额"_s),
               queries::textColumn(u"fp_djtxt"_s, u"单据类型"_s),
               queries::textColumn(s.partner.name, nameCaption(s)),
               queries::textColumn(u"u_name"_s, u"经办人"_s),
               queries::textColumn(u"a_name"_s, u"操作员"_s),
               queries::textColumn(u"fp_note"_s, u"备注"_s)};
  // Hidden from the user but still needed: rowOf reads id and fp_ghskh from the query, and the
  // delete and audit calls work by that id.
  v.hidden = {u"id"_s,       u"fp_sfje"_s,  u"fp_qcje"_s,    u"fp_ljje"_s,  u"fp_flag"_s, u"fp_type"_s, u"fp_djlx"_s,
              u"fp_ghskh"_s, u"fp_check"_s, u"fp_checker"_s, u"fp_chkrq"_s, u"fp_kprq"_s, u"u_sn"_s};
  v.countColumn = u"gl_djh"_s;
  return v;
}

queries::QueryView pendingSummaryView(const InvoiceSide& s) {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"fp_ghskh"_s, numberCaption(s)),
               queries::textColumn(s.partner.name, nameCaption(s)), money(u"yfje"_s, u"未开票金额"_s)};
  // Set for the purchase register only; the sales register shows this summary without a row count.
  if (s.pendingSummaryCount) v.countColumn = u"fp_ghskh"_s;
  return v;
}

queries::QueryView statisticsDetailView(const InvoiceSide& s) {
  queries::QueryView v;
  // fp_ljje is the one amount not summed here. It is a running balance, so two rows of a partner
  // standing at 100 and then 150 would add up to 250, although only 150 is open.
  v.columns = {queries::textColumn(u"fp_ghskh"_s, numberCaption(s)),
               queries::textColumn(s.partner.name, nameCaption(s)),
               queries::textColumn(u"fp_rq"_s, u"开单日期"_s, true),
               queries::textColumn(u"gl_djh"_s, u"单据号"_s, true),
               queries::textColumn(u"fp_no"_s, u"发票号码"_s),
               money(u"fp_qcje"_s, u"期初应开"_s),
               money(u"fp_yfje"_s, u"本期应开"_s),
               money(u"fp_kpje"_s, u"本期已开"_s),
               money(u"fp_ljje"_s, u"期末应开金额"_s, false),
               queries::textColumn(u"fp_djtxt"_s, u"单据类型"_s),
               queries::textColumn(u"fp_kprq"_s, u"开票日期"_s, true),
               queries::textColumn(u"u_name"_s, u"经办人"_s),
               queries::textColumn(u"a_name"_s, u"操作员"_s),
               queries::textColumn(u"fp_note"_s, u"备注"_s)};
  v.hidden = {u"id"_s, u"u_sn"_s, u"fp_type"_s, u"fp_checker"_s, u"fp_chkrq"_s, u"dsort"_s};
  v.countColumn = u"fp_ghskh"_s;
  v.redWhenNonZero = {u"fp_ljje"_s};
  return v;
}

queries::QueryView statisticsSummaryView(const InvoiceSide& s) {
  queries::QueryView v;
  // Unlike in the detail, the closing balance wfje can be summed here, because each partner has a
  // single line.
  v.columns = {queries::textColumn(u"fp_ghskh"_s, numberCaption(s)),
               queries::textColumn(s.partner.name, nameCaption(s)),
               money(u"qcje"_s, u"期初应开"_s),
               money(u"yfje"_s, u"本期应开"_s),
               money(u"kpje"_s, u"本期已开"_s),
               money(u"wfje"_s, u"期末应开票金额"_s)};
  v.countColumn = u"fp_ghskh"_s;
  v.redWhenNonZero = {u"wfje"_s};
  return v;
}

// Created without a parent; the page takes it over once its layout is added. Qt makes radio
// buttons with the same parent exclusive, so the detail and summary buttons of one page switch
// each other off without touching the pair on the other page.
QRadioButton* radio(const QString& name, const QString& caption) {
  auto* r = new QRadioButton(caption);
  r->setObjectName(name);
  return r;
}

// The open test comes first, so a query that was never searched, or that formClose has closed,
// counts as having no rows.
bool hasRows(const qdb::Query& q) { return q.isOpen() && q.recordCount() > 0; }

}  // namespace

// Only a reference to the side is kept, so the descriptor has to outlive the form;
// purchaseInvoices() and salesInvoices() return statics for that reason.
TF_InvoiceRegister::TF_InvoiceRegister(const InvoiceSide& side, QWidget* parent)
    : queries::QueryFrame(parent), side_(side) {
  setWindowTitle(side.caption);
  btn_Add = addCommand(u"btn_Add"_s, u"增加"_s);
  btn_Modi = addCommand(u"btn_Modi"_s, u"修改"_s);
  btn_Dele = addCommand(u"btn_Dele"_s, u"删除"_s);
  btn_Check = addCommand(u"btn_Check"_s, u"审核全部"_s);
  btn_UnChk = addCommand(u"btn_UnChk"_s, u"排除单据"_s);
  btn_Cxjs = addCommand(u"btn_Cxjs"_s, u"重新计算"_s);
  btn_Xgjj = addCommand(u"btn_Xgjj"_s, u"发票登记"_s);
  btn_ChaKan = addCommand(u"btn_ChaKan"_s, u"查看单据"_s);

  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  cxTab1 = buildManagementPage();
  cxTab2 = buildStatisticsPage();
  cxPage->addTab(cxTab1, side.caption);
  cxPage->addTab(cxTab2, side.statsCaption);
  body()->addWidget(cxPage, 1);

  onSearch = [this] { managementShown() ? searchPending() : searchStatistics(); };
  onPrint = [this] { printPage(); };
  // Writes through the side's pointer into a variable outside the form, so filterOf, the add
  // command and the recompute command all see the new pick without being told.
  onPartyPicked = [this](queries::PartyPicker& picker) { *side_.handOver = picker.pickedSn(); };
  // Connected after the tabs are in: adding the first tab already changes the current index, which
  // would run enterPage and its search in the middle of construction.
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_InvoiceRegister::enterPage);
  connect(btn_Add, &QPushButton::clicked, this, &TF_InvoiceRegister::addClick);
  connect(btn_Modi, &QPushButton::clicked, this, &TF_InvoiceRegister::modifyClick);
  connect(btn_Dele, &QPushButton::clicked, this, &TF_InvoiceRegister::deleteClick);
  connect(btn_Check, &QPushButton::clicked, this, &TF_InvoiceRegister::auditAllClick);
  connect(btn_UnChk, &QPushButton::clicked, this, &TF_InvoiceRegister::excludeClick);
  connect(btn_Cxjs, &QPushButton::clicked, this, &TF_InvoiceRegister::recomputeClick);
  connect(btn_Xgjj, &QPushButton::clicked, this, &TF_InvoiceRegister::registerClick);
  connect(btn_ChaKan, &QPushButton::clicked, this, &TF_InvoiceRegister::viewClick);
}

// The filter controls are added between the two setFilterRow calls, so that they land in this
// page's row; the closing nullptr ends that before the other page sets its own row.
QWidget* TF_InvoiceRegister::buildManagementPage() {
  auto* page = qui::named(new QWidget(this), u"cxTab1"_s);  // its controls are found from the start
  auto* layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  setFilterRow(row);
  period2 = addPeriod(u"查询日期："_s, u"tdate21"_s, u"tdate22"_s, u"btnMenu2"_s);
  picker2 = addPartyField(side_.pendingPicker(), side_.partner.word + u"名称："_s, u"tkey21"_s, u"btnGhsSele2"_s);
  // addPartyField hands back the picker, so its line edit is fetched by the object name given just
  // above.
  tkey21 = control<QLineEdit>(u"tkey21"_s);
  tkey22 = addFilterField(u"单据号/备注："_s, u"tkey22"_s);
  tkey22->setPlaceholderText(u"回车键开始查询"_s);
  addSearchButton(u"btnSearch2"_s);
  // The statistics page calls addSearchButton too and btnSearch then refers to that page's button,
  // so this page's button is kept under its own name now.
  btnSearch2 = btnSearch;
  setFilterRow(nullptr);

  auto* views = new QHBoxLayout;
  rMxb2 = radio(u"rMxb2"_s, u"明细表"_s);
  rHzb2 = radio(u"rHzb2"_s, u"汇总表"_s);
  lblNote = qui::named(new QLabel(u"注：修改、删除功能只对单据号以“"_s + side_.prefix + u"”开头的单据起作用。"_s),
                       u"lblNote"_s);
  lblNote->setStyleSheet(u"color: blue;"_s);
  views->addWidget(rMxb2);
  views->addWidget(rHzb2);
  views->addStretch();
  views->addWidget(lblNote);
  layout->addLayout(views);

  cxGrid3View = queries::viewGrid(u"cxGrid3View"_s, &F_DataModule->D_Shdj, pendingDetailView(side_));
  cxGrid4View = queries::viewGrid(u"cxGrid4View"_s, &F_DataModule->D_GhsFP2, pendingSummaryView(side_));
  layout->addWidget(cxGrid3View, 1);
  layout->addWidget(cxGrid4View, 1);

  auto* menu = new QMenu(cxGrid3View);
  itemAudit = menu->addAction(side_.auditItem, this, &TF_InvoiceRegister::auditItemClick);
  itemAdd = menu->addAction(u"增加(&X)"_s, this, &TF_InvoiceRegister::addClick);
  itemModify = menu->addAction(u"修改(&Y)"_s, this, &TF_InvoiceRegister::modifyClick);
  itemDelete = menu->addAction(u"删除(&Z)"_s, this, &TF_InvoiceRegister::deleteClick);
  // Worked out each time the menu opens, since it depends on the current row: with prefix "CP", a
  // "CP…" row can be modified and deleted, an excluded "CJ…" receipt cannot. The audit item
  // follows btn_Check, which formActivate sets from the user's right.
  connect(menu, &QMenu::aboutToShow, this, [this] {
    const bool freeEntry = pendingDetailHasRow() && isFreeEntry(pendingRow().docNo);
    itemAudit->setEnabled(btn_Check->isEnabled());
    itemModify->setEnabled(freeEntry);
    itemDelete->setEnabled(freeEntry);
  });
  qui::popupOnRightClick(cxGrid3View, menu);
  connect(cxGrid3View, &QAbstractItemView::doubleClicked, this, &TF_InvoiceRegister::modifyClick);
  // Watching one button is enough: choosing rHzb2 unchecks rMxb2, so toggled fires in both
  // directions. The search is needed because detail and summary come from different queries.
  connect(rMxb2, &QRadioButton::toggled, this, [this] {
    showViews();
    search();
  });
  return page;
}

QWidget* TF_InvoiceRegister::buildStatisticsPage() {
  auto* page = qui::named(new QWidget(this), u"cxTab2"_s);
  auto* layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  setFilterRow(row);
  period1 = addPeriod(u"查询日期："_s, u"tdate11"_s, u"tdate12"_s, u"btnMenu1"_s);
  picker1 = addPartyField(side_.partner.list, side_.partner.word + u"名称："_s, side_.partner.nameBox, u"btnGhsSele"_s);
  // The name box is called differently on each side, so both the creation and this lookup take the
  // name from the descriptor.
  tName = control<QLineEdit>(side_.partner.nameBox);
  tkey2 = addFilterField(u"单据号/备注："_s, u"tkey2"_s);
  tkey2->setPlaceholderText(u"回车键开始查询"_s);
  addSearchButton(u"btnSearch1"_s);
  btnSearch1 = btnSearch;
  setFilterRow(nullptr);

  auto* views = new QHBoxLayout;
  rMxb = radio(u"rMxb"_s, u"明细表"_s);
  rHzb = radio(u"rHzb"_s, u"汇总表"_s);
  views->addWidget(rMxb);
  views->addWidget(rHzb);
  views->addStretch();
  layout->addLayout(views);

  cxGrid1View = queries::viewGrid(u"cxGrid1View"_s, &F_DataModule->D_GhsFP, statisticsDetailView(side_));
  // Bound to the same data source as the pending summary grid, so whichever summary was searched
  // last fills both; enterPage searches again for this reason.
  cxGrid2View = queries::viewGrid(u"cxGrid2View"_s, &F_DataModule->D_GhsFP2, statisticsSummaryView(side_));
  layout->addWidget(cxGrid1View, 1);
  layout->addWidget(cxGrid2View, 1);

  auto* menu = new QMenu(cxGrid1View);
  itemExclude = menu->addAction(side_.excludeItem, this, &TF_InvoiceRegister::excludeClick);
  qui::popupOnRightClick(cxGrid1View, menu);
  // Only the sales side views a document by double click; on the purchase side the button is the
  // way to it.
  if (side_.viewOnDoubleClick)
    connect(cxGrid1View, &QAbstractItemView::doubleClicked, this, &TF_InvoiceRegister::viewClick);
  connect(rMxb, &QRadioButton::toggled, this, [this] {
    showViews();
    search();
  });
  return page;
}

// Relies on the constructor adding cxTab1 first.
bool TF_InvoiceRegister::managementShown() const { return cxPage->currentIndex() == 0; }

// Puts the form back to its starting state for a new showing: no partner, this month, empty boxes,
// detail views, management page. When takeShowing() says no, the filters, page and rows stay as
// the user left them.
void TF_InvoiceRegister::formActivate() {
  if (!takeShowing()) return;
  {
    // The resets below fire currentChanged and toggled, whose handlers search, and enterPage
    // searches as well. The guard covers all of them, and its block must end before the one real
    // search at the bottom.
    LoadingGuard loading(*this);
    // The hand-over lives outside the form and may still hold an earlier pick. Cleared here, it
    // makes addClick ask for a partner first.
    side_.handOver->clear();
    picker1->clear();
    picker2->clear();
    cxPage->setCurrentIndex(0);
    queries::setThisMonth(period1.from, period1.to);
    queries::setThisMonth(period2.from, period2.to);
    for (QLineEdit* box : {tName, tkey2, tkey21, tkey22}) box->clear();
    rMxb->setChecked(true);
    rMxb2->setChecked(true);
    btn_Check->setEnabled(checkRight(u"wlzk"_s, side_.auditRight));
    queries::applyView(*cxGrid3View, pendingDetailView(side_));
    queries::applyView(*cxGrid4View, pendingSummaryView(side_));
    queries::applyView(*cxGrid1View, statisticsDetailView(side_));
    queries::applyView(*cxGrid2View, statisticsSummaryView(side_));
    // Called directly because setCurrentIndex(0) emits nothing when the first page is already
    // current; the buttons and grids would then keep their old visibility.
    enterPage();
  }
  searchPending();
}

// With the queries closed, hasRows is false, so no row command can act on rows from the last
// showing.
void TF_InvoiceRegister::formClose() {
  for (qdb::Query* q : {&F_DataModule->Q_Shdj, &F_DataModule->Q_GhsFP, &F_DataModule->Q_GhsFP2}) q->close();
}

// Shows the buttons that belong to the page in front and then searches, because the other page may
// have put its own summary into the shared Q_GhsFP2.
void TF_InvoiceRegister::enterPage() {
  const bool management = managementShown();
  for (QPushButton* b : {btn_Add, btn_Modi, btn_Dele, btn_Check}) b->setVisible(management);
  for (QPushButton* b : {btn_UnChk, btn_Cxjs, btn_Xgjj, btn_ChaKan}) b->setVisible(!management);
  showViews();
  search();
}

// Sets the visibility of all four grids whichever page is in front, so the hidden page is already
// right when the user turns to it; only the current grid depends on the page.
void TF_InvoiceRegister::showViews() {
  cxGrid3View->setVisible(rMxb2->isChecked());
  cxGrid4View->setVisible(!rMxb2->isChecked());
  cxGrid1View->setVisible(rMxb->isChecked());
  cxGrid2View->setVisible(!rMxb->isChecked());
  if (managementShown())
    setCurrentGrid(rMxb2->isChecked() ? cxGrid3View : cxGrid4View);
  else
    setCurrentGrid(rMxb->isChecked() ? cxGrid1View : cxGrid2View);
}

namespace {

// The name box only decides whether to narrow by partner; its text is not compared with anything.
// A box holding just blanks trims to empty, so byPartner is false and partnerSn, though still
// filled in, is to be ignored.
InvoiceFilter filterOf(const qui::PeriodPicker& period, const QLineEdit* nameBox, const QLineEdit* keyBox,
                       const QString& partnerSn) {
  const queries::PeriodBounds b = queries::periodBounds(period.from, period.to);
  InvoiceFilter f;
  f.from = b.from;
  f.to = b.to;
  f.byPartner = !nameBox->text().trimmed().isEmpty();
  f.partnerSn = partnerSn;
  f.key = queries::filterText(keyBox);
  return f;
}

}  // namespace

// The summary opens on Q_GhsFP2 and leaves Q_Shdj with the rows of its last detail search, which
// auditAllClick goes on to use. Radio button, statement and query have to be chosen alike, or a
// grid would receive columns it does not know.
void TF_InvoiceRegister::searchPending() {
  const InvoiceFilter f = filterOf(period2, tkey21, tkey22, *side_.handOver);
  const Statement s = rMxb2->isChecked() ? pendingInvoiceDetail(side_, f) : pendingInvoiceSummary(side_, f);
  openQuery(rMxb2->isChecked() ? F_DataModule->Q_Shdj : F_DataModule->Q_GhsFP2, s.sql, s.params);
}

void TF_InvoiceRegister::searchStatistics() {
  const InvoiceFilter f = filterOf(period1, tName, tkey2, *side_.handOver);
  const Statement s = rMxb->isChecked() ? invoiceStatisticsDetail(side_, f) : invoiceStatisticsSummary(side_, f);
  openQuery(rMxb->isChecked() ? F_DataModule->Q_GhsFP : F_DataModule->Q_GhsFP2, s.sql, s.params);
}

bool TF_InvoiceRegister::pendingDetailHasRow() const { return hasRows(F_DataModule->Q_Shdj); }
bool TF_InvoiceRegister::statisticsDetailHasRow() const { return hasRows(F_DataModule->Q_GhsFP); }
// Tells free entries from document rows by the number alone: on the purchase side "CP…" passes and
// "CJ…" does not.
bool TF_InvoiceRegister::isFreeEntry(const QString& docNo) const { return docNo.startsWith(side_.prefix); }

namespace {

// Copies the current row into a plain value, so dialogs and posting calls don't depend on the
// query while it is reopened. It serves both detail statements, which therefore must both return
// these field names; only the partner's name field differs by side.
InvoiceRowView rowOf(const qdb::Query& q, const QString& partnerName) {
  InvoiceRowView r;
  r.id = q.field(u"id"_s).asInteger();
  r.docNo = q.field(u"gl_djh"_s).asText();
  r.partnerSn = q.field(u"fp_ghskh"_s).asText();
  r.partnerName = q.field(partnerName).asText();
  r.date = q.field(u"fp_rq"_s).asText();
  r.handlerName = q.field(u"u_name"_s).asText();
  r.note = q.field(u"fp_note"_s).asText();
  r.invoiceNo = q.field(u"fp_no"_s).asText();
  r.due = q.field(u"fp_yfje"_s).asNumber();
  r.invoiced = q.field(u"fp_kpje"_s).asNumber();
  return r;
}

}  // namespace

InvoiceRowView TF_InvoiceRegister::pendingRow() const { return rowOf(F_DataModule->Q_Shdj, side_.partner.name); }
InvoiceRowView TF_InvoiceRegister::statisticsRow() const { return rowOf(F_DataModule->Q_GhsFP, side_.partner.name); }

// Opens the detail again without giving it a new statement, so edits in the filter boxes since the
// last search are left aside. While the summary shows, that grid is refreshed by a search of its
// own. A docNo puts the cursor on the row just saved.
void TF_InvoiceRegister::reopenPending(const QString& docNo) {
  qdb::Query& q = F_DataModule->Q_Shdj;
  if (q.isOpen()) q.open();
  if (!rMxb2->isChecked()) searchPending();
  if (!docNo.isEmpty()) q.locate(u"gl_djh"_s, docNo);
}

// Unlike reopenPending, this runs a full search with the filters as they now stand. The row is
// looked up only in detail view, since a summary search does not touch Q_GhsFP.
void TF_InvoiceRegister::reopenStatistics(const QString& docNo) {
  qdb::Query& q = F_DataModule->Q_GhsFP;
  searchStatistics();
  if (!docNo.isEmpty() && rMxb->isChecked()) q.locate(u"gl_djh"_s, docNo);
}

void TF_InvoiceRegister::addClick() {
  // The new entry needs a partner, and it comes from the hand-over, not from the text in the name
  // box.
  if (side_.handOver->isEmpty()) {
    qui::info(u"请选择"_s + side_.partner.word + u"！"_s);
    return;
  }
  TF_InvoiceEntry& dialog = invoiceEntryDialog(side_);
  dialog.prepareAdd(*side_.handOver);
  openMode = u"add"_s;
  qui::runModal(dialog);
  openMode.clear();
  // An empty number means the dialog saved nothing, so the list and its cursor are left alone.
  if (!dialog.savedNumber().isEmpty()) reopenPending(dialog.savedNumber());
}

void TF_InvoiceRegister::modifyClick() {
  if (!rMxb2->isChecked()) {
    qui::info(u"修改操作只能在“明细表”进行。"_s);
    return;
  }
  // The double click and the button get here without the menu's enabling, so the test is repeated;
  // a document row is passed over without a message.
  if (!pendingDetailHasRow() || !isFreeEntry(pendingRow().docNo)) return;
  TF_InvoiceEntry& dialog = invoiceEntryDialog(side_);
  dialog.prepareModify(pendingRow());
  openMode = u"modi"_s;
  qui::runModal(dialog);
  openMode.clear();
  if (!dialog.savedNumber().isEmpty()) reopenPending(dialog.savedNumber());
}

void TF_InvoiceRegister::deleteClick() {
  if (!rMxb2->isChecked()) {
    qui::info(u"删除操作只能在“明细表”进行。"_s);
    return;
  }
  if (!pendingDetailHasRow() || !isFreeEntry(pendingRow().docNo)) return;
  if (!qui::question(u"您确定要删除该发票信息吗！"_s)) return;
  try {
    deleteFreeInvoice(pendingRow().id, side_.prefix);
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
  }
  // Reached after a refusal as well, so the list shows what the table holds now.
  reopenPending();
}

void TF_InvoiceRegister::auditAllClick() {
  if (!btn_Check->isEnabled() || !pendingDetailHasRow()) return;
  if (!qui::question(u"您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）"_s))
    return;
  // The rows of the last detail search, also while the summary shows; each its own audit.
  const qdb::Query& q = F_DataModule->Q_Shdj;
  // The ids are gathered before the first audit, so the posting loop no longer depends on the
  // query. Reading by row index also leaves the cursor where the user put it.
  QList<qint64> ids;
  for (int row = 0; row < q.recordCount(); ++row) ids << q.value(row, u"id"_s).toLongLong();
  for (const qint64 id : ids) {
    // The refusal is caught inside the loop, so one row cannot stop the rest: with ids 7, 8 and 9
    // and a refusal on 8, one message appears and 9 is still audited.
    try {
      auditInvoiceRow(id);
    } catch (const PostingRefused& refused) {
      qui::info(refused.message());
    }
  }
  reopenPending();
}

void TF_InvoiceRegister::auditItemClick() {
  if (!rMxb2->isChecked()) {
    qui::info(u"审核操作只能在“明细表”进行。"_s);
    return;
  }
  // The menu item is already disabled without the audit right; testing the button again covers a
  // direct call of this public method.
  if (!btn_Check->isEnabled() || !pendingDetailHasRow()) return;
  if (!qui::question(u"您确定要审核当前选中的单据吗！"_s)) return;
  try {
    auditInvoiceRow(pendingRow().id);
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
  }
  reopenPending();
}

void TF_InvoiceRegister::excludeClick() {
  if (!rMxb->isChecked()) {
    qui::info(u"排除发票只能在明细表进行！"_s);
    return;
  }
  if (!statisticsDetailHasRow()) return;
  // The statistics detail also lists lines that stand for a balance carried forward, so a row is
  // only taken further when it names a document.
  if (statisticsRow().docNo.isEmpty()) {
    qui::info(u"单据号为空不能排除！"_s);
    return;
  }
  if (!qui::question(u"该单据不开发票或发票不正确，从列表中排除，\r\n\r\n转到发票管理中等待处理，继续吗？"_s)) return;
  try {
    excludeInvoiceRow(statisticsRow().id);
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
  }
  // No number is passed to locate: an excluded row moves to the pending list and is not expected
  // here any more.
  reopenStatistics();
}

void TF_InvoiceRegister::registerClick() {
  if (!rMxb->isChecked()) {
    qui::info(u"发票登记只能在“明细表”进行！"_s);
    return;
  }
  if (!statisticsDetailHasRow()) return;
  // One copy of the row serves the checks and the dialog, so all of them speak of the same
  // document.
  const InvoiceRowView row = statisticsRow();
  // Narrower than what can be viewed: the purchase side views "CJ" and "CT" but registers on "CJ"
  // only. An empty number fails this test too.
  if (!row.docNo.startsWith(side_.registrable)) {
    qui::info(u"只能登记"_s + side_.registrableWord + u"的发票信息！"_s);
    return;
  }
  // A second invoice on one document is allowed but has to be confirmed: 300 already invoiced
  // asks, 0 goes straight to the dialog.
  if (!isZeroMoney(row.invoiced) && !qui::question(u"该单据发票已开，需要继续开票吗？"_s)) return;
  TF_InvoiceRegistration& dialog = invoiceRegistrationDialog(side_);
  dialog.prepare(row);
  qui::runModal(dialog);
  if (!dialog.savedNumber().isEmpty()) reopenStatistics(dialog.savedNumber());
}

void TF_InvoiceRegister::recomputeClick() {
  TF_InvoiceRecompute& dialog = invoiceRecomputeDialog(side_);
  dialog.prepare(tName->text().trimmed(), *side_.handOver, queries::periodBounds(period1.from, period1.to).from);
  // openMode serves as the dialog's answer here. It is emptied first, so any text found in it
  // afterwards was set during the run and calls for a new search; it is emptied again so that
  // nothing is left for later commands.
  openMode.clear();
  qui::runModal(dialog);
  if (!openMode.isEmpty()) searchStatistics();
  openMode.clear();
}

void TF_InvoiceRegister::viewClick() {
  if (!rMxb->isChecked() || !statisticsDetailHasRow()) return;
  const QString docNo = statisticsRow().docNo;
  // The first two characters name the kind of document, so "CJ0001" gives "CJ". Both the side's
  // list and the print registry must know the kind; free entries and rows without a number end
  // here silently.
  const QString prefix = docNo.left(2);
  const queries::DocumentPrint* print = queries::documentPrintOf(prefix);
  if (!side_.viewable.contains(prefix) || !print) return;
  // The registry's entry is const and found by prefix, so the layout chooser is removed from a
  // copy. This applies to the purchase side, which prints without asking for a layout.
  queries::DocumentPrint shown = *print;
  if (!side_.offersLayoutChoice) shown.choice = nullptr;
  queries::previewDocumentPrint(shown, docNo, this);
}

// The statistics page prints through a report template that reads the query itself, so template
// and query must follow the same radio button. The management page has no template and prints from
// its grid, shaped by the settings below.
void TF_InvoiceRegister::printPage() {
  if (!managementShown()) {
    const queries::PeriodBounds b = queries::periodBounds(period1.from, period1.to);
    const bool detail = rMxb->isChecked();
    coreui::previewTemplate(detail ? side_.detailLayout : side_.summaryLayout,
                            detail ? &F_DataModule->Q_GhsFP : &F_DataModule->Q_GhsFP2,
                            queries::periodVariables(b.from, b.to), this);
    return;
  }
  const queries::PeriodBounds b = queries::periodBounds(period2.from, period2.to);
  coreui::ListPrintShape shape;
  shape.periodCaption = u"统计日期："_s;
  shape.printTimeCaption = u"打印日期："_s;
  if (rMxb2->isChecked()) {
    // The print has captions of its own: fp_yfje reads 应开票金额 on screen and 应开发票 on paper. The
    // columns list names seven of the grid's ten columns, in the order wanted on paper.
    shape.captions = {{u"fp_rq"_s, u"发生日期"_s}, {u"fp_yfje"_s, u"应开发票"_s}, {u"fp_kpje"_s, u"已开发票"_s}};
    shape.columns = {side_.partner.name, u"gl_djh"_s,  u"fp_rq"_s,  u"fp_djtxt"_s,
                     u"fp_yfje"_s,       u"fp_kpje"_s, u"fp_note"_s};
    shape.totalLines = {{u"fp_yfje"_s, u"本期应开合计："_s, {}}, {u"fp_kpje"_s, u"本期已开合计："_s, {}}};
    coreui::previewGridList(*cxGrid3View, side_.pendingTitle, queries::periodVariables(b.from, b.to), shape);
  } else {
    shape.totalLines = {{u"yfje"_s, u"金额合计："_s, {}}};
    coreui::previewGridList(*cxGrid4View, u"未开发票汇总表"_s, queries::periodVariables(b.from, b.to), shape);
  }
}

QUARROW_COMMAND_FORM(TF_Fpcg, F_Fpcg)
QUARROW_COMMAND_FORM(TF_Fpxs, F_Fpxs)
