/*
 * Runs the sales return form: entering a return line by line or taking over a whole sale, and
 * handling the pending returns on the second tab. Amounts are positive on screen and stored
 * negated. A whole sale arrives through startWholeReturn, waits in saleToTake_ until the form can
 * take it, and is copied into the entry by takeWholeReturn. From then on sourceSale_ ties the
 * entry to that sale, until it is saved, the header is reset or the form closes.
 */
#include "sales/xsth.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/pendingtab.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/caller.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "sales/customerkind.h"
#include "sales/modidatexs.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Xsth, F_Xsth)

namespace {

// The base constructor receives these rules by reference, so they have to exist before the form
// and outlive it; a static inside the function gives both.
sales::SaleReturnRules& saleReturnRules() {
  static sales::SaleReturnRules rules;
  return rules;
}

// The line columns of both grids, in the order they show.
const QString kReturnLineColumns =
    u"s.th_cbj, s.th_lsj, s.th_dj, s.th_dzl, s.th_sl, s.th_zcb, s.th_je, s.th_tax, s.th_taxdj, s.th_taxje, "
    "s.th_zje, s.th_bz"_s;

// Both line grids show the lines under the entry's captions.
void formatReturnLines(qui::DataGrid& grid) {
  for (const auto& [column, caption] : sales::saleReturnKind().lineCaptions) grid.setCaption(column, caption);
  for (const char* hidden : {"id", "id2", "g_jm", "g_sccs", "g_kc", "g_bz"})
    grid.setColumnHidden(QString::fromLatin1(hidden), true);
  for (const char* m : {"th_cbj", "th_lsj", "th_dj", "th_zcb", "th_je", "th_taxdj", "th_taxje", "th_zje"})
    setMoneyColumnFormat(grid, QString::fromLatin1(m));
  // Totals are shown for the amounts of whole lines; unit prices and unit cost are formatted
  // without a sum.
  for (const char* m : {"th_zcb", "th_je", "th_taxje", "th_zje"}) setMoneySummaryFormat(grid, QString::fromLatin1(m));
  setQtyColumnFormat(grid, u"th_sl"_s);
  setQtySummaryFormat(grid, u"th_sl"_s);
}

}  // namespace

TF_Xsth::TF_Xsth(QWidget* parent) : docs::DocumentForm(saleReturnRules(), parent) {
  setObjectName(u"F_Xsth"_s);
  btnAddOld->setText(u"添加商品(F2)"_s);
  btnZdth = qui::namedButton(cxTab1, u"btnZdth"_s, u"整单退货(F7)"_s);
  addEntryButton(btnZdth);
  // The remark is typed: the return offers no remark list.
  if (btnDjbz) btnDjbz->hide();
  formatReturnLines(*cxGrid);
  cxGrid->setColumnHidden(u"gl_djh"_s, true);
  cxGrid->setColumnHidden(u"a_name"_s, true);
  // Cost is hidden in the entry grid only; the pending tab's line grid does not get this setting.
  for (const char* hidden : {"th_cbj", "th_zcb"}) cxGrid->setColumnHidden(QString::fromLatin1(hidden), true);
  connect(btnZdth, &QPushButton::clicked, this, &TF_Xsth::chooseSaleToReturn);
  formatReturnLines(*cxTab2->cxGrid22);
  // The pending return's lines show the goods' description before its unit.
  cxTab2->cxGrid22->setLeadingColumns({u"g_sn"_s, u"g_name"_s, u"gg_name"_s, u"color_name"_s, u"dw_name"_s, u"th_cbj"_s,
                                       u"th_lsj"_s, u"th_dj"_s, u"th_dzl"_s, u"th_sl"_s, u"th_zcb"_s, u"th_je"_s,
                                       u"th_tax"_s, u"th_taxdj"_s, u"th_taxje"_s, u"th_zje"_s, u"a_name"_s,
                                       u"th_bz"_s});
  bindPendingTab();
}

TF_Xsth::~TF_Xsth() = default;

// The pending returns of every operator: amounts stored negated, the sale returned whole
// released with the document (or its last line), audit one through "单据审核确认".
void TF_Xsth::bindPendingTab() {
  // Collects what the shared pending tab has to know about returns: columns and amounts in setup,
  // callbacks into this form and the sales functions in hooks. Both are moved into bind and must
  // not be used after it.
  docs::PendingTabSetup setup;
  // The unpaid rest is computed in the query. As the amounts are stored negated, due -80 and paid
  // -30 give -50.
  setup.extraListColumns = u", a.th_yfje - a.th_sfje as wfje"_s;
  setup.shownColumns = {{u"gl_djh"_s, u"单据号"_s},    {u"th_xsrq"_s, u"开单日期"_s}, {u"kh_name"_s, u"客户名称"_s},
                        {u"ck_name"_s, u"仓库名称"_s}, {u"th_yfje"_s, u"应付金额"_s}, {u"th_sfje"_s, u"实付金额"_s},
                        {u"wfje"_s, u"欠款金额"_s},    {u"th_kmmc"_s, u"结算方式"_s}, {u"u_name"_s, u"经办人"_s},
                        {u"a_name"_s, u"操作员"_s},    {u"th_note"_s, u"备注"_s}};
  setup.lineColumns = docs::goodsLineColumns(kind(), kReturnLineColumns);
  // Due and paid from every line; with settlement 1 (a return always is) and csXsje on the
  // paid amount stays, else it pays back what the customer does not owe.
  setup.amounts = {u"th_yfje"_s, u"th_sfje"_s, u"th_jsfs"_s, u"th_zje"_s, &csXsje, false, &sales::refundBeyondDebt};
  setup.checkDialog = u"TF_Xsth_Check"_s;
  setup.explanation =
      u"说明：“待审核”的退货单不会使库存变化，\n不影响帐务，且允许修改。“已审核”的单据会影响\n帐务，且不允许修改。"_s;
  setup.listMenu.first().caption = u"审核单据(&W)"_s;
  docs::PendingHooks hooks;
  hooks.view = [this](const QString& no) { previewSaved(no); };
  hooks.editHeader = [](const QString& no) { return sales::editPendingSalesHeader(no); };
  // When a pending return disappears, the sale it took back whole has to become free again, or it
  // could not be returned a second time.
  hooks.release = &sales::releaseSaleReturnedWhole;
  hooks.listed = [this] {
    for (const char* m : {"th_yfje", "th_sfje", "wfje"}) {
      setMoneyColumnFormat(*cxTab2->cxGrid21, QString::fromLatin1(m));
      setMoneySummaryFormat(*cxTab2->cxGrid21, QString::fromLatin1(m));
    }
  };
  cxTab2->bind(*this, std::move(setup), std::move(hooks));
  cxTab2->btn_Date->setText(u"更改"_s);
}

qdb::Query& TF_Xsth::lineQuery() { return F_DataModule->Q_Xsth; }

qdb::QueryModel& TF_Xsth::lineModel() { return F_DataModule->D_Xsth; }

// Uses the same column list as the pending tab's lines, so formatReturnLines fits both grids.
void TF_Xsth::openLines(const QString& number) {
  docs::openDocumentLines(F_DataModule->Q_Xsth, kind(), docs::goodsLineColumns(kind(), kReturnLineColumns), number,
                          true);
}

void TF_Xsth::prepareShowing() { applyRights(); }

// Repeats the captions and formats at each showing. The columns hidden for the entry grid alone
// are set in the constructor and are not touched here.
void TF_Xsth::applyRights() {
  for (qui::DataGrid* g : {cxGrid, cxTab2->cxGrid22}) formatReturnLines(*g);
  setMoneyEditFormat(tsfje);
}

void TF_Xsth::formActivate() {
  docs::DocumentForm::formActivate();
  // Takes a sale that was named before the form was on screen; the base activation has to run
  // first so that the entry is ready.
  if (!saleToTake_.isEmpty()) takeWholeReturn();
}

// The frame's keys go first. F7 counts without modifiers only, and not while the party panel is
// open over the entry.
bool TF_Xsth::formKeyDown(QKeyEvent* event) {
  if (DocumentForm::formKeyDown(event)) return true;
  if (event->key() != Qt::Key_F7 || event->modifiers() != Qt::NoModifier) return false;
  if (partyPanel && partyPanel->isVisible()) return false;
  chooseSaleToReturn();
  return true;
}

// Forgetting the sale matters here: otherwise the next return, typed by hand, would be saved as
// the return of that sale.
void TF_Xsth::resetHeader() {
  sourceSale_.clear();
  partyBox->setEnabled(true);
  btnSeleParty->show();
  btnSeleParty->setEnabled(true);
}

// Once there are lines, warehouse and customer are locked, because the lines were entered for
// exactly these; without lines both can be chosen again. The line buttons are switched on here but
// not off.
void TF_Xsth::updateBottomJe() {
  const bool lines = hasLines();
  if (lines) showLineButtons(true);
  if (comCk) comCk->setEnabled(!lines);
  partyBox->setEnabled(!lines);
  btnSeleParty->setVisible(!lines);
}

docs::SaveRequest TF_Xsth::saveRequest() {
  // The rounded amount is put back into the box, so the screen shows exactly what is stored.
  const double paid = roundTotal(tsfje->value());
  tsfje->setValue(paid);
  docs::SaveRequest r;
  // A return with due 80 and paid 30 is stored as -80 and -30. The settlement is fixed at 1.
  r.columns = {{u"th_yfje"_s, -tyfje->value()},        {u"th_sfje"_s, -paid}, {u"th_hkje"_s, 0}, {u"th_jsfs"_s, 1},
               {u"th_kmmc"_s, comYhzh->currentText()}, {u"th_qk"_s, 0}};
  // Empty for a return typed by hand, otherwise the number of the sale returned whole.
  r.values = {{sales::kSourceSale, sourceSale_}};
  return r;
}

void TF_Xsth::afterSave(const docs::SaveOutcome&) { sourceSale_.clear(); }

QString TF_Xsth::templateName(const docs::DocumentKind&) const {
  // The price right is tested first: without it the template is xsth4, whatever csLsj says.
  if (!canSeePrice) return u"xsth4.fr3"_s;
  return strToBool(csLsj) ? u"xsth2.fr3"_s : u"xsth.fr3"_s;
}

void TF_Xsth::setScreenPrintVars(PrintVariables& vars) {
  const double balance = currentBalance(partySn(), u"kh"_s).toDouble();
  vars.insert(u"khqk"_s, moneyText(balance));
  // The balance after this return: a debt of 500, less 80 for the goods, plus 30 paid out to the
  // customer, leaves 450.
  vars.insert(u"ljqkje"_s, moneyText(balance - tyfje->value() + tsfje->value()));
}

void TF_Xsth::updateCheckShdjYfje() { cxTab2->updateCheckShdjYfje(); }

void TF_Xsth::setShspList() { cxTab2->showSelectedLines(); }

// Opens the sales query over this form so that a sale can be picked. A warehouse, an entry without
// lines and a customer are required first, because the whole sale becomes the content of the
// entry.
void TF_Xsth::chooseSaleToReturn() {
  if (comCk->count() == 0) return qui::info(u"请添加仓库信息！"_s);
  if (hasLines()) return qui::info(u"请先保存本次的退货单据！"_s);
  if (partyBox->text().trimmed().isEmpty()) return qui::info(u"请选择客户！"_s);
  QDialog* query = commandForm(u"TF_Xsdjcx"_s);
  if (!query) return;
  if (query->isVisible()) return qui::info(u"“销售单据查询”已经打开，请先关闭“顾客退货”窗口再选择退货单据！"_s);
  // Tells startWholeReturn that the query is running over this form. It is set before the modal
  // run and cleared right after it, so that later calls take the sale at once.
  openMode = u"xsth"_s;
  {
    // The scope ends with the modal run, before the sale is taken.
    qui::CallerScope scope(*this);
    qui::runModal(*query);
  }
  openMode.clear();
  // Still empty when the query was closed without a choice; the entry then stays as it was.
  if (!saleToTake_.isEmpty()) takeWholeReturn();
}

// Notes the sale and takes it at once if the form is visible and no query runs over it. A hidden
// form takes it in formActivate, and after F7 chooseSaleToReturn does so.
void TF_Xsth::startWholeReturn(const QString& saleNo) {
  saleToTake_ = saleNo;
  // While the sales query runs over this form (F7), the sale is taken when the query closes.
  if (isVisible() && openMode != u"xsth") takeWholeReturn();
}

void TF_Xsth::takeWholeReturn() {
  // Emptied while being read, so one choice is taken once, even though both formActivate and
  // chooseSaleToReturn look for it, and a refused sale is not tried again.
  const QString sale = std::exchange(saleToTake_, QString());
  if (hasLines()) return qui::info(u"请先保存本次的退货单据！"_s);
  if (const QString refusal = docs::wholeReturnRefusal(sales::wholeSaleReturn(), sale); !refusal.isEmpty())
    return qui::info(refusal);
  // The entry's number may change here. This has to happen before the copy, which files the lines
  // under that number.
  if (entry().leaveTakenNumber()) numberLabel->setText(entry().number());
  const docs::WholeReturnStart start = docs::copySourceIntoReturn(sales::wholeSaleReturn(), sale, entry().number());
  // On a refusal the header and sourceSale_ are still untouched.
  if (!start.refusal.isEmpty()) return qui::info(start.refusal);
  const docs::ReturnedSource& r = start.source;
  cxPageControl->setCurrentWidget(cxTab1);
  setParty(r.partySn, r.partyName);
  tnote->setText(r.note);
  if (tfpno) tfpno->setText(r.invoiceNo);
  if (tfpje) tfpje->setValue(r.invoiced);
  // By key: the goods come back into the sale's own warehouse, whatever other one bears its name.
  comCk->setCurrentIndex(qui::indexOfKey(comCk, r.warehouseSn));
  qui::setCurrentKey(comUser, r.handlerSn);
  // The settlement account is not taken from the sale; the first in the list is preset.
  if (comYhzh->count() > 0) comYhzh->setCurrentIndex(0);
  dateCg->setDate(qos::Clock::today());
  sourceSale_ = sale;
  // The lines were written by the copy, not through the grid, so they are read again.
  // updateBottomJe then sees them and locks customer and warehouse.
  openGridViewData(entry().number());
  showDueAmount();
  updateBottomJe();
  // Set after showDueAmount and updateBottomJe, so that the sale's own due and paid amounts are
  // the ones left in the boxes.
  tyfje->setValue(r.due);
  tsfje->setValue(r.paid);
}

void TF_Xsth::formClose() {
  // The sale returned whole stays with the form until it closes; a cancelled close keeps it.
  sourceSale_.clear();
  // A sale noted but not yet taken is dropped as well; otherwise the next showing would take it
  // unasked.
  saleToTake_.clear();
  docs::DocumentForm::formClose();
}
