/*
 * Fits the general document frame to loans of goods to customers. The overrides tell the frame
 * which query holds the entry lines, how they are shown and what a save adds. The pending tab is
 * driven by data instead: bindPendingTab() hands it its columns, search and texts, and hooks that
 * lead back to this form. An audit from that tab passes through checkDj(), which tests the loan's
 * state and the stock before the document service is called.
 */
#include "relations/khjhgl.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "coreui/displayformat.h"
#include "documents/pendingtab.h"
#include "documents/saveverdict.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "queries/partypicker.h"
#include "relations/loanrules.h"
#include "stock/modidate.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Khjhgl, F_Khjhgl)

namespace {

using Captions = QList<std::pair<QString, QString>>;

// The lines of a pending loan.
const Captions kPendingLineCaptions{
    {u"gl_djh"_s, u"单据号"_s},    {u"g_sn"_s, u"商品编号"_s}, {u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s},
    {u"gg_name"_s, u"规格型号"_s}, {u"jh_sl"_s, u"数量"_s},    {u"jh_zj"_s, u"租金"_s},      {u"jh_yj"_s, u"押金"_s},
    {u"jh_kmmc"_s, u"收款账户"_s}, {u"a_name"_s, u"操作员"_s}};

// Quantities and the deposit summed, the rent and deposit in money.
void formatLoanLines(qui::DataGrid& grid, const Captions& captions) {
  // Shared by the entry grid and the pending tab's line grid, which differ only in their captions.
  // Both must therefore supply jh_sl, jh_zj and jh_yj under these names.
  qui::showOnlyColumns(grid, captions);
  setQtyColumnFormat(grid, u"jh_sl"_s);
  setQtySummaryFormat(grid, u"jh_sl"_s);
  setMoneyColumnFormat(grid, u"jh_zj"_s);
  setMoneyColumnFormat(grid, u"jh_yj"_s);
  setMoneySummaryFormat(grid, u"jh_yj"_s);
}

}  // namespace

// The base constructor has to come first with the loan's rules, since bindPendingTab() already
// uses the tab the frame provides.
TF_Khjhgl::TF_Khjhgl(QWidget* parent) : docs::DocumentForm(relations::loanRules(), parent) {
  setObjectName(u"F_Khjhgl"_s);
  bindPendingTab();
  buildQueryTab();
}

// Must stay the query that openLines() fills, and lineModel() the model that goes with it.
qdb::Query& TF_Khjhgl::lineQuery() { return F_DataModule->Q_Jhadd; }

qdb::QueryModel& TF_Khjhgl::lineModel() { return F_DataModule->D_Jhadd; }

void TF_Khjhgl::openLines(const QString& number) {
  docs::openDocumentLines(F_DataModule->Q_Jhadd, kind(),
                          u"s.id, s.gl_djh, s.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, s.jh_sl, s.jh_zj, "
                          "s.jh_yj, s.jh_kmmc, s.jh_dj, s.jh_zje, g.g_jj, g.g_pjjj, s.a_name, g.g_jm"_s,
                          number, true);
  formatLoanLines(*cxGrid, kind().lineCaptions);
}

void TF_Khjhgl::bindPendingTab() {
  docs::PendingTab* t = cxTab2;
  // Only the object name changes; the code goes on using the member tchkKey.
  t->tchkKey->setObjectName(u"tKhName2"_s);
  t->btn_Prin->hide();
  docs::PendingTabSetup setup;
  // The last but one column joins customer and number for the detail label: "A" and "JH001" give
  // "A JH001". In SQL a null makes the whole joined text null, so ifnull keeps the number visible
  // when the name is null.
  setup.listColumns =
      u"a.gl_djh, a.jh_rq, b.kh_name, c.ck_name, d.u_name, a.a_name, a.jh_note, a.kh_sn, a.ck_sn, a.u_sn, "
      "ifnull(b.kh_name, '') || ' ' || a.gl_djh as gname, a.id"_s;
  setup.shownColumns = {{u"gl_djh"_s, u"单据号"_s}, {u"jh_rq"_s, u"借货日期"_s}, {u"kh_name"_s, u"客户名称"_s},
                        {u"ck_name"_s, u"仓库"_s},  {u"u_name"_s, u"经办人"_s},  {u"a_name"_s, u"操作员"_s},
                        {u"jh_note"_s, u"备注"_s}};
  setup.partySearch = false;
  // A loan is found by any of its customer's name, short code and number, its number, its
  // warehouse's name and number and its note.
  setup.searchColumns = {u"b.kh_name"_s, u"b.kh_jm"_s, u"b.kh_sn"_s,  u"a.gl_djh"_s,
                         u"c.ck_name"_s, u"c.ck_sn"_s, u"a.jh_note"_s};
  setup.listOrder = u"a.id desc"_s;
  setup.searchCaption = u"客户、单据号、仓库或备注："_s;
  setup.labelCaption = u"单据详细信息："_s;
  setup.labelName = u"gname"_s;
  setup.labelColumn = u"gname"_s;
  setup.lineColumns =
      u"s.id, s.gl_djh, s.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, s.jh_sl, s.jh_zj, s.jh_yj, s.jh_kmmc, "
      "s.a_name, s.jh_dj, s.jh_zje, s.id2, g.g_sccs, g.g_kc, g.g_bz"_s;
  setup.auditQuestion = u"您确定要审核当前选中的单据吗！"_s;
  setup.listMenu = {{u"btnRChak"_s, u"查看单据(&Y)"_s, docs::PendingCommand::View},
                    {u"btnRDele"_s, u"删除单据(&Z)"_s, docs::PendingCommand::Delete},
                    {u"btnRCheck"_s, u"审核单据(&X)"_s, docs::PendingCommand::Audit}};
  setup.explanation = docs::pendingExplanation(u"借货单"_s);
  docs::PendingHooks hooks;
  // The hooks capture this form, so the tab must not call them once the form is gone.
  hooks.audit = [this](const QString& no, const QString&) { checkDj(no); };
  hooks.editHeader = [](const QString& no) { return stock::changePendingDate(relations::loanKind(), no); };
  hooks.view = [this](const QString& no) { previewSaved(no); };
  t->bind(*this, std::move(setup), std::move(hooks));
  // The lines of the selected loan open after the list: their columns are named beforehand.
  formatLoanLines(*t->cxGrid22, kPendingLineCaptions);
  // Each column of setup.lineColumns is either captioned in kPendingLineCaptions or hidden here.
  // One added to the select needs a place in one of the two.
  for (const QString& column :
       {u"id"_s, u"color_name"_s, u"jh_dj"_s, u"jh_zje"_s, u"id2"_s, u"g_sccs"_s, u"g_kc"_s, u"g_bz"_s})
    t->cxGrid22->setColumnHidden(column, true);
  // Entering the tab lists every pending loan again.
  connect(cxPageControl, &QTabWidget::currentChanged, this, [this](int index) {
    // The signal comes for every tab change. Nothing is done for other tabs or when no search text
    // is left; otherwise the text is cleared first, so that runSearch() runs without it.
    if (cxPageControl->widget(index) != cxTab2 || cxTab2->tchkKey->text().isEmpty()) return;
    cxTab2->tchkKey->clear();
    cxTab2->runSearch();
  });
}

// Three steps, each of which can end the audit: the loan must still have jh_status 0, its shortage
// must pass, and the service must carry it out. A loan with jh_status 1 yields no row, so the
// empty value returns false before any stock is looked at.
bool TF_Khjhgl::checkDj(const QString& docNo) {
  // A loan audited meanwhile is left as it is, without a question.
  if (queryValue(u"select 1 from jxc_khjh where gl_djh = :n and jh_status = 0 limit 1"_s, {{u"n"_s, docNo}}).isEmpty())
    return false;
  // The shortage is computed at this moment and not taken from the list, as stock may have changed
  // since the loan was entered.
  if (!docs::passVerdicts({docs::SaveVerdict::shortage(relations::loanShortage(docNo))})) return false;
  return service().audit(docNo);
}

void TF_Khjhgl::prepareShowing() {
  formatLoanLines(*cxGrid, kind().lineCaptions);
  resetQueryTab();
}

// Runs after each change of the lines, so removing the last one opens the warehouse choice again.
void TF_Khjhgl::afterLinesChanged() {
  // The lines are priced at the warehouse's cost: it stays while there are any.
  comCk->setEnabled(!hasLines());
}

docs::SaveRequest TF_Khjhgl::saveRequest() {
  docs::SaveRequest request;
  // The value here is "jh", while the lines copied by TF_Khjhgl_Add carry "借货" in their own
  // jh_flag. A condition written for one doesn't match the other.
  request.columns.insert(u"jh_flag"_s, u"jh"_s);
  return request;
}

void TF_Khjhgl::setScreenPrintVars(PrintVariables& vars) { vars.insert(u"djName"_s, u"借货"_s); }

bool TF_Khjhgl::formKeyDown(QKeyEvent* event) {
  // The query's customer panel takes F5 and Esc while it shows.
  if (khPanel && khPanel->handleKey(event)) return true;
  return docs::DocumentForm::formKeyDown(event);
}
