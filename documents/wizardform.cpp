/*
 * Puts the entry, pending and audited tabs of one or more wizard document kinds into one window.
 * services_, entryTabs, pendingTabs, queryTabs and audited_ run in parallel: the same index means
 * the same kind in each. The constructor builds the tabs and binds their callbacks, formActivate
 * resets them for a fresh showing, and switching to a list tab queries it again. Pending list,
 * audited list and print share the column helpers below, so the selected names and the captioned
 * names have to stay in step. In the audited list, a change of row leads through showAuditedLines
 * to the query behind the lines grid.
 */
#include "documents/wizardform.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "coreui/listprint.h"
#include "documents/documentpreview.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "documents/wizardtab.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/db/transaction.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/prompt.h"
#include "platform/ui/statusnote.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// Turns a field label into a column caption. simplified() first makes tabs and line breaks into
// plain spaces, so the last remove catches them too: "仓 库：" becomes "仓库".
QString withoutColon(QString caption) {
  caption.remove(u'：');
  return caption.simplified().remove(u' ');
}

// The header columns every list of a wizard kind shows, in the order shown: the header, its
// goods, warehouse and handler, and the value of the goods at its unit cost.
QString wizardListColumns(const DocumentKind& kind) {
  const WizardSteps& w = kind.shape.wizard;
  const DocumentTables& t = kind.tables;
  // The aliases are a contract with the statement around them: a is the document header, g the
  // goods, c the warehouse and d the handler. wizardGoodsJoin supplies g; searchAudited joins c
  // and d itself. zje is computed per row, so a cost of 12.5 and a quantity of 4 give 50, and a
  // null in either gives null.
  QStringList columns{u"a.[%1]"_s.arg(plainName(t.number)),
                      u"a.[%1]"_s.arg(plainName(t.date)),
                      u"c.ck_name"_s,
                      u"a.[%1]"_s.arg(plainName(w.goodsColumn)),
                      u"g.g_name"_s,
                      u"a.[%1]"_s.arg(plainName(w.costColumn)),
                      u"a.[%1]"_s.arg(plainName(w.quantityColumn)),
                      u"a.[%1] * a.[%2] as zje"_s.arg(plainName(w.costColumn), plainName(w.quantityColumn))};
  for (const QString& column : {t.checker, t.checkDate}) columns << u"a.[%1]"_s.arg(plainName(column));
  columns << u"d.u_name"_s << u"a.a_name"_s;
  for (const QString& column : {t.note, t.warehouse, t.handler, t.status})
    columns << u"a.[%1]"_s.arg(plainName(column));
  // These are selected but not named in wizardListShown, so the audited list keeps them out of
  // sight.
  columns << u"a.id"_s << u"g.g_jm"_s << u"g.dw_name"_s << u"g.gg_name"_s << u"g.color_name"_s;
  return columns.join(u", "_s);
}

// A left join, so a document whose goods row is missing still appears in the list, with its goods
// columns null.
QString wizardGoodsJoin(const DocumentKind& kind) {
  return u"left join jxc_goods g on g.g_sn = a.[%1]"_s.arg(plainName(kind.shape.wizard.goodsColumn));
}

// These names need the alias g, so a statement that searches them must contain wizardGoodsJoin.
const QStringList kGoodsSearchColumns{u"g.g_name"_s, u"g.g_jm"_s, u"g.g_sn"_s, u"g.gg_name"_s};

// The lines of a wizard document in the lists: the goods, the kind's price, quantity and total
// and the line's warehouse.
QString wizardListLineColumns(const DocumentKind& kind) {
  // A kind may leave price, quantity, total or warehouse unnamed; such a column is left out of the
  // select instead of producing an empty name. The alias s stands for the line and g for its
  // goods.
  const StagedLineColumns& c = kind.lineColumns;
  QStringList columns{u"s.id"_s, u"s.[%1]"_s.arg(plainName(kind.tables.number)), u"s.g_sn"_s, u"g.g_name"_s};
  for (const QString& column : {c.price, c.quantity, c.total})
    if (!column.isEmpty()) columns << u"s.[%1]"_s.arg(plainName(column));
  columns << u"g.dw_name"_s << u"g.gg_name"_s << u"g.color_name"_s;
  // The warehouse name comes from a subquery limited to one row. A join would repeat a line, and
  // inflate the totals under the grid, if two warehouse rows had the same number.
  if (!c.warehouse.isEmpty())
    columns << u"(select ck_name from jxc_ckxx where ck_sn = s.[%1] order by id limit 1) as ck_name"_s.arg(
                   plainName(c.warehouse))
            << u"s.[%1]"_s.arg(plainName(c.warehouse));
  columns << u"s.a_name"_s;
  return columns.join(u", "_s);
}

// The names here must match the output columns of wizardListLineColumns. Columns the kind leaves
// empty are skipped in the same way, both for captions and for formats.
void captionListLines(qui::DataGrid& grid, const DocumentKind& kind) {
  const StagedLineColumns& c = kind.lineColumns;
  const QList<std::pair<QString, QString>> shown{{u"g_sn"_s, u"商品编号"_s},
                                                 {u"g_name"_s, u"商品名称"_s},
                                                 {c.price, u"单价"_s},
                                                 {c.quantity, u"数量"_s},
                                                 {c.total, u"总金额"_s},
                                                 {u"dw_name"_s, u"单位"_s},
                                                 {u"gg_name"_s, u"规格型号"_s},
                                                 {u"color_name"_s, u"颜色"_s},
                                                 {u"ck_name"_s, wizardtext::lineWarehouseCaption(kind.shape.wizard)}};
  for (const auto& [column, caption] : shown)
    if (!column.isEmpty()) grid.setCaption(column, caption);
  for (const char* hidden : {"id", "ck_sn", "a_name"}) grid.setColumnHidden(QString::fromLatin1(hidden), true);
  grid.setColumnHidden(kind.tables.number, true);
  // The price gets a number format but no total below the grid, as a sum of unit prices says
  // nothing; quantity and total get both.
  if (!c.price.isEmpty()) setMoneyColumnFormat(grid, c.price);
  if (!c.quantity.isEmpty()) {
    setQtyColumnFormat(grid, c.quantity);
    setQtySummaryFormat(grid, c.quantity);
  }
  if (!c.total.isEmpty()) {
    setMoneyColumnFormat(grid, c.total);
    setMoneySummaryFormat(grid, c.total);
  }
}

// The columns of a kind's list with their captions: the pending list, the audited list (with
// the checker and the check date), or the list print.
enum class ListUse { Pending, Audited, Printed };

// The order of the pairs is the order of the columns. Printed stops after the eight common
// columns, Pending adds handler, operator and note for eleven, and Audited puts checker and check
// date before those three for thirteen. The same column may be captioned differently by use, as
// the cost is "单价" on paper and "成本价" on screen.
QList<std::pair<QString, QString>> wizardListShown(const DocumentKind& kind, ListUse use) {
  const WizardSteps& w = kind.shape.wizard;
  const DocumentTables& t = kind.tables;
  const bool printed = use == ListUse::Printed;
  QList<std::pair<QString, QString>> shown{{t.number, use == ListUse::Audited ? w.word + u"单号"_s : u"单据号"_s},
                                           {t.date, printed ? u"日期"_s : w.word + u"日期"_s},
                                           {u"ck_name"_s, withoutColon(kind.captions.warehouse)},
                                           {w.goodsColumn, u"商品编号"_s},
                                           {u"g_name"_s, u"商品名称"_s},
                                           {w.costColumn, printed ? u"单价"_s : u"成本价"_s},
                                           {w.quantityColumn, u"数量"_s},
                                           {u"zje"_s, u"总金额"_s}};
  if (printed) return shown;
  if (use == ListUse::Audited) shown << std::pair{t.checker, u"审核人"_s} << std::pair{t.checkDate, u"审核日期"_s};
  shown << std::pair{u"u_name"_s, u"经办人"_s} << std::pair{u"a_name"_s, u"操作员"_s} << std::pair{t.note, u"备注"_s};
  return shown;
}

void formatList(qui::DataGrid& grid, const DocumentKind& kind) {
  const WizardSteps& w = kind.shape.wizard;
  setMoneyColumnFormat(grid, w.costColumn);
  setQtyColumnFormat(grid, w.quantityColumn);
  setMoneyColumnFormat(grid, u"zje"_s);
  setQtySummaryFormat(grid, w.quantityColumn);
  setMoneySummaryFormat(grid, u"zje"_s);
}

}  // namespace

// Needs at least one kind, since the first one gives the window its title. The order of kinds
// fixes the index used throughout the form.
WizardForm::WizardForm(const QList<DocumentRules*>& kinds, QWidget* parent) : qui::BaseForm(parent) {
  const DocumentKind& first = kinds.first()->kind();
  setWindowTitle(first.caption);
  setClosesWhenOpeningFails(true);
  // Large on a large screen, where the lines grid gains the rows.
  setOpensLarge(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  cxPageControl = qui::named(new QTabWidget(this), u"cxPageControl"_s);
  layout->addWidget(cxPageControl);
  layout->addWidget(qui::makeStatusNote(this));
  // The services sit behind unique_ptr, so the list can grow without moving a service that an
  // earlier entry tab already refers to.
  for (DocumentRules* rules : kinds) {
    services_.push_back(std::make_unique<DocumentService>(*rules));
    auto* tab = new WizardTab(*rules, *services_.back(), *this, cxPageControl);
    entryTabs.append(tab);
  }
  for (int i = 0; i < kinds.size(); ++i) {
    const DocumentKind& kind = kinds[i]->kind();
    pendingTabs.append(new PendingTab(kind.printing.listTitle, cxPageControl));
    queryTabs.append(new QueryTab(kind.tabCaptions.value(2), cxPageControl));
  }
  // One counter runs over the three groups: with two kinds, cxTab1 and cxTab2 are entry tabs,
  // cxTab3 and cxTab4 pending, cxTab5 and cxTab6 audited. Entry tabs have to come first because
  // formActivate goes to index 0 to start on the first kind's entry.
  int index = 0;
  const auto addTab = [&](QWidget* tab, const QString& caption) {
    tab->setObjectName(u"cxTab%1"_s.arg(++index));
    cxPageControl->addTab(tab, caption);
  };
  for (WizardTab* tab : entryTabs) addTab(tab, tab->kind().tabCaptions.value(0));
  for (int i = 0; i < kinds.size(); ++i) addTab(pendingTabs[i], kinds[i]->kind().tabCaptions.value(1));
  for (int i = 0; i < kinds.size(); ++i) addTab(queryTabs[i], kinds[i]->kind().tabCaptions.value(2));
  // Must be sized before the loop, as bindQueryTab writes into audited_[i].
  audited_.resize(kinds.size());
  for (int i = 0; i < kinds.size(); ++i) {
    bindPendingTab(i);
    bindQueryTab(i);
  }
  // Entering a list tab drops the old search key and queries again, so a document saved or audited
  // on another tab shows up. Entry tabs match neither loop and keep their state.
  connect(cxPageControl, &QTabWidget::currentChanged, this, [this](int at) {
    QWidget* shown = cxPageControl->widget(at);
    for (PendingTab* tab : pendingTabs)
      if (tab == shown) {
        tab->tchkKey->clear();
        tab->runSearch();
      }
    for (QueryTab* tab : queryTabs)
      if (tab == shown) {
        tab->tchkKey->clear();
        tab->enter();
      }
  });
}

WizardForm::~WizardForm() = default;

// "-1" means no restriction and is stored as empty, which searchAudited skips. Nothing is queried
// here, so the filters take effect with the next search. formActivate clears them on a fresh
// showing; set them after it.
void WizardForm::setQueryFilters(const QString& warehouseSn, const QString& staffSn) {
  filterWarehouse_ = warehouseSn == u"-1" ? QString() : warehouseSn;
  filterStaff_ = staffSn == u"-1" ? QString() : staffSn;
}

void WizardForm::openDocumentLinesOf(int kindIndex, qdb::Query& lines, const QString& docNo) const {
  const DocumentKind& kind = services_[kindIndex]->kind();
  openDocumentLines(lines, kind, wizardListLineColumns(kind), docNo);
}

// Describes the pending list to its tab through a setup (columns, joins, menus, texts) and hooks
// (what to do on view, print, listing and line changes). The hooks hold kind by reference and the
// index by value, so the kind must live as long as the tab can call them.
void WizardForm::bindPendingTab(int i) {
  DocumentService& service = *services_[i];
  const DocumentKind& kind = service.kind();
  const WizardSteps& w = kind.shape.wizard;
  PendingTab* tab = pendingTabs[i];
  PendingTabSetup setup;
  setup.listColumns = wizardListColumns(kind);
  setup.listJoins = wizardGoodsJoin(kind);
  setup.searchColumns = kGoodsSearchColumns;
  setup.listOrder = u"a.[%1]"_s.arg(plainName(kind.tables.number));
  setup.partySearch = false;
  setup.shownColumns = wizardListShown(kind, ListUse::Pending);
  setup.lineColumns = wizardListLineColumns(kind);
  setup.listMenu = {{u"btnRCheck"_s, u"审核单据(&Y)"_s, PendingCommand::Audit},
                    {u"btnRDele"_s, u"删除单据(&Z)"_s, PendingCommand::Delete}};
  setup.lineMenu = {};
  setup.auditQuestion = u"您确定要审核当前选中的单据吗！"_s;
  setup.explanation = pendingExplanation(wizardtext::documentNoun(w));
  PendingHooks hooks;
  hooks.view = [this, &kind](const QString& no) { previewSavedDocument(kind, no, this); };
  hooks.print = [this, i, tab, &kind] {
    // An empty list prints nothing. The variables are empty too, which makes printDocumentList
    // leave out the period.
    if (qui::gridHasRows(tab->cxGrid21)) printDocumentList(i, *tab->cxGrid21, kind.printing.listTitle, {});
  };
  hooks.listed = [tab, &kind] { formatList(*tab->cxGrid21, kind); };
  // Goods that leave keep the cost they were given. The hook also needs both a cost column in the
  // header and a total column in the lines, otherwise its statement would have no column to name.
  if (!w.goodsLeaves && !w.costColumn.isEmpty() && !kind.lineColumns.total.isEmpty()) {
    // A goods that comes in is valued at its lines: their value over its quantity (1 when
    // none is given).
    hooks.linesChanged = [&kind](const QString& no) {
      const WizardSteps& k = kind.shape.wizard;
      const DocumentTables& t = kind.tables;
      // Line totals of 60 and 40 with a quantity of 8 give a cost of 12.5; with a quantity of 0 or
      // null the cost is 100, and with no lines left it is 0. The status condition confines the
      // change to pending documents, so an audited cost is not rewritten.
      execSql(
          u"update [%1] set [%2] = ifnull((select sum([%3]) from [%4] where [%5] = :no), 0) / "
          "(case when ifnull([%6], 0) = 0 then 1 else [%6] end) where [%5] = :no and [%7] = 0"_s.arg(
              plainName(t.header), plainName(k.costColumn), plainName(kind.lineColumns.total), plainName(t.lines),
              plainName(t.number), plainName(k.quantityColumn), plainName(t.status)),
          {{u"no"_s, no}});
    };
  }
  tab->bind(*this, {{kind.tabCaptions.value(0), &service}}, std::move(setup), std::move(hooks));
  captionListLines(*tab->cxGrid22, kind);
}

// Connects the kind's two audited grids to their own queries and gives the tab its callbacks. The
// callbacks pass only the index on and look the queries up in audited_ when they run.
void WizardForm::bindQueryTab(int i) {
  DocumentService& service = *services_[i];
  const DocumentKind& kind = service.kind();
  QueryTab* tab = queryTabs[i];
  AuditedList& a = audited_[i];
  // Each model keeps a plain pointer to its query, so a query must not be replaced while its model
  // is in use. Searches therefore reopen the same query object instead of making a new one.
  a.list = std::make_unique<qdb::Query>(&F_DataModule->ADOConn);
  a.lines = std::make_unique<qdb::Query>(&F_DataModule->ADOConn);
  a.listModel = std::make_unique<qdb::QueryModel>(a.list.get());
  a.linesModel = std::make_unique<qdb::QueryModel>(a.lines.get());
  tab->cxGrid2->setQueryModel(a.listModel.get());
  tab->cxGrid3->setQueryModel(a.linesModel.get());
  // The document list only.
  for (QRadioButton* r : {tab->rDjb, tab->rHzb, tab->rMxb}) r->hide();
  tab->showKeyField(u"商品编号："_s);
  tab->tchkKey->setPlaceholderText(u"回车键开始查询"_s);
  tab->setNumberColumn(kind.tables.number);
  tab->addUnauditKind(service);
  tab->search = [this, i] { searchAudited(i); };
  tab->currentChanged = [this, i] { showAuditedLines(i); };
  tab->viewDocument = [this, &kind](const QString& no) { previewSavedDocument(kind, no, this); };
  tab->print = [this, i, tab, &kind] {
    if (!qui::gridHasRows(tab->cxGrid2)) return;
    // The kind has one list title, worded for the pending list; taking "待审核" out of it makes it
    // fit audited documents.
    printDocumentList(i, *tab->cxGrid2, QString(kind.printing.listTitle).remove(u"待审核"_s),
                      queries::periodVariables(tab->fromDate(), tab->toDate()));
  };
  for (qui::DataGrid* g : {tab->cxGrid2, tab->cxGrid3}) g->setColumnFitsContents(kind.tables.number);
  captionListLines(*tab->cxGrid3, kind);
}

void WizardForm::searchAudited(int i) {
  const DocumentKind& kind = services_[i]->kind();
  const DocumentTables& t = kind.tables;
  QueryTab* tab = queryTabs[i];
  // The upper bound is toDateEnd, not the bare date, because the statement compares with <= and
  // documents dated during the last day belong to the period.
  QVariantMap p{
      {u"from"_s, tab->fromDate()}, {u"to"_s, tab->toDateEnd()}, {u"k"_s, qdb::containsPattern(safeName(tab->key()))}};
  QString sql =
      u"select %1 from [%2] a %3 left join jxc_ckxx c on c.ck_sn = a.[%4] "
      "left join jxc_user d on d.u_sn = a.[%5] where a.[%6] = 1 and a.[%7] >= :from and a.[%7] <= :to"_s.arg(
          wizardListColumns(kind), plainName(t.header), wizardGoodsJoin(kind), plainName(t.warehouse),
          plainName(t.handler), plainName(t.status), plainName(t.date));
  // Limits the list to warehouses whose ck_asn names the operator, except for one role. Only a
  // leading comma is added to ck_asn, so each number stored there needs a comma after it: with
  // "3,12," operator 12 is found, while operator 2 is not, since ",2," does not occur in ",3,12,".
  // A document without a warehouse row gives null and drops out.
  if (csCgyh == u"1" && curRoleSn != u"100001") {
    sql += u" and instr(',' || c.ck_asn, ',' || :op || ',') > 0"_s;
    p.insert(u"op"_s, curOperatorSn);
  }
  QStringList matches;
  // A null compared by like is never true, so ifnull is what keeps documents with missing goods
  // data in the list when no key is typed. The escape character has to agree with the one
  // containsPattern puts before wildcards.
  for (const QString& column : kGoodsSearchColumns) matches << u"ifnull(%1, '') like :k escape '\\'"_s.arg(column);
  sql += u" and ("_s + matches.join(u" or "_s) + u")"_s;
  if (!filterWarehouse_.isEmpty()) {
    sql += u" and a.[%1] = :w"_s.arg(plainName(t.warehouse));
    p.insert(u"w"_s, filterWarehouse_);
  }
  if (!filterStaff_.isEmpty()) {
    sql += u" and a.[%1] = :u"_s.arg(plainName(t.handler));
    p.insert(u"u"_s, filterStaff_);
  }
  sql += u" order by a.[%1] desc"_s.arg(plainName(t.number));
  openQuery(*audited_[i].list, sql, p);
  qui::showOnlyColumns(*tab->cxGrid2, wizardListShown(kind, ListUse::Audited));
  formatList(*tab->cxGrid2, kind);
  // The lines are refreshed explicitly because an empty result selects no row; without the call
  // the lines of the previous search would stay below an empty list.
  if (audited_[i].list->recordCount() > 0) tab->cxGrid2->selectRow(0);
  showAuditedLines(i);
  // Focus moves only when the tab is on screen, so a search on a hidden tab does not pull the
  // cursor away from another field.
  if (tab->isVisible()) tab->cxGrid2->setFocus();
}

// With no current document the lines query is closed, which empties the grid, instead of being
// opened for an empty number.
void WizardForm::showAuditedLines(int i) {
  QueryTab* tab = queryTabs[i];
  const QString no = tab->currentNumber();
  tab->setLinesCaption(no);
  if (no.isEmpty())
    audited_[i].lines->close();
  else
    openDocumentLinesOf(i, *audited_[i].lines, no);
}

// Prints through a temporary grid set on the list's own model, so paper and screen show the same
// rows without a second query and the columns on screen keep their layout. Non-empty variables
// also switch the period on in the preview.
void WizardForm::printDocumentList(int i, const qui::DataGrid& list, const QString& title,
                                   const QVariantMap& variables) {
  const DocumentKind& kind = services_[i]->kind();
  const DocumentTables& t = kind.tables;
  // The printed columns, over the list's own rows.
  qui::DataGrid print;
  print.setQueryModel(list.queryModel());
  const QList<std::pair<QString, QString>> printed = wizardListShown(kind, ListUse::Printed);
  qui::showOnlyColumns(print, printed);
  // What the list withholds from the operator, its print withholds too.
  for (const auto& [column, caption] : printed) print.setColumnWithheld(column, list.isColumnWithheld(column));
  for (const QString& column : {t.number, t.date}) print.setColumnFitsContents(column);
  formatList(print, kind);
  coreui::previewGridList(print, title, variables, {.period = !variables.isEmpty()});
}

// Null while a pending or audited tab is in front; formActivate and formKeyDown use that to tell
// lists from entry.
WizardTab* WizardForm::currentEntryTab() const { return qobject_cast<WizardTab*>(cxPageControl->currentWidget()); }

// Applies each kind's column rights to its five grids, and its command rights to the lists. It
// runs on every fresh showing, so the form follows the rights in force then.
void WizardForm::applyKindRights() {
  for (int i = 0; i < entryTabs.size(); ++i) {
    const DocumentKind& kind = services_[i]->kind();
    const ColumnRights& columns = kind.columnRights;
    applyColumnRights(*entryTabs[i]->linesGrid, columns, KindGrid::EntryLines);
    applyColumnRights(*pendingTabs[i]->cxGrid21, columns, KindGrid::PendingList);
    applyColumnRights(*pendingTabs[i]->cxGrid22, columns, KindGrid::PendingLines);
    applyColumnRights(*queryTabs[i]->cxGrid2, columns, KindGrid::QueryList);
    applyColumnRights(*queryTabs[i]->cxGrid3, columns, KindGrid::QueryLines);
    pendingTabs[i]->applyRights();
    const KindRights& r = kind.rights;
    // A right number of 0 means the kind defines no right for this, and the button stays enabled
    // without asking checkRight.
    queryTabs[i]->btn_UnChk->setEnabled(r.unaudit == 0 || checkRight(r.module, r.unaudit));
  }
}

// takeShowing tells a fresh showing from a mere return of focus. Only a fresh one goes to the
// first tab, clears the filters and restarts every entry, which would wipe a half-entered document
// if done on each activation.
void WizardForm::formActivate() {
  // Coming back from a picker, a line dialog or a preview keeps each document as the operator
  // left it.
  if (!takeShowing()) {
    if (WizardTab* tab = currentEntryTab()) tab->showLinesAgain();
    return;
  }
  cxPageControl->setCurrentIndex(0);
  filterWarehouse_.clear();
  filterStaff_.clear();
  applyKindRights();
  for (WizardTab* tab : entryTabs) {
    tab->prepare();
    tab->start();
  }
  prepareShowing();
}

// An entry tab gets every key and its answer is final. On the lists the pending tab's own handling
// comes first; F2 then searches and falls through to the switch, which reports it as used.
bool WizardForm::formKeyDown(QKeyEvent* event) {
  if (WizardTab* tab = currentEntryTab()) return tab->handleKey(event);
  QWidget* shown = cxPageControl->currentWidget();
  for (PendingTab* tab : pendingTabs) {
    if (tab != shown) continue;
    if (tab->handleKey(event)) return true;
    if (event->key() == Qt::Key_F2) tab->runSearch();
  }
  for (QueryTab* tab : queryTabs)
    if (tab == shown && event->key() == Qt::Key_F2) tab->runSearch();
  // F5 and Esc do nothing on the lists.
  switch (event->key()) {
    case Qt::Key_F2:
    case Qt::Key_F5:
    case Qt::Key_Escape:
      return true;
    default:
      return false;
  }
}

// Asks once for each entry tab that has lines. Cancel keeps the form open at once, but what was
// saved or discarded for earlier tabs stays so.
bool WizardForm::formCloseQuery() {
  for (WizardTab* tab : entryTabs) {
    if (!tab->hasLines()) continue;
    // The question speaks of the current document, so its tab is brought to the front before
    // asking.
    cxPageControl->setCurrentWidget(tab);
    switch (qui::questionWithCancel(u"当前单据还未保存，是否保存？"_s)) {
      case qui::Answer::Yes:
        if (!tab->atResult()) tab->next();
        tab->save();
        break;
      case qui::Answer::No:
        tab->entry().discardLines();
        break;
      case qui::Answer::Cancel:
        return false;
    }
  }
  return true;
}

// Closes the queries without destroying them, so the next search can open them again. Those of
// F_DataModule are shared and outlive the form.
void WizardForm::formClose() {
  for (qdb::Query* q : {&F_DataModule->Q_Shdj, &F_DataModule->Q_Shsp, &F_DataModule->Q_GoodsPrin}) q->close();
  // Each kind lists further shared queries as pointers to members of the data module, so a kind
  // that uses another one adds it to closedQueries and this loop stays as it is.
  for (const auto& service : services_)
    for (qdb::Query TF_DataModule::*q : service->kind().shape.closedQueries) (F_DataModule->*q).close();
  for (AuditedList& a : audited_) {
    a.list->close();
    a.lines->close();
  }
}

}  // namespace docs
