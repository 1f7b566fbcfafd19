/*
 * Enters purchase returns and handles the pending ones. A whole return copies a receipt chosen in
 * the query TF_Jthcx, whose number arrives in passReturnDjh; takeWholeReturn uses it up, either
 * after the query closes or when the form is activated. The receipt is then remembered in
 * sourceReceipt_, goes out with the save request and is cleared after the save, on a header reset
 * and on closing. Amounts are positive on the screen and negated in the stored header.
 */
#include "purchasing/cgth.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/amounts.h"
#include "core/columns.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/moneywords.h"
#include "core/posting/guards.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/pendingtab.h"
#include "documents/saveverdict.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/report/report.h"
#include "platform/ui/activation.h"
#include "platform/ui/caller.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "purchasing/modidate.h"
#include "purchasing/purchaseform.h"
#include "purchasing/wholereturn.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgth, F_Cgth)

namespace {

purchasing::ReturnRules& returnRules() {
  static purchasing::ReturnRules rules;
  return rules;
}

const QString kReturnLineAmounts =
    u"s.th_dj, s.th_dzl, s.th_sl, s.th_je, s.th_tax, s.th_taxdj, s.th_taxje, s.th_zje, s.th_bz"_s;

QString returnLineColumns() { return docs::goodsLineColumns(purchasing::returnKind(), kReturnLineAmounts); }

// The line columns of both line grids (the entry's captions), by the rights and parameters of
// the return.
void setReturnLineColumns(qui::DataGrid& grid) {
  purchasing::setCaptions(grid, purchasing::returnKind().lineCaptions);
  purchasing::formatLineGrid(grid, u"th"_s);
}

}  // namespace

TF_Cgth::TF_Cgth(QWidget* parent) : docs::DocumentForm(returnRules(), parent) {
  setObjectName(u"F_Cgth"_s);
  QWidget* tab = cxTab1;
  btnZdth = new QPushButton(u"整单退货"_s, tab);
  btnZdth->setObjectName(u"btnZdth"_s);
  addEntryButton(btnZdth);
  setReturnLineColumns(*cxGrid);
  cxGrid->setColumnHidden(u"gl_djh"_s, true);
  cxTab2->btn_Date->setText(u"更改"_s);

  connect(btnZdth, &QPushButton::clicked, this, &TF_Cgth::startWholeReturn);

  setReturnLineColumns(*cxTab2->cxGrid22);
  bindPendingTab();
}

// The pending returns of every operator: amounts stored negated, the whole-receipt mark
// released with the document, audit one through the return's confirmation dialog.
void TF_Cgth::bindPendingTab() {
  docs::PendingTabSetup setup;
  setup.shownColumns = {{u"gl_djh"_s, u"单据号"_s},    {u"th_thrq"_s, u"开单日期"_s}, {u"ghs_name"_s, u"供货商"_s},
                        {u"ck_name"_s, u"仓库名称"_s}, {u"th_yfje"_s, u"应付金额"_s}, {u"th_sfje"_s, u"实付金额"_s},
                        {u"th_kmmc"_s, u"付款方式"_s}, {u"u_name"_s, u"经办人"_s},    {u"a_name"_s, u"操作员"_s},
                        {u"th_note"_s, u"备注"_s}};
  setup.checkDialog = u"TF_Cgth_Check"_s;
  // Renames the first entry of the default menu in place, so that list must not be empty.
  setup.listMenu.first().caption = u"审核单据(&W)"_s;
  docs::PendingHooks hooks;
  // An audit from the tab goes through checkDj, so the stock check applies there as well.
  hooks.audit = [this](const QString& no, const QString&) { checkDj(no); };
  hooks.editHeader = [](const QString& no) { return editPendingPurchaseHeader(u"cgth"_s, no); };
  hooks.view = [this](const QString& no) { purchasing::previewSaved(*this, no); };
  hooks.release = &purchasing::releaseReturnedWhole;
  hooks.listed = [this] { formatList(); };
  cxTab2->bind(*this, std::move(setup), std::move(hooks));
}

TF_Cgth::~TF_Cgth() = default;

qdb::Query& TF_Cgth::lineQuery() { return F_DataModule->Q_Thsp; }

qdb::QueryModel& TF_Cgth::lineModel() { return F_DataModule->D_Thsp; }

void TF_Cgth::openLines(const QString& number) {
  docs::openDocumentLines(F_DataModule->Q_Thsp, kind(), returnLineColumns(), number, true);
}

void TF_Cgth::prepareShowing() { applyRights(); }

void TF_Cgth::formActivate() {
  docs::DocumentForm::formActivate();
  // If activation comes before startWholeReturn has finished, the number is taken and cleared
  // here, and the later test there finds it empty.
  if (!passReturnDjh.isEmpty()) takeWholeReturn();
}

void TF_Cgth::applyRights() {
  for (qui::DataGrid* g : {cxGrid, cxTab2->cxGrid22}) setReturnLineColumns(*g);
  formatList();
}

void TF_Cgth::formatList() {
  for (const char* c : {"th_yfje", "th_sfje"}) {
    setMoneyColumnFormat(*cxTab2->cxGrid21, QString::fromLatin1(c));
    setMoneySummaryFormat(*cxTab2->cxGrid21, QString::fromLatin1(c));
  }
}

void TF_Cgth::resetHeader() {
  sourceReceipt_.clear();
  tyfje->setValue(0);
  // updateBottomJe locks the supplier while there are lines, so a fresh header has to offer it
  // again.
  partyBox->setEnabled(true);
  btnSeleParty->show();
  curGhsSn = partySn();
}

// Locks warehouse and supplier from the first line on, since the lines are entered for that pair,
// and frees them when no line is left. The line buttons are only shown here, not hidden again.
void TF_Cgth::updateBottomJe() {
  const bool lines = hasLines();
  if (lines) showLineButtons(true);
  if (comCk) comCk->setEnabled(!lines);
  partyBox->setEnabled(!lines);
  btnSeleParty->setVisible(!lines);
}

docs::SaveRequest TF_Cgth::saveRequest() {
  const double received = roundTotal(tsfje->value());
  // The rounded amount goes back into the box, so the screen agrees with what is saved.
  tsfje->setValue(received);
  docs::SaveRequest r;
  // Due 80 and received 50 are stored as -80 and -50.
  r.columns = {{u"th_yfje"_s, -tyfje->value()},
               {u"th_sfje"_s, -received},
               {u"th_hkje"_s, 0},
               {u"th_jsfs"_s, 1},
               {u"th_kmmc"_s, comYhzh->currentText()},
               {u"th_qk"_s, 0}};
  r.values = {{purchasing::kSourceReceipt, sourceReceipt_}};
  return r;
}

void TF_Cgth::afterSave(const docs::SaveOutcome&) { sourceReceipt_.clear(); }

// Looks for a shortage in the return's warehouse before the audit. If the verdict does not pass,
// audit is not called and the return stays pending; otherwise the result is that of the audit.
bool TF_Cgth::checkDj(const QString& docNo) {
  // Should several headers bear the number, the one with the highest th_status gives the
  // warehouse.
  const QString warehouse = queryValue(u"select ck_sn from jxc_thd where gl_djh = :n order by th_status desc limit 1"_s,
                                       {{u"n"_s, docNo}});
  const QString shortage = purchasing::returnShortage(docNo, warehouse);
  if (!docs::passVerdicts({docs::SaveVerdict::shortage(shortage)})) return false;
  return service().audit(docNo);
}

void TF_Cgth::updateCheckShdjYfje() { cxTab2->updateCheckShdjYfje(); }

void TF_Cgth::setShspList() { cxTab2->showSelectedLines(); }

void TF_Cgth::startWholeReturn() {
  // The receipt's lines are copied under the entry's number, so lines already entered would be
  // mixed with them.
  if (hasLines()) return qui::info(u"请先保存本次的退货单据！"_s);
  if (partyBox->text().trimmed().isEmpty()) return qui::info(u"请选择供货商！"_s);
  if (comCk->count() == 0) return qui::info(u"请选择仓库！"_s);
  if (comUser->count() == 0) return qui::info(u"请选择经办人！"_s);
  QDialog* query = commandForm(u"TF_Jthcx"_s);
  if (!query) return;
  if (query->isVisible()) return qui::info(u"“进退货查询”已经打开，请先关闭“采购退货”窗口再选择退货单据！"_s);
  // openMode holds this value only while the query runs. The inner block ends the caller scope
  // before the receipt is taken.
  openMode = u"cgth"_s;
  {
    qui::CallerScope scope(*this);
    qui::runModal(*query);
  }
  openMode.clear();
  if (!passReturnDjh.isEmpty()) takeWholeReturn();
}

void TF_Cgth::takeWholeReturn() {
  const QString receipt = passReturnDjh;
  // Cleared before any check can return, so a refused receipt is not tried again at the next
  // activation.
  passReturnDjh.clear();
  if (hasLines()) return qui::info(u"请先保存本次的退货单据！"_s);
  // Must come before the copy, which is given entry().number(); if the number changed later, the
  // copied lines would stay under the old one.
  if (entry().leaveTakenNumber()) numberLabel->setText(entry().number());
  const purchasing::WholeReturnStart start = purchasing::copyReceiptIntoReturn(receipt, entry().number());
  // A refusal leaves the header fields and sourceReceipt_ as they were, since both are set only
  // further down.
  if (!start.refusal.isEmpty()) return qui::info(start.refusal);
  const purchasing::ReturnedReceipt& r = start.source;
  cxPageControl->setCurrentWidget(cxTab1);
  setParty(r.partySn, r.partyName);
  tnote->setText(r.note);
  tfpno->setText(r.invoiceNo);
  tfpje->setValue(r.invoiced);
  // By key: the goods leave the receipt's own warehouse, whatever other one bears its name.
  comCk->setCurrentIndex(qui::indexOfKey(comCk, r.warehouseSn));
  qui::setCurrentKey(comUser, r.handlerSn);
  if (comYhzh->count() > 0) comYhzh->setCurrentIndex(0);
  dateCg->setDate(qos::Clock::today());
  sourceReceipt_ = receipt;
  openGridViewData(entry().number());
  showDueAmount();
  updateBottomJe();
  // Set after showDueAmount and updateBottomJe, so the amount paid on the receipt is what stays in
  // the box.
  tsfje->setValue(r.paid);
}

void TF_Cgth::formClose() {
  // The receipt returned whole stays with the form until it closes; a cancelled close keeps it.
  sourceReceipt_.clear();
  docs::DocumentForm::formClose();
}
