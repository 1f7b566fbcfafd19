/*
 * Runs the stocktaking form: entering a sheet, auditing pending sheets and searching audited ones.
 * The constructor extends the frame's header with two totals and an import button, then binds the
 * pending and query tabs through callbacks into this class. When entry lines change,
 * afterLinesChanged recomputes the totals from the database and locks or frees the warehouse. In
 * the query tab searchAudited fills the upper list and then calls showAuditedLines, which fills
 * the lower grid only while the document list is chosen. Captions and number formats are applied
 * again after a query is opened.
 */
#include "stock/kcpd.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/cascade.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/application.h"
#include "coreui/displayformat.h"
#include "documents/formwidgets.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "documents/staging.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "shell/commands.h"
#include "stock/kcpdrules.h"
#include "stock/modidate.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kcpd, F_Kcpd)

namespace {

using Captions = QList<std::pair<QString, QString>>;

// The sheet's lines with the goods' names, over the line s and the goods g.
const QString kSheetLineColumns =
    u"s.gl_djh, s.g_sn, g.g_name, g.gg_name, g.color_name, g.dw_name, s.pd_sl, s.kc_sl, s.pd_sl - s.kc_sl as cysl, "
    "s.pd_dj, s.pd_zje, s.id, s.kc_zsl, s.a_name"_s;

// Serves as the list of columns to show as well as their captions: id, kc_zsl and a_name are
// selected by kSheetLineColumns but left out here. The difference cysl is count minus stock, so 8
// counted against 10 in stock gives -2.
const Captions kSheetLineCaptions{
    {u"gl_djh"_s, u"单据号"_s},    {u"g_sn"_s, u"商品编号"_s},   {u"g_name"_s, u"商品名称"_s},
    {u"gg_name"_s, u"规格型号"_s}, {u"color_name"_s, u"颜色"_s}, {u"dw_name"_s, u"单位"_s},
    {u"pd_sl"_s, u"盘点数量"_s},   {u"kc_sl"_s, u"库存数量"_s},  {u"cysl"_s, u"差异数量"_s},
    {u"pd_dj"_s, u"核算单价"_s},   {u"pd_zje"_s, u"盈亏金额"_s}};

const Captions kPendingListCaptions{
    {u"gl_djh"_s, u"单据号"_s}, {u"pd_rq"_s, u"盘点日期"_s},   {u"pd_sl"_s, u"盘点数量"_s}, {u"kc_sl"_s, u"库存数量"_s},
    {u"cysl"_s, u"差异数量"_s}, {u"ck_name"_s, u"仓库名称"_s}, {u"a_name"_s, u"操作员"_s},  {u"pd_note"_s, u"备注"_s}};

const Captions kAuditedListCaptions{{u"gl_djh"_s, u"单据号"_s},     {u"pd_rq"_s, u"盘点日期"_s},
                                    {u"pd_sl"_s, u"盘点数量"_s},    {u"kc_sl"_s, u"库存数量"_s},
                                    {u"cysl"_s, u"差异数量"_s},     {u"ck_name"_s, u"仓库名称"_s},
                                    {u"a_name"_s, u"操作员"_s},     {u"pd_checker"_s, u"审核人"_s},
                                    {u"pd_chkrq"_s, u"审核日期"_s}, {u"pd_note"_s, u"备注"_s}};

const Captions kDetailCaptions{
    {u"gl_djh"_s, u"单据号"_s},    {u"pd_rq"_s, u"盘点日期"_s}, {u"g_sn"_s, u"商品编号"_s},
    {u"g_name"_s, u"商品名称"_s},  {u"dw_name"_s, u"单位"_s},   {u"gg_name"_s, u"规格型号"_s},
    {u"color_name"_s, u"颜色"_s},  {u"pd_sl"_s, u"盘点数量"_s}, {u"kc_sl"_s, u"库存数量"_s},
    {u"cysl"_s, u"差异数量"_s},    {u"pd_dj"_s, u"核算单价"_s}, {u"pd_zje"_s, u"盈亏金额"_s},
    {u"ck_name"_s, u"仓库名称"_s}, {u"a_name"_s, u"操作员"_s},  {u"pd_checker"_s, u"审核人"_s},
    {u"pd_chkrq"_s, u"审核日期"_s}};

// Used for each grid of the form, including lists that select no pd_dj or pd_zje. The unit price
// gets no summary format, as a sum of unit prices means nothing.
void formatQuantities(qui::DataGrid& grid) {
  for (const char* c : {"pd_sl", "kc_sl", "cysl"}) {
    setQtyColumnFormat(grid, QString::fromLatin1(c));
    setQtySummaryFormat(grid, QString::fromLatin1(c));
  }
  setMoneyColumnFormat(grid, u"pd_dj"_s);
  setMoneyColumnFormat(grid, u"pd_zje"_s);
  setMoneySummaryFormat(grid, u"pd_zje"_s);
}

// The audited sheets' warehouse binding (csCgyh): only the operator's warehouses.
QString warehouseScope(QVariantMap& params) {
  // The returned condition and the :op parameter belong together: either both are added or neither
  // is. It expects the warehouse table under the alias c. The commas around both sides make whole
  // entries match: in the list "12,120" operator 12 is found, while 20 is not, although "120"
  // contains it. A sheet whose warehouse row is missing yields null here and drops out.
  if (csCgyh != u"1" || curRoleSn == u"100001") return {};
  params.insert(u"op"_s, curOperatorSn);
  return u" and instr(',' || c.ck_asn, ',' || :op || ',') > 0"_s;
}

}  // namespace

TF_Kcpd::TF_Kcpd(QWidget* parent) : docs::DocumentForm(stock::stocktakeRules(), parent) {
  setObjectName(u"F_Kcpd"_s);
  btnAddOld->setText(u"产品添加(F2)"_s);

  tkcsl = new QLineEdit(cxTab1);
  tkcsl->setObjectName(u"tkcsl"_s);
  tkcsl->setReadOnly(true);
  tpdsl = new QLineEdit(cxTab1);
  tpdsl->setObjectName(u"tpdsl"_s);
  tpdsl->setReadOnly(true);
  addHeaderField(u"库存数量："_s, tkcsl);
  addHeaderField(u"盘点数量："_s, tpdsl);
  btnInOut = qui::namedButton(cxTab1, u"btnInOut"_s, u"盘点数据导入"_s);
  btnInOut->setToolTip(u"模板中标题为红色的列,要求必须输入！"_s);
  // The button is handed to the entry panel; importCounts does the work and refreshes the sheet
  // afterwards.
  addEntryButton(btnInOut);
  connect(btnInOut, &QPushButton::clicked, this, &TF_Kcpd::importCounts);

  // The tabs are bound before their columns are set up below. bindQueryTab also creates
  // btnUnChkAll, which prepareShowing uses.
  bindPendingTab();
  bindQueryTab();
  // Numbers and dates whole; a line's own keys out of sight.
  for (qui::DataGrid* g : {cxGrid, cxTab2->cxGrid21, cxTab2->cxGrid22, cxTab3->cxGrid2, cxTab3->cxGrid3}) {
    for (const char* fitted : {"gl_djh", "pd_rq", "pd_chkrq"}) g->setColumnFitsContents(QString::fromLatin1(fitted));
    // The two upper lists are left out because a_name is one of their visible columns, the
    // operator.
    for (const char* hidden : {"id", "kc_zsl", "a_name"})
      if (g != cxTab2->cxGrid21 && g != cxTab3->cxGrid2) g->setColumnHidden(QString::fromLatin1(hidden), true);
  }
  // The entry grid holds the lines of a single sheet, so the number would repeat in each row.
  cxGrid->setColumnHidden(u"gl_djh"_s, true);
}

void TF_Kcpd::bindPendingTab() {
  // Each sum falls back to 0 through ifnull, so a sheet without lines is listed with zeros instead
  // of blanks.
  docs::PendingTabSetup setup;
  // The totals come from the lines, which change while the sheet is pending.
  setup.listColumns =
      u"a.gl_djh, a.pd_rq, (select ifnull(sum(s.pd_sl), 0) from jxc_kcpdsp s where s.gl_djh = a.gl_djh) as pd_sl, "
      "(select ifnull(sum(s.kc_sl), 0) from jxc_kcpdsp s where s.gl_djh = a.gl_djh) as kc_sl, "
      "(select ifnull(sum(s.pd_sl - s.kc_sl), 0) from jxc_kcpdsp s where s.gl_djh = a.gl_djh) as cysl, c.ck_name, "
      "a.a_name, a.pd_note, a.id, a.pd_status, a.ck_sn, a.u_sn, d.u_name"_s;
  setup.shownColumns = kPendingListCaptions;
  setup.lineColumns = kSheetLineColumns;
  setup.labelCaption = u"单据详细信息："_s;
  setup.auditQuestion = u"您确定要审核当前选中的单据吗！"_s;
  setup.explanation =
      u"说明：\n“待审核”的盘点单只有变成“已审核”状态后，\n才会使库存量发生变化。“已审核”状态的单\n"
      "据不允许再修改，“待审核”的单据允许修改"_s;
  // The hooks capture this form, so they must not be called once it is gone.
  docs::PendingHooks hooks;
  hooks.editHeader = [this](const QString& no) { return stock::changePendingDate(kind(), no); };
  hooks.view = [this](const QString& no) { previewSaved(no); };
  // Listing can bring the columns back in their plain form, so both grids are formatted again
  // here, and the lines are cut down to the captioned columns.
  hooks.listed = [this] {
    formatQuantities(*cxTab2->cxGrid21);
    qui::showOnlyColumns(*cxTab2->cxGrid22, kSheetLineCaptions);
    formatQuantities(*cxTab2->cxGrid22);
  };
  cxTab2->bind(*this, std::move(setup), std::move(hooks));
}

void TF_Kcpd::bindQueryTab() {
  docs::QueryTab& q = *cxTab3;
  // With this choice hidden, the list is either documents (rDjb) or detail (rMxb). The search
  // relies on that: whatever is not rDjb is treated as detail.
  q.rHzb->hide();
  q.showKeyField(u"单据编号信息："_s);
  q.setNumberColumn(u"gl_djh"_s);
  q.setListPrint(docs::QueryList::Documents, {.title = u"库存盘点单据表"_s});
  q.setListPrint(docs::QueryList::Detail, {.title = u"库存盘点明细表"_s});
  btnUnChkAll = qui::namedButton(&q, u"btnUnChkAll"_s, u"取消盘点之后的全部单据"_s);
  q.addCommand(btnUnChkAll);
  connect(btnUnChkAll, &QPushButton::clicked, this, &TF_Kcpd::unauditAfterLastStocktake);
  q.search = [this] { searchAudited(); };
  q.currentChanged = [this] { showAuditedLines(); };
  q.viewDocument = [this](const QString& no) { previewSaved(no); };
  // The caption follows what searchAudited compares the key with: the sheet number in the document
  // list, the goods' number, g_jm or name in the detail list.
  connect(q.rMxb, &QRadioButton::toggled, this,
          [this](bool detail) { cxTab3->keyLabel->setText(detail ? u"商品名称编号："_s : u"单据编号信息："_s); });
}

qdb::Query& TF_Kcpd::lineQuery() { return F_DataModule->Q_Kcpdsp; }

qdb::QueryModel& TF_Kcpd::lineModel() { return F_DataModule->D_Kcpdsp; }

void TF_Kcpd::openLines(const QString& number) {
  docs::openDocumentLines(F_DataModule->Q_Kcpdsp, kind(), kSheetLineColumns, number, true);
  // Runs after the lines are opened, since the captions and formats apply to the columns of the
  // result.
  qui::showOnlyColumns(*cxGrid, kind().lineCaptions);
  formatQuantities(*cxGrid);
}

void TF_Kcpd::prepareShowing() {
  // The right is asked again at each showing, not once in the constructor, so the button follows
  // the operator's present rights.
  btnUnChkAll->setVisible(checkRight(u"kcgl"_s, 13));
  applyFormats();
}

void TF_Kcpd::applyFormats() {
  for (qui::DataGrid* g : {cxGrid, cxTab2->cxGrid21, cxTab2->cxGrid22, cxTab3->cxGrid2, cxTab3->cxGrid3})
    formatQuantities(*g);
}

// Works both ways: the warehouse is locked by the first line and can be chosen again once the last
// one is removed.
void TF_Kcpd::afterLinesChanged() {
  updateBottomJe();
  // The warehouse counted is the lines': it is chosen before the first line.
  comCk->setEnabled(!hasLines());
}

// The totals are summed in the database under the entry's number and not taken from the grid; an
// empty sheet shows 0 in the quantity format.
void TF_Kcpd::updateBottomJe() {
  const QVariantMap n{{u"n"_s, entry().number()}};
  tkcsl->setText(
      formatByMask(queryValue(u"select ifnull(sum(kc_sl), 0) from jxc_kcpdsp where gl_djh = :n"_s, n).toDouble(),
                   qtyDisplayFormat(qtyDecimals)));
  tpdsl->setText(
      formatByMask(queryValue(u"select ifnull(sum(pd_sl), 0) from jxc_kcpdsp where gl_djh = :n"_s, n).toDouble(),
                   qtyDisplayFormat(qtyDecimals)));
}

docs::SaveRequest TF_Kcpd::saveRequest() {
  // The sums take the lines under this number whose a_name is the current operator.
  const QVariantMap n{{u"n"_s, entry().number()}, {u"op"_s, curOperatorName}};
  docs::SaveRequest r;
  // These totals go with the sheet's header, where the audited list reads pd_sl and kc_sl; the
  // pending list sums the lines itself.
  r.columns = {
      {u"pd_sl"_s,
       queryValue(u"select ifnull(sum(pd_sl), 0) from jxc_kcpdsp where gl_djh = :n and a_name = :op"_s, n).toDouble()},
      {u"kc_sl"_s,
       queryValue(u"select ifnull(sum(kc_sl), 0) from jxc_kcpdsp where gl_djh = :n and a_name = :op"_s, n).toDouble()}};
  return r;
}

bool TF_Kcpd::checkDj(const QString& docNo) { return service().audit(docNo); }

void TF_Kcpd::importCounts() {
  if (comCk->count() == 0) return qui::info(u"请添加仓库信息！"_s);
  // Must come before the dialog, which works on the current pick target; this points it at the
  // sheet being entered.
  targetEntry();
  // The dialog's result is not looked at: the refresh below also runs after a cancel, so lines
  // written before it still appear.
  if (QDialog* dialog = commandForm(u"TF_Kcpd_Import"_s)) qui::runModal(*dialog);
  // Cleared so that a dialog opened later does not find this sheet as its target.
  docs::currentPickTarget() = {};
  numberLabel->setText(entry().number());
  openGridViewData(entry().number());
  setButtons();
  if (hasLines()) showLineButtons(true);
  // Comes last because it asks hasLines, which needs the lines reopened above.
  afterLinesChanged();
}

void TF_Kcpd::searchAudited() {
  docs::QueryTab& tab = *cxTab3;
  qui::DataGrid* list = tab.cxGrid2;
  // The escape '\\' in the statements below must stay in step with the character containsPattern
  // uses to escape wildcards in the key.
  QVariantMap p{
      {u"from"_s, tab.fromDate()}, {u"to"_s, tab.toDateEnd()}, {u"k"_s, qdb::containsPattern(safeName(tab.key()))}};
  // Called before either query is opened, because it may add :op to p; its text then takes the
  // place of %1.
  const QString scope = warehouseScope(p);
  if (tab.rDjb->isChecked()) {
    // One grid serves two queries, each with its own model. The model is exchanged only when the
    // kind of list changes, not at each search.
    if (list->queryModel() != &F_DataModule->D_Kcpdcx) list->setQueryModel(&F_DataModule->D_Kcpdcx);
    openQuery(
        F_DataModule->Q_Kcpdcx,
        u"select a.gl_djh, a.pd_rq, a.pd_sl, a.kc_sl, a.pd_sl - a.kc_sl as cysl, c.ck_name, a.a_name, a.pd_checker, "
        "a.pd_chkrq, a.pd_note, a.id from jxc_kcpd a left join jxc_ckxx c on c.ck_sn = a.ck_sn "
        "where a.pd_status = 1 and a.pd_rq >= :from and a.pd_rq <= :to and a.gl_djh like :k escape '\\'%1 "
        "order by a.gl_djh desc"_s.arg(scope),
        p);
    qui::showOnlyColumns(*list, kAuditedListCaptions);
  } else {
    if (list->queryModel() != &F_DataModule->D_Kcpdcx2) list->setQueryModel(&F_DataModule->D_Kcpdcx2);
    // One row for each sheet line. The three key comparisons stand in brackets, so status, dates
    // and warehouse scope hold for each of them; without the brackets a match on g_jm or name
    // would bypass the earlier conditions.
    openQuery(
        F_DataModule->Q_Kcpdcx2,
        u"select s.id, s.gl_djh, a.pd_rq, s.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, s.pd_sl, s.kc_sl, "
        "s.pd_sl - s.kc_sl as cysl, s.pd_dj, s.pd_zje, c.ck_name, a.a_name, a.pd_checker, a.pd_chkrq "
        "from jxc_kcpdsp s join jxc_kcpd a on a.gl_djh = s.gl_djh left join jxc_goods g on g.g_sn = s.g_sn "
        "left join jxc_ckxx c on c.ck_sn = a.ck_sn where a.pd_status = 1 and a.pd_rq >= :from and a.pd_rq <= :to "
        "and (s.g_sn like :k escape '\\' or ifnull(g.g_jm, '') like :k escape '\\' "
        "or ifnull(g.g_name, '') like :k escape '\\')%1 order by s.gl_djh desc, s.id"_s.arg(scope),
        p);
    qui::showOnlyColumns(*list, kDetailCaptions);
  }
  formatQuantities(*list);
  // Brings the lower grid in line with the new result: it shows the current sheet's lines, or is
  // emptied for the detail list.
  showAuditedLines();
}

void TF_Kcpd::showAuditedLines() {
  qui::DataGrid* lines = cxTab3->cxGrid3;
  if (lines->queryModel() != &F_DataModule->D_Kcpdcx1) lines->setQueryModel(&F_DataModule->D_Kcpdcx1);
  // The number is empty both in the detail list and when no sheet is current. Either way the query
  // is closed, so the lines of a sheet shown earlier do not remain.
  const QString number = cxTab3->rDjb->isChecked() ? cxTab3->currentNumber() : QString();
  if (number.isEmpty()) {
    F_DataModule->Q_Kcpdcx1.close();
    return;
  }
  openQuery(F_DataModule->Q_Kcpdcx1,
            u"select %1 from jxc_kcpdsp s left join jxc_goods g on g.g_sn = s.g_sn where s.gl_djh = :n "
            "order by s.id desc"_s.arg(kSheetLineColumns),
            {{u"n"_s, number}});
  qui::showOnlyColumns(*lines, kSheetLineCaptions);
  formatQuantities(*lines);
}

void TF_Kcpd::unauditAfterLastStocktake() {
  docs::QueryTab& tab = *cxTab3;
  // The command shares the state of the single unaudit button: while that is disabled, nothing
  // happens, even if this one is visible.
  if (!tab.btn_UnChk->isEnabled()) return;
  if (!tab.rDjb->isChecked()) return qui::info(tab.unauditOutsideListText);
  // Some sheet must be current, but it does not decide where the walk begins. That is the sheet
  // lastAuditedStocktake returns, which may be another than the selected one; the question
  // therefore names its number and date.
  if (tab.currentNumber().isEmpty()) return;
  const std::optional<posting::StocktakeSheet> sheet = posting::lastAuditedStocktake();
  // Without an audited sheet there is no starting point, and the command ends without a message.
  if (!sheet) return;
  if (!qui::question(u"您的操作将取消审核最后一笔库存盘点单：\r\n\r\n单号："_s + sheet->docNo + u"，开单日期："_s +
                     sheet->date + u"，"_s + u"\r\n\r\n"_s + u"之后的所有其他业务单据，确认吗？"_s))
    return;
  // Date and row come from the sheet named in the question, so the operator's consent and the walk
  // refer to the same one.
  const posting::CascadeOutcome outcome = posting::unauditBookedAfter(sheet->date, sheet->lastRow);
  // If 5 documents were collected and the third failed after 2 were taken back, the message gives
  // 5 and 2 and names the failed number.
  if (outcome.failure) {
    // What was taken back stays so: the operator reads how far the walk came, then the error.
    qui::info(u"取消审核未完成，共"_s + QString::number(outcome.collected) + u"个单据，"_s + u"\r\n\r\n"_s +
              u"已取消审核 "_s + QString::number(outcome.undone) + u" 个单据，单据 "_s + outcome.failedDocNo +
              u" 取消审核时出错："_s);
    // The search runs before the error is raised again, so the list already shows what was taken
    // back when the error appears.
    tab.runSearch();
    // Rethrown inside runGuarded so the stored exception is handled like one raised on the spot.
    // The test above guarantees it is not null, which rethrow_exception requires.
    runGuarded([&] { std::rethrow_exception(outcome.failure); });
    return;
  }
  qui::info(u"取消审核完成，共"_s + QString::number(outcome.collected) + u"个单据，"_s + u"\r\n\r\n"_s +
            u"取消审核 "_s + QString::number(outcome.undone) + u" 个单据。"_s);
  tab.runSearch();
}
