/*
 * Drives a stock movement document whose lines take from open lines of source documents. What
 * differs by kind (tables, column names, captions, queries) comes from MovementFormKind, so the
 * code here names few columns outright. Lines can reach the entry by barcode or as a whole source
 * from the fourth tab; updateBottomJe then sums them again and locks party and warehouse. The
 * pending and query tabs are configured here and call back into the form. Lists are shown through
 * queries of the shared F_DataModule: a query is opened first, then the lower list follows the
 * current row of its grid.
 */
#include "documents/movementform.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postingdb.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "documents/columnrights.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/report/report.h"
#include "platform/ui/activation.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "queries/lowerpanel.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// The columns a document list leads with: none when the party leads as the statement gives it,
// else the number, date, warehouse and quantity before the party.
QStringList documentListLeads(const MovementFormKind& k) {
  if (k.partyLeadsLists) return {};
  return {u"gl_djh"_s, k.headerColumn("rq"), u"ck_name"_s, k.headerColumn("zsl")};
}

// Reads the grid's current row, or row 0 when no row is current, so a freshly opened list already
// yields a value. A missing, closed or empty query gives an empty string, which callers such as
// showOpenLines take as nothing selected.
QString cell(const qui::DataGrid* grid, const QString& column) {
  qdb::Query* q = grid->query();
  if (!q || !q->isOpen() || q->recordCount() == 0) return {};
  const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
  return q->value(row, column).toString();
}

void captions(qui::DataGrid* grid, const QList<std::pair<QString, QString>>& shown) {
  for (const auto& [column, caption] : shown) grid->setCaption(column, caption);
}

void hideColumns(qui::DataGrid* grid, const QStringList& columns) {
  for (const QString& c : columns) grid->setColumnHidden(c, true);
}

// A quantity column summed in the footer, and so in the list print's "合计".
void quantityWithSum(qui::DataGrid& grid, const QString& column) {
  setQtyColumnFormat(grid, column);
  setQtySummaryFormat(grid, column);
}

// The columns of the pending and audited document lists' reports: the party is left out.
QStringList headerPrintColumns(const MovementFormKind& k) {
  return {u"gl_djh"_s, k.headerColumn("rq"), u"ck_name"_s,          k.headerColumn("zsl"),
          u"u_name"_s, u"a_name"_s,          k.headerColumn("note")};
}

}  // namespace

MovementForm::MovementForm(DocumentRules& rules, const MovementFormKind& movement, QWidget* parent)
    : DocumentForm(rules, parent), movement_(movement) {
  const MovementFormKind& k = movement_;
  btnAddOld->setText(u"商品添加(F2)"_s);
  trksl = new QDoubleSpinBox(cxTab1);
  trksl->setObjectName(u"trksl"_s);
  // A QDoubleSpinBox starts with a range of 0 to 99.99 and clamps to it, so without this wider
  // range a total of 250 would show as 99.99.
  trksl->setRange(-1e12, 1e12);
  trksl->setDecimals(qtyDecimals);
  trksl->setReadOnly(true);
  trksl->setFocusPolicy(Qt::NoFocus);
  trksl->setButtonSymbols(QAbstractSpinBox::NoButtons);
  addHeaderField(k.moveWord + u"数量："_s, trksl);
  captions(cxGrid, {{u"g_sn"_s, u"商品编号"_s},
                    {u"g_name"_s, u"商品名称"_s},
                    {u"dw_name"_s, u"单位"_s},
                    {u"gg_name"_s, u"规格型号"_s},
                    {u"color_name"_s, u"颜色"_s},
                    {k.movement.lineQuantity, k.moveWord + u"数量"_s},
                    {k.movement.lineSourceNumber, k.sourceWord + u"单号"_s},
                    {u"t_jhrq"_s, u"交货日期"_s}});
  hideColumns(cxGrid, {u"id"_s, u"id2"_s, u"a_name"_s, u"g_jm"_s, u"gl_djh"_s});
  buildPendingTab();
  buildQueryTab();
  buildOpenSourcesTab();
  // Connected after the tabs are built, so building them triggers no search. Each later switch to
  // the open-sources tab reads the list again, which picks up movements made meanwhile.
  connect(cxPageControl, &QTabWidget::currentChanged, this, [this](int index) {
    if (cxPageControl->widget(index) == cxTab4) searchOpenSources();
  });
}

// ---- entry tab ----

void MovementForm::showEntryLines() {
  // The lines are reopened before updateBottomJe sets the total and the lock. Party and warehouse
  // cannot be chosen once lines stand, so the focus goes to the handler.
  numberLabel->setText(entry().number());
  openGridViewData(entry().number());
  updateBottomJe();
  comUser->setFocus();
}

// The kind holds a pointer to a member of the data module, and ->* picks that query; two forms of
// the same kind would therefore share one entry query.
qdb::Query& MovementForm::lineQuery() { return F_DataModule->*movement_.entryLines; }

qdb::QueryModel& MovementForm::lineModel() { return F_DataModule->*movement_.entryLinesModel; }

void MovementForm::openLines(const QString& number) { openMovementEntryLines(movement_, number); }

// Needs the query and open-sources tabs built, since it clears their fields. An empty openMode
// also leaves no line dialog mode standing from earlier work. The source period becomes the month
// so far: on the 17th it runs from the 1st to the 17th.
void MovementForm::resetHeader() {
  trksl->setValue(0);
  openParam.clear();
  openMode.clear();
  dialogFlag.clear();
  tKey->clear();
  tKey4->clear();
  const QDate today = qos::Clock::today();
  tdate41->setDate(QDate(today.year(), today.month(), 1));
  tdate42->setDate(today);
}

// Call this after a change to the entry's lines: it sets the line buttons, locks or frees the
// header and sums anew. Once hasLines is false again, party and warehouse can be chosen again.
void MovementForm::updateBottomJe() {
  const bool lines = hasLines();
  showLineButtons(lines);
  // Party and warehouse are those of the sources the lines come from.
  for (QWidget* w :
       {static_cast<QWidget*>(comCk), static_cast<QWidget*>(partyBox), static_cast<QWidget*>(btnSeleParty)})
    w->setEnabled(!lines);
  // The total comes from the line table, not from the grid. It counts this operator's rows under
  // the entry's number: quantities 3 and 4 give 7, and ifnull turns the null sum of no rows into
  // 0. Rows with g_sn '00000000' stay out.
  const StockMovementKind& m = movement_.movement;
  trksl->setValue(queryValue(u"select ifnull(sum([%1]), 0) from [%2] where gl_djh = :no and a_name = :op "
                             "and g_sn <> '00000000'"_s.arg(m.lineQuantity, m.lines),
                             {{u"no"_s, entry().number()}, {u"op"_s, curOperatorName}})
                      .toDouble());
}

// Accepts a code only when the lookup finds a goods with an open source line in the chosen
// warehouse. An empty result means the refusal has already been raised here, so the caller needs
// no message of its own.
QString MovementForm::barcodeGoods(const QString& code) {
  const QString goods = goodsWithOpenLine(movement_.movement, code, getComboSn(comCk, comCk->currentIndex()));
  if (goods.isEmpty()) refuseScan(movement_.noBarcodeLine);
  return goods;
}

// Builds the line for a scanned goods from its first open source line in the chosen warehouse.
// With no such line it returns nullopt without a message, as barcodeGoods refuses that case
// itself; the two later refusals raise their own.
std::optional<QVariantMap> MovementForm::barcodeLine(const QString& goodsSn) {
  const StockMovementKind& m = movement_.movement;
  const std::optional<OpenSourceLine> open = firstOpenSourceLine(m, goodsSn, getComboSn(comCk, comCk->currentIndex()));
  if (!open) return std::nullopt;
  // id2 identifies the source line, so the test is on id2 and not on the goods number: the same
  // goods passes again when it comes from another source line. A repeated scan that finds the same
  // id2 is refused instead of raising the quantity.
  if (!queryValue(u"select 1 from [%1] where gl_djh = :no and id2 = :id2 limit 1"_s.arg(m.lines),
                  {{u"no"_s, entry().number()}, {u"id2"_s, open->id2}})
           .isEmpty()) {
    refuseScan(u"该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"_s);
    return std::nullopt;
  }
  const QString refusal = scanRefusal(goodsSn);
  if (!refusal.isEmpty()) {
    refuseScan(refusal);
    return std::nullopt;
  }
  // A scan counts as a quantity of 1, to be changed on the line afterwards. The source number and
  // id2 tie the line to what it takes from; id2 is also what the duplicate test above looks for.
  return QVariantMap{{u"g_sn"_s, goodsSn},
                     {m.lineQuantity, 1},
                     {m.lineSourceNumber, open->sourceNo},
                     {u"id2"_s, open->id2},
                     {u"t_jhrq"_s, posting::todayText()}};
}

// Hands on just the entry's number; the lines already stand in the line table under it, so they
// are not copied into the request.
SaveRequest MovementForm::saveRequest() {
  SaveRequest r;
  r.values = {{kMovementEntryNumber, entry().number()}};
  return r;
}

void MovementForm::prepareShowing() {
  // With csCgyh at 1, roles other than 100001 are offered only warehouses whose ck_asn list holds
  // their operator number. The commas on both sides force whole matches: in ',12,15,' the search
  // for ',15,' succeeds while ',5,' finds nothing, although a bare 5 would match inside 15. This
  // branch passes no caption for all warehouses; the other one does.
  if (csCgyh == u"1" && curRoleSn != u"100001")
    fillComboKeyedWhere(comCk3, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s,
                        u"instr(',' || ck_asn, ',' || :op || ',') > 0"_s, {}, {{u"op"_s, curOperatorSn}});
  else
    fillComboKeyed(comCk3, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s, u"所有仓库"_s);
  comCk3->setCurrentIndex(0);
  const KindRights& rights = kind().rights;
  // Each right switches two controls: auditing the tab's button and the list menu's action fetched
  // in buildPendingTab, revoking an audit the single and the whole-list button. A change to one of
  // a pair must reach the other, or a second way to the command gets out of step.
  const bool audit = checkRight(rights.module, rights.audit), unaudit = checkRight(rights.module, rights.unaudit);
  cxTab2->btn_Check->setEnabled(audit);
  btnRChk->setEnabled(audit);
  cxTab3->btn_UnChk->setEnabled(unaudit);
  cxTab3->btn_UnChkAll->setEnabled(unaudit);
  const MovementFormKind& k = movement_;
  const StockMovementKind& m = k.movement;
  setQtyColumnFormat(*cxGrid, m.lineQuantity);
  setQtySummaryFormat(*cxGrid, m.lineQuantity);
  setQtyColumnFormat(*cxTab2->cxGrid21, k.headerColumn("zsl"));
  setQtySummaryFormat(*cxTab2->cxGrid21, k.headerColumn("zsl"));
  setQtyColumnFormat(*cxTab2->cxGrid22, m.lineQuantity);
  for (const QString& c : {m.moved, m.sourceQuantity}) setQtyColumnFormat(*cxGrid42, c);
  for (const QString& c : {k.sourceColumn("yfje"), k.sourceColumn("sfje")}) setMoneyColumnFormat(*cxGrid41, c);
  for (const QString& c : {k.sourceLineColumn("taxdj"), k.sourceLineColumn("zje")}) setMoneyColumnFormat(*cxGrid42, c);
  applyColumnRights(*cxGrid41, kind().columnRights, KindGrid::MemberList);
  applyColumnRights(*cxGrid42, kind().columnRights, KindGrid::MemberLines);
}

// On the open-sources tab F2 searches, while the entry tab's button for adding goods names the
// same key. With the party panel open the key goes to the base form. Returning true marks the key
// as handled, and the base form is then not asked.
bool MovementForm::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2 && cxPageControl->currentWidget() == cxTab4 &&
      !(partyPanel && partyPanel->isVisible())) {
    searchOpenSources();
    return true;
  }
  return DocumentForm::formKeyDown(event);
}

// Serves the pending tab's view command and the query tab's viewDocument alike, so it relies on
// the document number alone and reads the header from the database. An empty number or a missing
// report ends it without a message.
void MovementForm::previewSaved(const QString& docNo) {
  if (docNo.isEmpty()) return;
  setPrinPara(docNo, u"2"_s);
  qreport::Report* report = preparedReport();
  if (!report) return;
  report->setVariable(u"comName"_s, ownCompany().name);
  report->setVariable(u"comTele"_s, ownCompany().tele);
  report->setVariable(u"comAddress"_s, ownCompany().address);
  report->setVariable(u"gldjh"_s, docNo);
  const MovementFormKind& k = movement_;
  qdb::Query q(&F_DataModule->ADOConn);
  // Left joins keep the header row when its warehouse, handler or party record is missing; the
  // fields concerned then become empty text. The nine selected columns are matched by position to
  // the names below, so both lists must change together. %10 is used twice because header and
  // party table share the name of the party number column.
  openQuery(q,
            u"select c.ck_name, h.[%1], h.[%2], u.u_name, s.[%3], s.[%4], s.[%5], s.[%6], h.[%7] "
            "from [%8] h left join jxc_ckxx c on c.ck_sn = h.ck_sn left join jxc_user u on u.u_sn = h.u_sn "
            "left join [%9] s on s.[%10] = h.[%10] where h.gl_djh = :n order by h.[%11] desc limit 1"_s.arg(
                k.headerColumn("rq"), k.headerColumn("note"), k.partyColumn("name"), k.partyColumn("lxr"),
                k.partyColumn("tele"), k.partyColumn("address"), k.headerColumn("checker"), k.header, k.partyTable,
                k.partyColumn("sn"), k.headerColumn("status")),
            {{u"n"_s, docNo}});
  if (!q.eof()) {
    const QString names[] = {u"ckName"_s,
                             u"jhDate"_s,
                             u"Note"_s,
                             u"uName"_s,
                             k.partyPrefix + u"Name"_s,
                             k.partyPrefix + u"Lxr"_s,
                             k.partyPrefix + u"Tele"_s,
                             k.partyPrefix + u"Address"_s,
                             u"chkName"_s};
    for (int i = 0; i < 9; ++i) report->setVariable(names[i], q.field(i).value().toString());
  }
  q.close();
  {
    qui::ActivationHold hold;
    report->preview(this);
  }
  F_DataModule->Q_GoodsPrin.close();
}

// The open-sources tab's lower list follows the form's height as the pending and query
// tabs' do.
void MovementForm::resizeEvent(QResizeEvent* event) {
  DocumentForm::resizeEvent(event);
  if (cxGrid42) queries::fitLowerGrid(*cxGrid42, height());
}

// ---- pending tab ----

// Pending documents of every operator, newest first, searched by number, warehouse or note;
// the lines' label names the warehouse; a line is edited by the source line it takes from.
void MovementForm::buildPendingTab() {
  const MovementFormKind& k = movement_;
  const StockMovementKind& m = k.movement;
  const QString zsl = k.headerColumn("zsl");
  PendingTab* t = cxTab2;
  PendingTabSetup setup;
  // The letters are aliases that the pending tab's statement must define: a is the document, b the
  // party, c the warehouse and d the handler. ck_sn, the party number and id are fetched too,
  // although the list hides them below.
  setup.listColumns = u"b.%1, a.gl_djh, a.%2, c.ck_name, a.%3, d.u_name, a.a_name, a.%4, a.ck_sn, a.%5, a.id"_s.arg(
      k.partyColumn("name"), k.headerColumn("rq"), zsl, k.headerColumn("note"), k.partyColumn("sn"));
  setup.partySearch = false;
  setup.lineColumns =
      u"s.id, s.gl_djh, s.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, s.%1, s.%2, s.t_jhrq, s.id2, "
      "g.g_sccs"_s.arg(m.lineQuantity, m.lineSourceNumber);
  setup.labelCaption = u"仓库："_s;
  setup.labelName = u"LabelCk"_s;
  setup.labelColumn = u"ck_name"_s;
  // The slots named for amounts carry quantities here: due is the document's total quantity and
  // lineTotal the line's, as this list shows no money.
  setup.amounts.due = zsl;
  setup.amounts.lineTotal = m.lineQuantity;
  setup.lineKey = u"id2"_s;
  setup.auditQuestion = u"您确定要审核当前选中的单据吗！"_s;
  setup.explanation = k.pendingExplanation;
  setup.printedColumns = headerPrintColumns(k);
  setup.listLayout = k.listLayouts.pending;
  setup.listMenu = {{u"btnRChk"_s, u"单据审核(&W)"_s, PendingCommand::Audit},
                    {u"btnRChak"_s, u"查看单据(&X)"_s, PendingCommand::View},
                    {u"btnRDele"_s, u"删除单据(&Y)"_s, PendingCommand::Delete},
                    {u"btnRPrin"_s, u"打印(&Z)"_s, PendingCommand::Print},
                    {u"btnRExcel"_s, u"导出Excel表(&E)"_s, PendingCommand::Export}};
  setup.lineMenu = {{u"btnRAdd"_s, u"新增商品(&V)"_s, PendingCommand::AddLine},
                    {u"btnRModi"_s, u"修改商品(&W)"_s, PendingCommand::ModifyLine},
                    {u"btnRDel"_s, u"删除商品(&X)"_s, PendingCommand::DeleteLine}};
  PendingHooks hooks;
  hooks.view = [this](const QString& no) { previewSaved(no); };
  // setup and hooks are moved away and must not be read after this. The menus are handed over in
  // setup, so the audit action can be fetched only once bind has run.
  t->bind(*this, std::move(setup), std::move(hooks));
  t->cxGrid21->setLeadingColumns(documentListLeads(k));
  btnRChk = t->menuAction(PendingCommand::Audit);
  captions(t->cxGrid21, {{k.partyColumn("name"), k.partyCaption},
                         {u"gl_djh"_s, u"单据号"_s},
                         {k.headerColumn("rq"), u"开单日期"_s},
                         {u"ck_name"_s, u"仓库"_s},
                         {zsl, k.moveWord + u"数量"_s},
                         {u"u_name"_s, u"经办人"_s},
                         {u"a_name"_s, u"操作员"_s},
                         {k.headerColumn("note"), u"备注"_s}});
  hideColumns(t->cxGrid21, {u"ck_sn"_s, k.partyColumn("sn"), u"id"_s});
  captions(t->cxGrid22, {{u"gl_djh"_s, u"单据号"_s},
                         {u"g_sn"_s, u"商品编号"_s},
                         {u"g_name"_s, u"商品名称"_s},
                         {u"dw_name"_s, u"单位"_s},
                         {u"gg_name"_s, u"规格型号"_s},
                         {u"color_name"_s, u"颜色"_s},
                         {m.lineQuantity, u"数量"_s},
                         {m.lineSourceNumber, k.sourceWord + u"单号"_s},
                         {u"t_jhrq"_s, u"交货日期"_s},
                         {u"g_sccs"_s, u"生产厂商"_s}});
  hideColumns(t->cxGrid22, {u"id"_s, u"id2"_s});
  t->btn_Date->hide();
}

// ---- query tab ----

void MovementForm::buildQueryTab() {
  QueryTab* t = cxTab3;
  comCk3 = new QComboBox(t);
  comCk3->setObjectName(u"comCk3"_s);
  t->addFilterField(u"收货仓库："_s, comCk3);
  tKey = new QLineEdit(t);
  tKey->setObjectName(u"tKey"_s);
  qui::refuseReservedPunctuation(tKey);
  t->addFilterField(movement_.partyWord + u"/单据号："_s, tKey, 1);
  t->showUnauditAll();
  t->walkShowsRefusals = false;
  // The tab holds the controls, and the form supplies the queries through these callbacks. They
  // run after this method has returned, so they capture the form and read the chosen view and the
  // fields at that time.
  t->search = [this] { searchAudited(); };
  t->unauditOutsideListText = u"取消审核只能在单据表进行！"_s;
  // A click or a move by the keys shows the lines of the row reached.
  t->currentChanged = [this] { showAuditedLines(); };
  t->setNumberColumn(u"gl_djh"_s);
  t->viewDocument = [this](const QString& no) { previewSaved(no); };
  // Each view prints under its own title, with the columns of its list report.
  const MovementFormKind& k = movement_;
  const StockMovementKind& m = k.movement;
  const QString word = k.moveWord;
  t->setListPrint(
      QueryList::Documents,
      {.title = word + u"单据清单"_s, .layoutFile = k.listLayouts.documents, .columns = headerPrintColumns(k)});
  t->setListPrint(QueryList::Summary, {.title = u"商品"_s + word + u"汇总表"_s,
                                       .layoutFile = k.listLayouts.summary,
                                       .columns = {u"g_sn"_s, u"g_name"_s, u"dw_name"_s, k.headerPrefix + u"sl"_s,
                                                   k.sourceLinePrefix + u"sl"_s, u"g_kc"_s, u"gg_name"_s}});
  t->setListPrint(QueryList::Detail, {.title = u"商品"_s + word + u"明细表"_s,
                                      .layoutFile = k.listLayouts.detail,
                                      .columns = {u"g_sn"_s, u"g_name"_s, u"dw_name"_s, m.lineQuantity,
                                                  m.sourceQuantity, u"gl_djh"_s, k.headerColumn("rq")}});
}

AuditedCriteria MovementForm::criteria() const {
  // Read from the fields at every call, both for the upper list and for the summary's lower lines,
  // so date, warehouse and text limits reach the two statements in the same form.
  return {cxTab3->fromDate(), cxTab3->toDateEnd(), getComboSn(comCk3, comCk3->currentIndex()),
          safeName(tKey->text().trimmed())};
}

// Each view shows its own columns: one hidden in another view of the grid shows again here.
void MovementForm::searchAudited() {
  // One grid serves three views. Each branch opens its query, puts that query's model on the grid
  // and then names the columns, in this order because the column names differ from model to model.
  // When neither summary nor detail is chosen, the document list is shown.
  const MovementFormKind& k = movement_;
  const StockMovementKind& m = k.movement;
  const QString moved = k.moveWord + u"数量"_s, sourced = k.sourceWord + u"数量"_s;
  QueryTab* t = cxTab3;
  const AuditedCriteria c = criteria();
  if (t->rHzb->isChecked()) {
    openAuditedSummary(k, c);
    t->cxGrid2->setQueryModel(&F_DataModule->D_Rkhz);
    const QString movedSum = k.headerPrefix + u"sl"_s, sourcedSum = k.sourceLinePrefix + u"sl"_s;
    // The producer is read, not shown.
    qui::showOnlyColumns(*t->cxGrid2, {{u"g_sn"_s, u"商品编号"_s},
                                       {u"g_name"_s, u"商品名称"_s},
                                       {u"dw_name"_s, u"单位"_s},
                                       {u"gg_name"_s, u"规格型号"_s},
                                       {u"color_name"_s, u"颜色"_s},
                                       {movedSum, moved},
                                       {sourcedSum, sourced},
                                       {u"g_kc"_s, u"总库存数"_s},
                                       {u"g_bz"_s, u"备注"_s}});
    for (const QString& column : {movedSum, sourcedSum, u"g_kc"_s}) quantityWithSum(*t->cxGrid2, column);
  } else if (t->rMxb->isChecked()) {
    openAuditedDetail(k, c);
    t->cxGrid2->setQueryModel(&F_DataModule->D_Rklist);
    qui::showOnlyColumns(*t->cxGrid2, {{u"gl_djh"_s, u"单据号"_s},
                                       {k.headerColumn("rq"), k.moveWord + u"日期"_s},
                                       {u"g_sn"_s, u"商品编号"_s},
                                       {u"g_name"_s, u"商品名称"_s},
                                       {u"dw_name"_s, u"单位"_s},
                                       {u"gg_name"_s, u"规格型号"_s},
                                       {u"color_name"_s, u"颜色"_s},
                                       {m.lineQuantity, moved},
                                       {m.sourceQuantity, sourced},
                                       {k.partyColumn("name"), k.partyCaption},
                                       {k.headerColumn("checker"), u"审核人"_s},
                                       {k.headerColumn("chkrq"), u"审核日期"_s},
                                       {u"a_name"_s, u"操作员"_s},
                                       {m.lineSourceNumber, k.sourceWord + u"单号"_s},
                                       {u"t_jhrq"_s, u"交货日期"_s},
                                       {k.headerColumn("note"), u"备注"_s}});
    setQtyColumnFormat(*t->cxGrid2, m.sourceQuantity);
    quantityWithSum(*t->cxGrid2, m.lineQuantity);
  } else {
    openAuditedDocuments(k, c);
    t->cxGrid2->setQueryModel(&F_DataModule->D_Rkd);
    qui::showOnlyColumns(*t->cxGrid2, {{k.partyColumn("name"), k.partyCaption},
                                       {u"gl_djh"_s, u"单据号"_s},
                                       {k.headerColumn("rq"), u"开单日期"_s},
                                       {u"ck_name"_s, k.moveWord + u"仓库"_s},
                                       {k.headerColumn("zsl"), moved},
                                       {k.headerColumn("checker"), u"审核人"_s},
                                       {k.headerColumn("chkrq"), u"审核时间"_s},
                                       {u"u_name"_s, u"经办人"_s},
                                       {u"a_name"_s, u"操作员"_s},
                                       {k.headerColumn("note"), u"备注"_s}});
    quantityWithSum(*t->cxGrid2, k.headerColumn("zsl"));
  }
  // An empty list clears the lead order left by the document view, whose leading columns are not
  // all shown in the other two views of this grid.
  t->cxGrid2->setLeadingColumns(t->rDjb->isChecked() ? documentListLeads(k) : QStringList());
  showAuditedLines();
}

void MovementForm::showAuditedLines() {
  const MovementFormKind& k = movement_;
  const StockMovementKind& m = k.movement;
  QueryTab* t = cxTab3;
  // Detail rows are already single lines, so there is nothing to show beneath them: closing
  // Q_Rksp2 and putting its model on the grid empties the lower list, which may still hold the
  // lines of another view.
  if (t->rMxb->isChecked()) {
    F_DataModule->Q_Rksp2.close();
    t->cxGrid3->setQueryModel(&F_DataModule->D_Rksp2);
    t->setLinesCaption({});
    return;
  }
  setQtyColumnFormat(*t->cxGrid3, m.lineQuantity);
  // A document's lines stand under "单据的详细信息：", a goods' movements under "单据详细信息：".
  t->setLinesHeading(t->rHzb->isChecked() ? u"单据详细信息："_s : u"单据的详细信息："_s);
  if (t->rHzb->isChecked()) {
    t->setLinesCaption(cell(t->cxGrid2, u"g_name"_s));
    setQtyColumnFormat(*t->cxGrid3, m.sourceQuantity);
    openSummaryLines(k, criteria(), cell(t->cxGrid2, u"g_sn"_s));
    t->cxGrid3->setQueryModel(&F_DataModule->D_Rkhz2);
    captions(t->cxGrid3, {{u"gl_djh"_s, u"单据号"_s},
                          {u"g_sn"_s, u"商品编号"_s},
                          {u"g_name"_s, u"商品名称"_s},
                          {u"dw_name"_s, u"单位名称"_s},
                          {u"gg_name"_s, u"规格名称"_s},
                          {u"color_name"_s, u"颜色"_s},
                          {m.sourceQuantity, k.sourceWord + u"数量"_s},
                          {m.lineQuantity, k.moveWord + u"数量"_s},
                          {u"a_name"_s, u"操作员"_s},
                          {m.lineSourceNumber, k.sourceWord + u"单号"_s},
                          {k.partyColumn("name"), k.partyCaption},
                          {u"t_jhrq"_s, u"交货日期"_s}});
    return;
  }
  // An empty list gives an empty number: the caption is then cleared and the lines are opened for
  // that empty number, rather than left standing from the search before.
  const QString number = cell(t->cxGrid2, u"gl_djh"_s);
  t->setLinesCaption(number.isEmpty() ? QString() : number + u" "_s + cell(t->cxGrid2, u"ck_name"_s));
  openAuditedLines(k, number);
  // The model is set each time, since the summary view may have put D_Rkhz2 on this grid.
  t->cxGrid3->setQueryModel(&F_DataModule->D_Rksp2);
  captions(t->cxGrid3, {{u"g_sn"_s, u"商品编号"_s},
                        {u"g_name"_s, u"商品名称"_s},
                        {u"dw_name"_s, u"单位"_s},
                        {u"gg_name"_s, u"产品规格"_s},
                        {u"color_name"_s, u"颜色"_s},
                        {m.lineQuantity, k.moveWord + u"数量"_s},
                        {m.lineSourceNumber, k.sourceWord + u"单号"_s},
                        {u"t_jhrq"_s, u"交货日期"_s}});
}

// ---- sources with open lines ----

void MovementForm::buildOpenSourcesTab() {
  const MovementFormKind& k = movement_;
  const StockMovementKind& m = k.movement;
  cxTab4 = new QWidget(this);
  cxTab4->setObjectName(u"cxTab4"_s);
  cxPageControl->addTab(cxTab4, kind().tabCaptions.value(3));
  auto* layout = new QVBoxLayout(cxTab4);
  auto* filter = new QHBoxLayout;
  filter->addWidget(new QLabel(u"开单日期："_s, cxTab4));
  tdate41 = qui::dateEdit(u"tdate41"_s, cxTab4);
  filter->addWidget(tdate41);
  filter->addWidget(new QLabel(u"至"_s, cxTab4));
  tdate42 = qui::dateEdit(u"tdate42"_s, cxTab4);
  filter->addWidget(tdate42);
  auto* periodButton = new QToolButton(cxTab4);
  periodButton->setObjectName(u"btnMenu4"_s);
  periodButton->setText(u"▼"_s);
  QMenu* periods = qui::makePeriodMenu(cxTab4, tdate41, tdate42, [this] { searchOpenSources(); });
  connect(periodButton, &QToolButton::clicked, this,
          [periodButton, periods] { periods->popup(periodButton->mapToGlobal(QPoint(0, 26))); });
  filter->addWidget(periodButton);
  filter->addWidget(new QLabel(u"按"_s + k.partyWord + u"/单据号/单据备注查询："_s, cxTab4));
  tKey4 = new QLineEdit(cxTab4);
  tKey4->setObjectName(u"tKey4"_s);
  qui::refuseReservedPunctuation(tKey4);
  filter->addWidget(tKey4, 1);
  btnSearch4 = qui::namedButton(cxTab4, u"btnSearch4"_s, u"查询(F2)"_s);
  filter->addWidget(btnSearch4);
  layout->addLayout(filter);
  cxGrid41 = new qui::DataGrid(cxTab4);
  cxGrid41->setObjectName(u"cxGrid41"_s);
  cxGrid41->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid41->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The model goes on before the connections at the end: a Qt view gets a new selection model with
  // each new model, so a currentRowChanged connection made earlier would stay with the old one and
  // the lower list would no longer follow.
  cxGrid41->setQueryModel(&(F_DataModule->*k.openSourcesModel));
  captions(cxGrid41, {{m.sourceNumber, u"单据号"_s},
                      {k.sourceDate, u"开单日期"_s},
                      {k.sourceColumn("yfje"), k.partyPrefix == u"kh" ? u"应收金额"_s : u"应付金额"_s},
                      {k.sourceColumn("sfje"), k.partyPrefix == u"kh" ? u"实收金额"_s : u"实付金额"_s},
                      {u"ck_name"_s, u"仓库名称"_s},
                      {k.partyColumn("name"), k.listPartyCaption},
                      {u"u_name"_s, u"经办人"_s},
                      {u"a_name"_s, u"操作员"_s},
                      {k.sourceColumn("checker"), u"审核人"_s},
                      {k.sourceColumn("chkrq"), u"审核日期"_s},
                      {k.sourceColumn("note"), u"备注"_s}});
  // Hidden but needed: takeWholeSourceIntoEntry reads the party number, ck_sn and u_sn from the
  // current row, so they must stay in the statement.
  hideColumns(cxGrid41, {k.partyColumn("sn"), u"ck_sn"_s, u"u_sn"_s, k.sourceColumn("kmmc"), u"id"_s});
  layout->addWidget(cxGrid41, 3);
  auto* linesRow = new QHBoxLayout;
  linesRow->addWidget(new QLabel(u"单据的详细信息："_s, cxTab4));
  LabelJh = new QLabel(cxTab4);
  LabelJh->setObjectName(u"LabelJh"_s);
  linesRow->addWidget(LabelJh, 1);
  layout->addLayout(linesRow);
  cxGrid42 = new qui::DataGrid(cxTab4);
  cxGrid42->setObjectName(u"cxGrid42"_s);
  cxGrid42->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid42->setQueryModel(&(F_DataModule->*k.openLinesModel));
  captions(cxGrid42, {{m.sourceNumber, u"单据号"_s},
                      {u"g_sn"_s, u"商品编号"_s},
                      {u"g_name"_s, u"商品名称"_s},
                      {u"dw_name"_s, u"单位"_s},
                      {u"gg_name"_s, u"规格型号"_s},
                      {u"color_name"_s, u"颜色"_s},
                      {m.moved, k.moveWord + u"数量"_s},
                      {m.sourceQuantity, k.sourceWord + u"数量"_s},
                      {k.sourceLineColumn("taxdj"), u"单价"_s},
                      {k.sourceLineColumn("zje"), u"总金额"_s}});
  hideColumns(cxGrid42, {u"id2"_s});
  layout->addWidget(cxGrid42, 2);
  auto* commands = new QHBoxLayout;
  commands->addStretch(1);
  btn_Zdrk4 = qui::namedButton(cxTab4, u"btn_Zdrk4"_s, u"整单"_s + k.moveWord);
  btn_Qxck = qui::namedButton(cxTab4, u"btn_Qxck"_s, u"取消"_s + k.moveWord);
  btn_Export4 = qui::namedButton(cxTab4, u"btn_Export4"_s, u"导出"_s);
  btn_Exit4 = qui::namedButton(cxTab4, u"btn_Exit4"_s, u"退出"_s);
  for (QPushButton* b : {btn_Zdrk4, btn_Qxck, btn_Export4, btn_Exit4}) commands->addWidget(b);
  layout->addLayout(commands);

  connect(btnSearch4, &QPushButton::clicked, this, &MovementForm::searchOpenSources);
  connect(tKey4, &QLineEdit::returnPressed, this, &MovementForm::searchOpenSources);
  // A click or a move by the keys shows the open lines of the source reached.
  connect(cxGrid41->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &MovementForm::showOpenLines);
  connect(btn_Zdrk4, &QPushButton::clicked, this, &MovementForm::takeWholeSourceIntoEntry);
  connect(btn_Qxck, &QPushButton::clicked, this, &MovementForm::cancelSelected);
  connect(btn_Export4, &QPushButton::clicked, this, [this] {
    if (qui::gridHasRows(cxGrid41)) qui::exportGridWithDialog(*cxGrid41, kind().tabCaptions.value(3));
  });
  connect(btn_Exit4, &QPushButton::clicked, this, [this] { close(); });
}

QString MovementForm::selectedSource(const QString& column) const { return cell(cxGrid41, column); }

void MovementForm::searchOpenSources() {
  // The end of the period gets 23:59:59 so that its whole last day counts. Compared as text, a
  // bare date sorts before the same date with a time, and a document entered at 10:00 on that day
  // would drop out.
  openSourcesWithOpenLines(movement_, tdate41->date().toString(u"yyyy-MM-dd"_s),
                           tdate42->date().toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s,
                           safeName(tKey4->text().trimmed()));
  showOpenLines();
  // The focus moves to the list only while its tab is in front, so a search started from elsewhere
  // does not take the focus away.
  if (cxPageControl->currentWidget() == cxTab4) cxGrid41->setFocus();
}

void MovementForm::showOpenLines() {
  // With no source selected the lines query is closed and the label cleared, so lines of a source
  // no longer listed do not remain.
  const QString source = selectedSource(movement_.movement.sourceNumber);
  if (source.isEmpty()) {
    (F_DataModule->*movement_.openLines).close();
    LabelJh->clear();
    return;
  }
  openSourceOpenLines(movement_, source);
  LabelJh->setText(source + u" "_s + selectedSource(movement_.partyColumn("name")));
}

// The order matters. The number label and the lines are refreshed after takeWholeSource, so they
// show the entry as it then stands. The header is filled from the current row of the source list,
// which must not be searched again in between, and updateBottomJe follows because it locks party
// and warehouse once lines stand.
void MovementForm::takeWholeSourceIntoEntry() {
  const QString source = selectedSource(movement_.movement.sourceNumber);
  if (source.isEmpty()) return;
  if (!mayTakeWholeSource(source)) return;
  takeWholeSource(movement_.movement, entry(), source);
  numberLabel->setText(entry().number());
  // The document is saved with the source's party, warehouse, handler and note.
  setParty(selectedSource(movement_.partyColumn("sn")), selectedSource(movement_.partyColumn("name")));
  comCk->setCurrentIndex(qui::indexOfKey(comCk, selectedSource(u"ck_sn"_s)));
  comUser->setCurrentIndex(qui::indexOfKey(comUser, selectedSource(u"u_sn"_s)));
  tnote->setText(selectedSource(movement_.sourceColumn("note")));
  openGridViewData(entry().number());
  updateBottomJe();
  cxPageControl->setCurrentWidget(cxTab1);
  // The handler comes next, as after the picker's whole source; the button just pressed is gone.
  comUser->setFocus();
}

// The list is read again only when confirmAndCancel reports success; otherwise the list, its
// current row and the lower lines stay as they are.
void MovementForm::cancelSelected() {
  const QString source = selectedSource(movement_.movement.sourceNumber);
  if (source.isEmpty()) return;
  if (confirmAndCancel(movement_.movement, source)) searchOpenSources();
}

}  // namespace docs
