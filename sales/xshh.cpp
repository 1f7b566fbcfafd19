/*
 * Fits the exchange document onto the shared document form. The base class drives the work and
 * calls back here for the line query, the columns to save and the print values, while the pending
 * tab is tied in through a setup and a set of hooks. The lines live in the data module's Q_Lsxssp,
 * not in the form. A change of the lines leads to updateBottomJe(), which brings buttons, amount
 * due and warehouse box into step, and an audit asked for in the pending tab goes through
 * checkDj().
 */
#include "sales/xshh.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "documents/saveverdict.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "queries/partypicker.h"
#include "sales/modidatexs.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Xshh, F_Xshh)

namespace {

// The base constructor needs the rules before any member of the form exists; a static made on
// first use is ready by then and lasts as long as the program.
sales::ExchangeRules& exchangeRules() {
  static sales::ExchangeRules rules;
  return rules;
}

// The line columns of the entry and pending grids, in the order they show.
const QString kExchangeLineColumns = u"s.ls_dj, s.ls_sl, s.ls_dj2, s.ls_sl2, s.ls_zje, s.ls_bz, s.ls_cbj, s.ls_zcb"_s;

// Both line grids show the lines under the entry's captions.
void formatExchangeLines(qui::DataGrid& grid) {
  for (const auto& [column, caption] : sales::exchangeKind().lineCaptions) grid.setCaption(column, caption);
  // Hidden columns stay in the query's result, so code can still read values such as the line's
  // id.
  for (const char* hidden : {"id", "id2", "gl_djh", "a_name", "ls_cbj", "ls_zcb", "g_jm", "g_sccs", "g_kc", "g_bz"})
    grid.setColumnHidden(QString::fromLatin1(hidden), true);
  for (const char* m : {"ls_dj", "ls_dj2", "ls_zje"}) setMoneyColumnFormat(grid, QString::fromLatin1(m));
  setMoneySummaryFormat(grid, u"ls_zje"_s);
  for (const char* q : {"ls_sl", "ls_sl2"}) {
    setQtyColumnFormat(grid, QString::fromLatin1(q));
    setQtySummaryFormat(grid, QString::fromLatin1(q));
  }
}

}  // namespace

TF_Xshh::TF_Xshh(QWidget* parent) : docs::DocumentForm(exchangeRules(), parent) {
  setObjectName(u"F_Xshh"_s);
  btnAddOld->setText(u"商品添加(F2)"_s);
  for (const auto& [name, caption] : {std::pair{"btnRAdd", "增加商品(&V)"},
                                      {"btnRModi", "修改商品(&W)"},
                                      {"btnRDel", "删除商品(&X)"},
                                      {"btnSubPrin", "打印单据(&Y)"}}) {
    // A name may belong to an action or to a submenu, so it is looked up as both; one that is not
    // found is passed over.
    if (auto* a = gridMenu->findChild<QAction*>(QString::fromLatin1(name))) a->setText(QString::fromUtf8(caption));
    if (auto* m = gridMenu->findChild<QMenu*>(QString::fromLatin1(name))) m->setTitle(QString::fromUtf8(caption));
  }
  lblRest = qui::namedLabel(cxTab1, u"lblRest"_s);
  lblRest->setText(u"余款记入应收帐款"_s);
  addHeaderField({}, lblRest);
  // Both grids get the same formats because their line columns are built from the same
  // kExchangeLineColumns.
  formatExchangeLines(*cxGrid);
  formatExchangeLines(*cxTab2->cxGrid22);
  bindPendingTab();
  buildQueryTab();
}

qdb::Query& TF_Xshh::lineQuery() { return F_DataModule->Q_Lsxssp; }

qdb::QueryModel& TF_Xshh::lineModel() { return F_DataModule->D_Lsxssp; }

void TF_Xshh::openLines(const QString& number) {
  docs::openDocumentLines(F_DataModule->Q_Lsxssp, kind(), docs::goodsLineColumns(kind(), kExchangeLineColumns), number,
                          true);
}

void TF_Xshh::prepareShowing() {
  setMoneyEditFormat(tsfje);
  cxTab3->showUnauditAll();
  // Asked here and not in the constructor, so the button follows the rights held when the form is
  // shown.
  cxTab3->btn_UnChkAll->setEnabled(checkRight(kind().rights.module, kind().rights.unaudit));
  RzPanel_Kh2->clear();
  tKhName1->clear();
}

// The warehouse the lines are priced and costed in stays while there are any.
void TF_Xshh::updateBottomJe() {
  setButtons();
  // Without lines this call is left out, and the state set by setButtons() stands.
  if (hasLines()) showLineButtons(true);
  showDueAmount();
  comCk->setEnabled(!hasLines());
}

void TF_Xshh::updateCheckShdjYfje() { cxTab2->updateCheckShdjYfje(); }

void TF_Xshh::setShspList() { cxTab2->showSelectedLines(); }

// The verdicts come first: when they do not pass, the result is false and the audit is not
// started.
bool TF_Xshh::checkDj(const QString& docNo) {
  if (!docs::passVerdicts(sales::exchangeAuditVerdicts(docNo))) return false;
  return service().audit(docNo);
}

docs::SaveRequest TF_Xshh::saveRequest() {
  const double paid = roundTotal(tsfje->value());
  // The rounded amount goes back into the box, so that the screen, the amounts worked out from it
  // and the saved document agree.
  tsfje->setValue(paid);
  // The rest of what is due is booked to the customer's account: settlement 1.
  docs::SaveRequest r;
  // Only the paid amount comes from the screen; the other four columns get the same values for
  // every exchange.
  r.columns = {
      {u"ls_sfje"_s, paid}, {u"ls_yhje"_s, 0}, {u"ls_jsfs"_s, 1}, {u"ls_dhbz"_s, 0}, {u"ls_yffs"_s, QString()}};
  return r;
}

void TF_Xshh::setScreenPrintVars(PrintVariables& vars) {
  const double balance = currentBalance(partySn(), u"kh"_s).toDouble();
  vars.insert(u"khqk"_s, moneyText(balance));
  // The customer's balance with the rest of this document added: a balance of 200, 150 due and 100
  // paid print as 250. It is worked out from the boxes, so it follows what is on the screen.
  vars.insert(u"ljqkje"_s, moneyText(balance + tyfje->value() - tsfje->value()));
  vars.insert(u"xxyh"_s, QString());
}

// The pending exchanges of every operator: due from the goods lines, paid from every line
// unless csXsje keeps it (settlement 1), audit one after its question and the stock check.
void TF_Xshh::bindPendingTab() {
  docs::PendingTabSetup setup;
  // In the order the list shows them, then the keys the commands read.
  setup.listColumns =
      u"a.gl_djh, a.ls_xsrq, b.kh_name, c.ck_name, a.ls_yfje, a.ls_sfje, a.ls_kmmc, d.u_name, a.a_name, a.gl_djh2, "
      "a.ls_note, a.kh_sn, a.ck_sn, a.u_sn, a.ls_jsfs, a.ls_status, a.id"_s;
  setup.shownColumns = {{u"gl_djh"_s, u"单据号"_s},    {u"ls_xsrq"_s, u"开单日期"_s}, {u"kh_name"_s, u"客户名称"_s},
                        {u"ck_name"_s, u"仓库名称"_s}, {u"ls_yfje"_s, u"应收金额"_s}, {u"ls_sfje"_s, u"实收金额"_s},
                        {u"ls_kmmc"_s, u"付款方式"_s}, {u"u_name"_s, u"经办人"_s},    {u"a_name"_s, u"操作员"_s},
                        {u"gl_djh2"_s, u"原始单号"_s}, {u"ls_note"_s, u"备注"_s}};
  // The same columns as in the entry tab, which the captions and hidden columns set by
  // formatExchangeLines() count on.
  setup.lineColumns = docs::goodsLineColumns(kind(), kExchangeLineColumns);
  setup.amounts = docs::pendingAmountsOf(kind());
  setup.auditQuestion = u"您确定要审核当前选中的单据吗！"_s;
  setup.explanation =
      u"说明：“待审核”的换货单不会使库存减少，\n不影响帐务，且允许修改。“已审核”的单据会影响\n帐务，且不允许修改。"_s;
  setup.listTotals = {{u"ls_yfje"_s, u"应收金额合计："_s, u"元"_s}, {u"ls_sfje"_s, u"实收金额合计："_s, u"元"_s}};
  docs::PendingHooks hooks;
  // Sends the tab's audit through checkDj(), so the stock verdicts are asked here as well. The
  // hook's second argument is not needed.
  hooks.audit = [this](const QString& no, const QString&) { checkDj(no); };
  hooks.view = [this](const QString& no) { previewSaved(no); };
  hooks.editHeader = [](const QString& no) { return sales::editPendingSalesHeader(no); };
  // The money formats of the list are set again each time this hook runs, for the columns and for
  // their totals.
  hooks.listed = [this] {
    for (const char* m : {"ls_yfje", "ls_sfje"}) {
      setMoneyColumnFormat(*cxTab2->cxGrid21, QString::fromLatin1(m));
      setMoneySummaryFormat(*cxTab2->cxGrid21, QString::fromLatin1(m));
    }
  };
  // Setup and hooks are moved into the tab, so anything added to them after this line would be
  // lost.
  cxTab2->bind(*this, std::move(setup), std::move(hooks));
  cxTab2->btn_Date->setText(u"修改"_s);
}

bool TF_Xshh::formKeyDown(QKeyEvent* event) {
  // The query tab's customer panel takes F5, Esc and Enter while it shows.
  if (cxPageControl->currentWidget() == cxTab3 && RzPanel_Kh2->handleKey(event)) return true;
  // Reached only for keys the panel did not use, so a key that closes or confirms the panel does
  // not also act on the document.
  return DocumentForm::formKeyDown(event);
}
