/*
 * Runs the entry, pending and query tabs for goods losses and goods overflows, two document kinds
 * that share one layout but differ in tables and column prefixes. The constructor hands both rule
 * sets to the base form, and the entry tab works on its kind(); the query tab has a selector of
 * its own, comType, read through queryKind(). The statements alias each kind's columns to shared
 * names such as sl, dj and zje, so one set of captions and formats serves both. A search fills the
 * upper query list, whose current row then decides what the lower grid shows. The results are held
 * in queries of F_DataModule.
 */
#include "stock/bsby.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "stock/bsbycx.h"
#include "stock/bsbyrules.h"
#include "stock/modidate.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Bsby, F_Bsby)

namespace {

// The entry's lines of either kind, under the names both share.
QString entryLineColumns(const docs::DocumentKind& kind) {
  // The kind's line prefix goes into the real column names and the aliases drop it again: with
  // prefix "bs", s.bs_sl is read as sl. formatLines and the captions rely on these aliases.
  return u"s.id, s.gl_djh, s.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, g.color_name, s.%1_dj as dj, "
         "s.%1_sl as sl, s.%1_zje as zje, s.%1_note as dnote, s.a_name"_s.arg(kind.linePrefix);
}

// Looks through all descendants, not just direct children, and does nothing when no object bears
// the old name.
void renameChild(QObject* parent, const QString& from, const QString& to) {
  if (QObject* child = parent->findChild<QObject*>(from)) child->setObjectName(to);
}

using Captions = QList<std::pair<QString, QString>>;

// Captions the columns shown and hides the others named: the grid keeps both by column name
// for every opening of its query.
void showColumns(qui::DataGrid& grid, const Captions& shown, const QStringList& hidden) {
  // Showing a column explicitly matters because one grid serves several column sets, and a column
  // hidden for an earlier list would otherwise stay hidden.
  for (const auto& [column, caption] : shown) {
    grid.setCaption(column, caption);
    grid.setColumnHidden(column, false);
  }
  // Hiding comes last, so a column named in both lists ends up hidden.
  for (const QString& column : hidden) grid.setColumnHidden(column, true);
}

const Captions kDocumentLines{{u"g_sn"_s, u"商品编号"_s}, {u"g_name"_s, u"商品名称"_s},  {u"gc_name"_s, u"商品类别"_s},
                              {u"dj"_s, u"单价"_s},       {u"sl"_s, u"数量"_s},          {u"zje"_s, u"总金额"_s},
                              {u"dw_name"_s, u"单位"_s},  {u"gg_name"_s, u"规格型号"_s}, {u"color_name"_s, u"颜色"_s},
                              {u"dnote"_s, u"备注"_s}};
const QStringList kHiddenLineColumns{u"id"_s, u"gl_djh"_s, u"g_jm"_s, u"a_name"_s, u"g_sccs"_s, u"g_bz"_s};

// The captions of the query lists' columns, in the order given; the number, date and quantity
// name the kind ("报损单号", "报损日期", "报损数量").
Captions queryCaptions(const QString& word, const QStringList& columns) {
  // Keyed by the statements' aliases. With the loss word 报损, gl_djh becomes 报损单号 and sl becomes
  // 报损数量, while the other captions are the same for both kinds.
  const QHash<QString, QString> captions{
      {u"gl_djh"_s, word + u"单号"_s}, {u"rq"_s, word + u"日期"_s},  {u"sl"_s, word + u"数量"_s},
      {u"dnote"_s, u"备注"_s},         {u"a_name"_s, u"操作员"_s},   {u"ck_name"_s, u"仓库名称"_s},
      {u"u_name"_s, u"经办人"_s},      {u"checker"_s, u"审核人"_s},  {u"chkrq"_s, u"审核日期"_s},
      {u"g_sn"_s, u"商品编号"_s},      {u"g_name"_s, u"商品名称"_s}, {u"dw_name"_s, u"单位"_s},
      {u"gg_name"_s, u"规格型号"_s},   {u"color_name"_s, u"颜色"_s}, {u"g_sccs"_s, u"生产厂商"_s},
      {u"g_bz"_s, u"备注"_s},          {u"dj"_s, u"单价"_s},         {u"zje"_s, u"总金额"_s}};
  // A column without an entry above gets an empty caption, so a new column in a query list needs a
  // caption here too.
  Captions shown;
  for (const QString& column : columns) shown.append({column, captions.value(column)});
  return shown;
}

// Price and amount in the money format, the quantity in the quantity format, both summed.
void formatLines(qui::DataGrid& grid) {
  // Works by alias, so it fits every grid whose statement yields dj, zje and sl, whichever kind is
  // shown.
  setMoneyColumnFormat(grid, u"dj"_s);
  setMoneyColumnFormat(grid, u"zje"_s);
  setMoneySummaryFormat(grid, u"zje"_s);
  setQtyColumnFormat(grid, u"sl"_s);
  setQtySummaryFormat(grid, u"sl"_s);
}

}  // namespace

// The order of the two kinds is relied on elsewhere: resetHeader picks index 0 to start a new
// document as a loss.
TF_Bsby::TF_Bsby(QWidget* parent)
    : docs::DocumentForm({{u"商品报损"_s, &stock::lossRules()}, {u"商品报溢"_s, &stock::overflowRules()}}, parent) {
  setObjectName(u"F_Bsby"_s);
  // The base form's kind selector under this form's name: both pointers mean the same widget, so a
  // change through one is seen through the other.
  comDjlx = comKind;
  comDjlx->setObjectName(u"comDjlx"_s);
  LabelTitle = qui::named(new QLabel(cxTab1), u"LabelTitle"_s);
  LabelTitle->setStyleSheet(u"font-size: 16pt; font-weight: bold;"_s);
  addHeaderField({}, LabelTitle, 1, comDjlx);
  LabelRq = headerCaption(dateCg);
  LabelRq->setObjectName(u"LabelRq"_s);
  // The grid's print items under the names this form gives them.
  renameChild(gridMenu, u"btnSubPrin"_s, u"btnPrinSub"_s);
  renameChild(gridMenu, u"btnRPrin1"_s, u"btnRDydj"_s);
  renameChild(gridMenu, u"btnRyl1"_s, u"btnRYldj"_s);
  // Without a barcode panel the menu offers no item for it, nor its separator.
  const QList<QAction*> items = gridMenu->actions();
  // indexOf gives -1 when the item is not in the menu, and 0 leaves no item before it; the test
  // for at > 0 keeps items[at - 1] in range in both cases. The list is a copy, so removing the
  // separator does not shift the positions read here.
  const qsizetype at = items.indexOf(btnRCode);
  if (at > 0 && items[at - 1]->isSeparator()) gridMenu->removeAction(items[at - 1]);
  gridMenu->removeAction(btnRCode);
  showColumns(*cxGrid, kind().lineCaptions, kHiddenLineColumns);
  connect(comDjlx, &QComboBox::currentIndexChanged, this, &TF_Bsby::kindChosen);
  // The connection above only reports later changes of the selector, so the captions of the
  // initial kind are set by hand.
  showKindCaptions();
  bindPendingTab();
  bindQueryTab();
}

TF_Bsby::~TF_Bsby() = default;

// The entry's lines are in a query of the data module, not in the form; openLines, resetHeader and
// the grid's model must all mean this same one.
qdb::Query& TF_Bsby::lineQuery() { return F_DataModule->Q_Bsby; }

qdb::QueryModel& TF_Bsby::lineModel() { return F_DataModule->D_Bsby; }

void TF_Bsby::openLines(const QString& number) {
  docs::openDocumentLines(F_DataModule->Q_Bsby, kind(), entryLineColumns(kind()), number, true);
}

// Formats the entry grid, the pending tab's line grid and both grids of the query tab alike, and
// ties the query tab's print button to the right to see cost.
void TF_Bsby::prepareShowing() {
  for (qui::DataGrid* grid : {cxGrid, cxTab2->cxGrid22, cxTab3->cxGrid2, cxTab3->cxGrid3}) formatLines(*grid);
  cxTab3->btn_Prin3->setEnabled(canSeeCost);
}

void TF_Bsby::resetHeader() {
  // A new document starts as a loss: the lines shown are those of the document just saved
  // or of the last showing, and hold the kind no longer.
  lineQuery().close();
  comDjlx->setEnabled(true);
  // Coming from an overflow, this changes the index and so runs kindChosen. When the index is
  // already 0 no signal is sent, hence the direct call of showKindCaptions below.
  comDjlx->setCurrentIndex(0);
  showKindCaptions();
}

void TF_Bsby::afterLinesChanged() {
  // The lines of a document are priced for its warehouse: it stays while they exist.
  if (comCk) comCk->setEnabled(!hasLines());
}

// The title repeats the selector's own text, while the date caption comes from the kind's rules,
// so both follow the selector.
void TF_Bsby::showKindCaptions() {
  LabelTitle->setText(comDjlx->currentText());
  LabelRq->setText(kind().captions.date);
}

// The captions follow in any case, but the date is only reset while the document has no lines;
// with lines the date entered is kept.
void TF_Bsby::kindChosen() {
  showKindCaptions();
  // The other kind starts on today's date with its own next number.
  if (!hasLines()) dateCg->setDate(qos::Clock::today());
}

void TF_Bsby::setScreenPrintVars(PrintVariables& vars) {
  vars.insert(u"title"_s, u"商品"_s + stock::lossOverflowWord(kind()) + u"单"_s);
  vars.insert(u"aName"_s, curOperatorName);
  vars.insert(u"dNote"_s, tnote->text().trimmed());
}

// ---- pending tab ----

void TF_Bsby::bindPendingTab() {
  docs::PendingTabSetup setup;
  setup.partySearch = false;
  // Asked for each document's kind, since losses and overflows stand together in the pending list
  // and their line columns carry different prefixes.
  setup.lineColumnsFor = [](const docs::DocumentKind& k) { return stock::lossOverflowLineColumns(k); };
  setup.searchCaption = u"请输入单据号或备注信息查询："_s;
  setup.auditQuestion = u"您确定要审核当前选中的单据吗！"_s;
  setup.listMenu = {{u"btnRCheck"_s, u"审核单据(&Y)"_s, docs::PendingCommand::Audit},
                    {u"btnRPrin"_s, u"删除单据(&Z)"_s, docs::PendingCommand::Delete}};
  setup.lineMenu = {};
  setup.explanation = docs::pendingExplanation(u"报损报溢单"_s);
  docs::PendingHooks hooks;
  // Only the number is passed in, so the kind, and with it the table to change, is worked out from
  // the number.
  hooks.editHeader = [](const QString& no) { return stock::changePendingDate(stock::lossOverflowKindOf(no), no); };
  hooks.view = [this](const QString& no) { previewSaved(no); };
  // setup and hooks are moved from here and must not be used afterwards. The view hook keeps a
  // pointer to this form.
  cxTab2->bind(*this, std::move(setup), std::move(hooks));
  docs::PendingTab& tab = *cxTab2;
  // The pending tab's controls under the names this form gives them.
  tab.cxGrid21->setObjectName(u"cxGrid51"_s);
  tab.cxGrid22->setObjectName(u"cxGrid52"_s);
  tab.btnAdd->setObjectName(u"btnAdd2"_s);
  tab.btnTab2Modi->setObjectName(u"btnModi2"_s);
  tab.btnDele->setObjectName(u"btnDele2"_s);
  tab.btn_Check->setObjectName(u"btn_Check2"_s);
  showColumns(*tab.cxGrid22, kDocumentLines, kHiddenLineColumns);
  tab.cxGrid22->setCountColumn(u"g_sn"_s);
  tab.cxGrid22->setCountNumberColumn(u"g_name"_s);
}

// ---- query tab ----

void TF_Bsby::bindQueryTab() {
  docs::QueryTab& tab = *cxTab3;
  comType = new QComboBox(&tab);
  comType->setObjectName(u"comType"_s);
  comType->addItems({u"商品报损"_s, u"商品报溢"_s});
  tab.addFilterField(u"单据类型："_s, comType);
  // Choosing another kind searches at once, so code that sets comType without wanting a search has
  // to block its signals, as the entering hook does.
  connect(comType, &QComboBox::currentIndexChanged, &tab, &docs::QueryTab::runSearch);
  // The query tab's controls under the names this form gives them.
  tab.btnSearch2->setObjectName(u"btnSearch1"_s);
  tab.btn_Cx->setObjectName(u"btn_Dele"_s);
  tab.btn_Prin3->setObjectName(u"btn_Prin"_s);
  renameChild(&tab, u"btnMenu"_s, u"btnMenu1"_s);
  tab.setNumberColumn(u"gl_djh"_s);
  // Numbers and dates are read whole.
  for (qui::DataGrid* grid : {tab.cxGrid2, tab.cxGrid3})
    for (const QString& column : {u"gl_djh"_s, u"rq"_s}) grid->setColumnFitsContents(column);
  // Each entry to the tab starts on losses with no advanced filter. The blocker lasts to the end
  // of the lambda and keeps the reset of comType from starting a search before the filters are
  // cleared.
  tab.entering = [this] {
    const QSignalBlocker block(comType);
    comType->setCurrentIndex(0);
    filterCkSn.clear();
    filterUserSn.clear();
    filterPdOnly = false;
  };
  tab.search = [this] { searchAudited(); };
  tab.currentChanged = [this] { showAuditedRows(); };
  tab.viewDocument = [this](const QString& no) { previewSaved(no); };
  tab.setAdvancedSearch([this] { runFilterDialog(); });
}

// Index 1 is the overflow, as in the order of comType's items; any other index, or no selector
// yet, gives the loss. This choice is independent of the kind on the entry tab.
const docs::DocumentKind& TF_Bsby::queryKind() const {
  return comType && comType->currentIndex() == 1 ? stock::overflowKind() : stock::lossKind();
}

// Returns the conditions shared by all the query lists and adds their bound values to p, keeping
// what p already holds. The text names the aliases a and c, so it only fits a statement built on
// auditedFrom.
QString TF_Bsby::auditedConditions(QVariantMap& p) const {
  const docs::DocumentTables& t = queryKind().tables;
  QString where = u"a.%1 = 1 and a.%2 >= :from and a.%2 <= :to"_s.arg(t.status, t.date);
  p.insert(u"from"_s, cxTab3->fromDate());
  p.insert(u"to"_s, cxTab3->toDateEnd());
  // Commas around both the warehouse's list and the operator's key make the match whole: key 2 is
  // not found in the list 12,3, because ",12,3," does not contain ",2,". A document without a
  // matching warehouse has a null list here and drops out.
  if (csCgyh == u"1" && curRoleSn != u"100001") {
    where += u" and instr(',' || c.ck_asn, ',' || :op || ',') > 0"_s;
    p.insert(u"op"_s, curOperatorSn);
  }
  if (!filterCkSn.isEmpty()) {
    where += u" and a.ck_sn = :ck"_s;
    p.insert(u"ck"_s, filterCkSn);
  }
  if (!filterUserSn.isEmpty()) {
    where += u" and a.u_sn = :u"_s;
    p.insert(u"u"_s, filterUserSn);
  }
  return where;
}

namespace {

// The losses a stocktaking booked carry this remark; the loss summary keeps to them, or
// leaves them out.
const QString kStocktakeLossNote = u"盘点库存报损"_s;

// An overflow gets no condition and no :pd value. For losses the ifnull matters: a null remark
// compared with <> is not true, so without it losses with no remark would vanish from the summary.
QString stocktakeLossCondition(const docs::DocumentKind& kind, bool only, QVariantMap& p) {
  if (kind.prefix != stock::lossKind().prefix) return {};
  p.insert(u"pd"_s, kStocktakeLossNote);
  return only ? u" and a.bs_note = :pd"_s : u" and ifnull(a.bs_note, '') <> :pd"_s;
}

// The header a with its warehouse c and handler d, and for lists of lines the line s and the
// goods g before them.
QString auditedFrom(const docs::DocumentKind& kind, bool lines) {
  // The left joins keep a document whose warehouse, handler or goods record is missing, with nulls
  // in those columns. Lines are joined strictly to their header, since the conditions test the
  // header's status and date.
  const docs::DocumentTables& t = kind.tables;
  const QString joins = u"left join jxc_ckxx c on c.ck_sn = a.ck_sn left join jxc_user d on d.u_sn = a.u_sn "_s;
  if (!lines) return u"from %1 a "_s.arg(t.header) + joins;
  return u"from %1 s join %2 a on a.gl_djh = s.gl_djh left join jxc_goods g on g.g_sn = s.g_sn "_s.arg(t.lines,
                                                                                                       t.header) +
         joins;
}

}  // namespace

void TF_Bsby::searchAudited() {
  docs::QueryTab& tab = *cxTab3;
  const docs::DocumentKind& k = queryKind();
  const docs::DocumentTables& t = k.tables;
  const QString word = stock::lossOverflowWord(k), line = k.linePrefix;
  const QString header = u"a.%1 as rq, a.gl_djh"_s.arg(t.date);
  const QString audit = u"a.%1 as checker, a.%2 as chkrq"_s.arg(t.checker, t.checkDate);
  QVariantMap p;
  // Fills p along with the text, so it must run before any openQuery below; the summary adds its
  // own :pd value in the same way.
  const QString where = auditedConditions(p);
  qui::DataGrid& list = *tab.cxGrid2;
  const QString title = u"商品"_s + word;
  switch (tab.shownList()) {
    case docs::QueryList::Summary: {
      const QString pd = stocktakeLossCondition(k, filterPdOnly, p);
      list.setQueryModel(&F_DataModule->D_BsbyHzb);
      // One row per goods number: lines of 3 and 2 of the same goods give sl 5. The descriptive
      // columns go through max() so that they do not split the group.
      openQuery(F_DataModule->Q_BsbyHzb,
                u"select s.g_sn, max(g.g_name) as g_name, sum(s.%1_sl) as sl, max(g.dw_name) as dw_name, "
                "max(g.gg_name) as gg_name, max(g.color_name) as color_name, max(g.g_sccs) as g_sccs, "
                "max(g.g_bz) as g_bz "_s.arg(line) +
                    auditedFrom(k, true) + u"where "_s + where + pd + u" group by s.g_sn order by s.g_sn"_s,
                p);
      showColumns(list,
                  queryCaptions(word, {u"g_sn"_s, u"g_name"_s, u"sl"_s, u"dw_name"_s, u"gg_name"_s, u"color_name"_s,
                                       u"g_sccs"_s, u"g_bz"_s}),
                  {});
      tab.setListPrint(docs::QueryList::Summary, {.title = title + u"汇总表"_s});
      break;
    }
    case docs::QueryList::Detail:
      list.setQueryModel(&F_DataModule->D_BsbyList3);
      openQuery(F_DataModule->Q_BsbyList3,
                u"select %1, a.a_name, s.g_sn, s.%2_sl as sl, s.%2_note as dnote, g.g_name, c.ck_name, d.u_name, %3, "
                "s.%2_dj as dj, s.%2_zje as zje "_s.arg(header, line, audit) +
                    auditedFrom(k, true) + u"where "_s + where + u" order by a.gl_djh desc, s.id"_s,
                p);
      showColumns(list,
                  queryCaptions(word, {u"rq"_s, u"gl_djh"_s, u"a_name"_s, u"g_sn"_s, u"sl"_s, u"dnote"_s, u"g_name"_s,
                                       u"ck_name"_s, u"u_name"_s, u"checker"_s, u"chkrq"_s, u"dj"_s, u"zje"_s}),
                  {});
      tab.setListPrint(docs::QueryList::Detail, {.title = title + u"明细表"_s});
      break;
    default:
      list.setQueryModel(&F_DataModule->D_Bsby1);
      openQuery(F_DataModule->Q_Bsby1,
                u"select a.gl_djh, a.%1 as rq, a.%2 as dnote, a.a_name, c.ck_name, d.u_name, %3, a.id "_s.arg(
                    t.date, t.note, audit) +
                    auditedFrom(k, false) + u"where "_s + where + u" order by a.gl_djh desc"_s,
                p);
      showColumns(list,
                  queryCaptions(word, {u"gl_djh"_s, u"rq"_s, u"dnote"_s, u"a_name"_s, u"ck_name"_s, u"u_name"_s,
                                       u"checker"_s, u"chkrq"_s}),
                  {u"id"_s});
      tab.setListPrint(docs::QueryList::Documents, {.title = title + u"单据表"_s});
      break;
  }
  // Selecting the first row gives the lower grid something to follow. The direct call after it
  // also covers an empty list, where no row is selected and the old lines must be cleared.
  if (qui::gridHasRows(&list)) list.selectRow(0);
  showAuditedRows();
}

// Fills the lower grid from the current row above: a goods' documents for the summary, a
// document's lines for the document list, and nothing for the detail list, which already shows
// single lines.
void TF_Bsby::showAuditedRows() {
  docs::QueryTab& tab = *cxTab3;
  const docs::DocumentKind& k = queryKind();
  qui::DataGrid& lower = *tab.cxGrid3;
  switch (tab.shownList()) {
    case docs::QueryList::Summary: {
      lower.show();
      lower.setQueryModel(&F_DataModule->D_BsbyList2);
      const QString goods = tab.currentValue(u"g_sn"_s).toString();
      // Without a current goods the query is closed, so that rows of an earlier selection do not
      // remain on show.
      if (goods.isEmpty()) {
        F_DataModule->Q_BsbyList2.close();
        tab.setLinesCaption({});
        return;
      }
      QVariantMap p{{u"g"_s, goods}};
      // Both functions write to p under different names, so the order in which they run does not
      // matter. Using the summary's own conditions makes these lines add up to the quantity in the
      // row above.
      const QString where = auditedConditions(p) + stocktakeLossCondition(k, filterPdOnly, p);
      openQuery(F_DataModule->Q_BsbyList2,
                u"select a.%1 as rq, a.gl_djh, s.%2_sl as sl, s.%2_dj as dj, s.%2_zje as zje, s.%2_note as dnote, "
                "a.a_name, c.ck_name, d.u_name, a.%3 as checker, a.%4 as chkrq "_s.arg(
                    k.tables.date, k.linePrefix, k.tables.checker, k.tables.checkDate) +
                    auditedFrom(k, true) + u"where "_s + where + u" and s.g_sn = :g order by a.id desc"_s,
                p);
      const QString word = stock::lossOverflowWord(k);
      showColumns(lower,
                  queryCaptions(word, {u"rq"_s, u"gl_djh"_s, u"sl"_s, u"dj"_s, u"zje"_s, u"dnote"_s, u"a_name"_s,
                                       u"ck_name"_s, u"u_name"_s, u"checker"_s, u"chkrq"_s}),
                  {});
      tab.setLinesCaption(tab.currentValue(u"g_name"_s).toString());
      return;
    }
    case docs::QueryList::Detail:
      lower.hide();
      tab.setLinesCaption({});
      return;
    default: {
      lower.show();
      lower.setQueryModel(&F_DataModule->D_BsbyList);
      const QString no = tab.currentNumber();
      tab.setLinesCaption(no);
      if (no.isEmpty()) {
        F_DataModule->Q_BsbyList.close();
        return;
      }
      docs::openDocumentLines(F_DataModule->Q_BsbyList, k, stock::lossOverflowLineColumns(k), no);
      showColumns(lower, kDocumentLines, kHiddenLineColumns);
      return;
    }
  }
}

void TF_Bsby::runFilterDialog() {
  TF_Bsby_Cx* filter = F_Bsby_Cx();
  // Kinds are told apart by address, which works because queryKind returns the very reference that
  // overflowKind gives.
  filter->overflow = &queryKind() == &stock::overflowKind();
  // The flag is a global that outlives the dialog: cleared first, so that an old value is not
  // taken for a confirmation, and cleared again once read. If it is still empty after the dialog,
  // the earlier filters stay and no search runs.
  dialogFlag.clear();
  qui::runModal(*filter);
  if (dialogFlag.isEmpty()) return;
  dialogFlag.clear();
  filterCkSn = filter->warehouseSn();
  filterUserSn = filter->handlerSn();
  filterPdOnly = filter->stocktakeOnly();
  cxTab3->runSearch();
}
