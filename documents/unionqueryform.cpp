/*
 * Drives the query window over the three views of a UnionQueryKind. The constructor wires grids,
 * menus and buttons and hands the tab search() and refreshLowerList() as callbacks; formActivate()
 * then resets the window and starts the first query. search() stores the current inputs in
 * search_, fills the upper grid with the chosen view and lets refreshLowerList() read the rows
 * behind the current line. The kind filter and the advanced search change members or fields and
 * ask the tab to search again. Dialogs exchange data through the globals passDjh, openParam,
 * callerForm and returnValue, which are cleared after use.
 */
#include "documents/unionqueryform.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "documents/filterdialog.h"
#include "documents/querytab.h"
#include "platform/db/querymodel.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// The columns the union statements make alike for both sides: the list's shared columns, the
// summary's and the ledger rows'.
const UnionGridLook& unionStatementLook() {
  // Covers the columns of all three views at once, because looks are applied only in the
  // constructor while search() later changes the grid's model.
  static const UnionGridLook look{
      .captions = {{u"rq"_s, u"开单日期"_s},       {u"gtype"_s, u"单据类型"_s},    {u"wfje"_s, u"欠款金额"_s},
                   {u"yhje"_s, u"优惠金额"_s},     {u"ck_name"_s, u"仓库"_s},      {u"u_name"_s, u"经办人"_s},
                   {u"a_name"_s, u"操作员"_s},     {u"checker"_s, u"审核人"_s},    {u"chkrq"_s, u"审核日期"_s},
                   {u"dnote"_s, u"备注"_s},        {u"ht_sn"_s, u"合同编号"_s},    {u"g_sn"_s, u"商品编号"_s},
                   {u"g_name"_s, u"商品名称"_s},   {u"dw_name"_s, u"单位"_s},      {u"sl"_s, u"数量"_s},
                   {u"je"_s, u"金额"_s},           {u"taxje"_s, u"税额"_s},        {u"zje"_s, u"总金额"_s},
                   {u"g_kc"_s, u"库存数量"_s},     {u"gg_name"_s, u"规格型号"_s},  {u"color_name"_s, u"颜色"_s},
                   {u"gc_name"_s, u"商品类别"_s},  {u"g_bz"_s, u"备注"_s},         {u"gl_kdrq"_s, u"开单日期"_s},
                   {u"gl_djh"_s, u"单据号"_s},     {u"gl_dj"_s, u"单价"_s},        {u"gl_dzl"_s, u"打折率"_s},
                   {u"gl_sl"_s, u"数量"_s},        {u"gl_je"_s, u"金额"_s},        {u"gl_tax"_s, u"税率"_s},
                   {u"gl_taxdj"_s, u"含税单价"_s}, {u"gl_taxje"_s, u"税额"_s},     {u"gl_zje"_s, u"总金额"_s},
                   {u"gl_djh2"_s, u"原始单号"_s},  {u"gl_checker"_s, u"审核人"_s}, {u"gl_chkrq"_s, u"审核日期"_s},
                   {u"gl_bz"_s, u"商品备注"_s},    {u"gl_note"_s, u"单据备注"_s}},
      .hidden = {u"dsort"_s, u"ck_sn"_s, u"u_sn"_s, u"id"_s, u"gl_flag"_s, u"g_sccs"_s},
      .money = {u"yfje"_s, u"sfje"_s, u"wfje"_s, u"yhje"_s, u"hkje"_s, u"je"_s, u"taxje"_s, u"zje"_s, u"gl_je"_s,
                u"gl_taxje"_s, u"gl_zje"_s},
      .prices = {u"gl_dj"_s, u"gl_taxdj"_s},
      .quantities = {u"sl"_s, u"gl_sl"_s},
      .wide = {u"gl_djh"_s, u"ghs_name"_s, u"g_name"_s, u"chkrq"_s, u"gl_chkrq"_s}};
  return look;
}

// Called twice per grid, the later look winning for a column both name. Hiding works one way: a
// member's look can hide more columns but not bring back one the shared look hides.
void applyLook(qui::DataGrid& grid, const UnionGridLook& look) {
  for (const auto& [column, caption] : look.captions) grid.setCaption(column, caption);
  for (const QString& column : look.hidden) grid.setColumnHidden(column, true);
  for (const QString& column : look.money) {
    setMoneyColumnFormat(grid, column);
    setMoneySummaryFormat(grid, column);
  }
  for (const QString& column : look.prices) setMoneyColumnFormat(grid, column);
  for (const QString& column : look.quantities) {
    setQtyColumnFormat(grid, column);
    setQtySummaryFormat(grid, column);
  }
  for (const QString& column : look.wide) grid.setColumnWidth(column, 130);
}

QAction* namedAction(QObject* parent, const QString& name, const QString& text) {
  auto* action = new QAction(text, parent);
  action->setObjectName(name);
  return action;
}

}  // namespace

// The argument is moved from, so the body reads kind_ alone. Its query, models, payment setting
// and column rights are bare pointers used without a null check; they must be set and outlive the
// form.
UnionQueryForm::UnionQueryForm(UnionQueryFormKind kind, QWidget* parent)
    : qui::BaseForm(parent), kind_(std::move(kind)) {
  setObjectName(kind_.objectName);
  setWindowTitle(kind_.caption);
  setClosesWhenOpeningFails(true);
  // A query window takes the room the main window takes.
  setFillsScreen(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  tab = new QueryTab(kind_.listTitle, this);
  layout->addWidget(tab);
  tab->showKeyField(kind_.keyCaption);
  tab->showOrderChoices();
  tab->showUnauditAll();
  for (qui::DataGrid* grid : {tab->cxGrid2, tab->cxGrid3}) {
    applyLook(*grid, unionStatementLook());
    applyLook(*grid, kind_.look);
    setQtyColumnFormat(*grid, u"g_kc"_s);  // the summary's stock
  }
  tab->cxGrid2->setQueryModel(kind_.documents);
  tab->cxGrid3->setQueryModel(kind_.lines);
  // A document returned whole shows its type in red; what is still owed is red, what was paid
  // afterwards blue.
  tab->cxGrid2->setRedCells([this](const qdb::Query& q, int row, const QString& column) {
    return column.compare(u"gtype"_s, Qt::CaseInsensitive) == 0 && q.columnIndex(kind_.returnedColumn) >= 0 &&
           q.value(row, u"gtype"_s).toString() == kind_.firstTypeText &&
           q.value(row, kind_.returnedColumn).toString() == u"1"_s;
  });
  tab->cxGrid2->setColourRule(u"owed"_s, tab->cxGrid2->nonZeroCells(u"wfje"_s), Qt::red);
  tab->cxGrid2->setColourRule(u"paidLater"_s, tab->cxGrid2->nonZeroCells(u"hkje"_s), Qt::blue);

  btn_Zdth = qui::namedButton(tab, u"btn_Zdth"_s, u"整单退货"_s);
  paymentButton = qui::namedButton(tab, kind_.payment.button, kind_.payment.caption);
  btn_Filter = qui::namedButton(tab, u"btn_Filter"_s, u"数据过滤"_s);
  tab->setAdvancedSearch([this] { advancedSearch(); });
  filterMenu = new QMenu(btn_Filter);
  filterMenu->setObjectName(u"PopupMenu_Filter"_s);
  btnAllDJ = namedAction(filterMenu, u"btnAllDJ"_s, u"所有单据(&W)"_s);
  firstKindAction = namedAction(filterMenu, kind_.firstKindName, kind_.firstKindText);
  btnThd = namedAction(filterMenu, u"btnThd"_s, u"退货单(&Y)"_s);
  btnRQk = namedAction(filterMenu, u"btnRQk"_s, u"欠款单据查询(&Z)"_s);
  filterMenu->addActions({btnAllDJ, firstKindAction, btnThd, btnRQk});
  btn_Filter->setMenu(filterMenu);
  connect(btnAllDJ, &QAction::triggered, this, [this] { setKindFilter({}); });
  connect(firstKindAction, &QAction::triggered, this, [this] { setKindFilter(kind_.query->first.flag); });
  connect(btnThd, &QAction::triggered, this, [this] { setKindFilter(kind_.query->second.flag); });
  connect(btnRQk, &QAction::triggered, this, [this] { setKindFilter(u"qk"_s); });

  // The list's pop-up menu.
  btnRUnChk = namedAction(tab->cxGrid2, u"btnRUnChk"_s, u"取消审核(&W)"_s);
  btnRZdth = namedAction(tab->cxGrid2, u"btnRZdth"_s, u"整单退货(&X)"_s);
  btnRSk = namedAction(tab->cxGrid2, u"btnRSk"_s, kind_.payment.item);
  btnRHt = namedAction(tab->cxGrid2, u"btnRHt"_s, u"查看合同(&Z)"_s);
  tab->cxGrid2->addActions({btnRUnChk, btnRZdth, btnRSk, btnRHt});
  // The menu shows its items' tips: a payment item greyed by the settings says why.
  tab->cxGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
  // popup() returns at once, so the menu lives on the heap and deletes itself on closing; the
  // actions belong to the grid and survive it. Reading actions() at each opening picks up those
  // added later. The position arrives in viewport coordinates, hence the mapping through
  // viewport().
  connect(tab->cxGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    auto* menu = new QMenu(tab->cxGrid2);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setToolTipsVisible(true);
    menu->addActions(tab->cxGrid2->actions());
    menu->popup(tab->cxGrid2->viewport()->mapToGlobal(at));
  });

  tab->search = [this] { search(); };
  tab->currentChanged = [this] { refreshLowerList(); };
  connect(paymentButton, &QPushButton::clicked, this, &UnionQueryForm::payDocument);
  connect(btnRSk, &QAction::triggered, this, &UnionQueryForm::payDocument);
  connect(btnRUnChk, &QAction::triggered, tab, &QueryTab::unauditCurrent);
  connect(btnRHt, &QAction::triggered, this, &UnionQueryForm::viewContract);
}

void UnionQueryForm::placeCommands(const QList<QPushButton*>& buttons) {
  for (QPushButton* b : buttons) tab->addCommand(b);
  // Tab walks them in the order they stand.
  for (qsizetype i = 1; i < buttons.size(); ++i) QWidget::setTabOrder(buttons[i - 1], buttons[i]);
}

// Each showing starts afresh; coming back from a dialog of its own (payment, advanced search,
// preview, the return form) keeps the form as it was.
void UnionQueryForm::formActivate() {
  if (!takeShowing()) return;
  // The order matters: the indexes are made before the first query, and startShowing() runs before
  // rights are applied and the search reads the members. Warehouse, operator and class of the
  // advanced search are not reset here, so they last unless startShowing() clears them.
  ensureLedgerDateIndexes();
  startShowing();
  {
    // Checking the button could otherwise signal a change of view before the dates and rights are
    // set.
    const QSignalBlocker block(tab->rDjb);
    tab->rDjb->setChecked(true);
  }
  qui::setPeriodDates(qui::Period::LastMonth, tab->tdate1, tab->tdate2);
  applyRights();
  applyColumnRights();
  tab->runSearch();
}

void UnionQueryForm::applyRights() {
  // Undoing one document needs any of the listed rights, undoing all needs the whole set: with one
  // of two granted, btn_UnChk is enabled and btn_UnChkAll is not. The list needs at least one
  // right, since everyUnaudit starts out true.
  bool anyUnaudit = false, everyUnaudit = true;
  for (int right : kind_.unauditRights) {
    const bool granted = checkRight(kind_.rightsModule, right);
    anyUnaudit = anyUnaudit || granted;
    everyUnaudit = everyUnaudit && granted;
  }
  tab->btn_UnChk->setEnabled(anyUnaudit);
  btnRUnChk->setEnabled(anyUnaudit);
  tab->btn_UnChkAll->setEnabled(everyUnaudit);
  const bool returning = checkRight(kind_.rightsModule, kind_.returnRight);
  btn_Zdth->setEnabled(returning);
  btnRZdth->setEnabled(returning);
  // The setting is read through its pointer at each showing. When it is off, the button disappears
  // while the menu item stays, greyed, with the reason as its tip.
  const bool payments = strToBool(*kind_.payment.setting);
  paymentButton->setVisible(payments);
  btnRSk->setEnabled(payments);
  const QString why = payments ? QString()
                               : u"未启用：在“系统设置”中勾选“%1”后可用"_s.arg(kind_.payment.settingCaption);
  // text() returns a copy, so taking out the shortcut's & changes the tip and not the menu item.
  btnRSk->setToolTip(why.isEmpty() ? btnRSk->text().remove(u'&') : why);
  btnRSk->setStatusTip(why);
  // The cost right is needed in either case; the price right counts only where printNeedsPrice is
  // set.
  tab->btn_Prin3->setEnabled(canSeeCost && (canSeePrice || !kind_.printNeedsPrice));
  btnRHt->setVisible(strToBool(csHt));
}

void UnionQueryForm::applyColumnRights() {
  // The docs:: is required: inside the class the plain name finds this member function, which
  // takes no arguments.
  docs::applyColumnRights(*tab->cxGrid2, *kind_.columnRights, KindGrid::QueryList);
  docs::applyColumnRights(*tab->cxGrid3, *kind_.columnRights, KindGrid::QueryLines);
}

UnionSearch UnionQueryForm::currentSearch() const {
  UnionSearch s;
  s.from = tab->fromDate();
  s.to = tab->toDate();
  s.key = tab->key();
  s.byAuditDate = tab->byAuditDate();
  s.descending = tab->descending();
  s.kind = kindFilter_;
  s.warehouseSn = warehouseSn_;
  s.operatorName = operatorName_;
  s.classPrefix = classPrefix_;
  return s;
}

void UnionQueryForm::search() {
  // Stored before the query is built, so that the summary's lower list later uses the conditions
  // its totals were made with, even if the fields have been edited since.
  search_ = currentSearch();
  showView();
  if (tab->shownList() == QueryList::Chart) return searchOwnView(search_);
  UnionStatement st;
  qdb::QueryModel* list = nullptr;
  if (tab->rDjb->isChecked()) {
    st = unionDocumentStatement(*kind_.query, search_);
    list = kind_.documents;
  } else if (tab->rHzb->isChecked()) {
    st = unionSummaryStatement(*kind_.query, search_);
    list = kind_.summary;
  } else {
    st = unionDetailStatement(*kind_.query, search_);
    list = kind_.detail;
  }
  tab->cxGrid2->setQueryModel(list);
  openQuery(*list->query(), st.sql, st.params);
  // The discount rate shows on the document lines only.
  tab->cxGrid2->setColumnHidden(u"gl_dzl"_s, true);
  tab->cxGrid3->setColumnHidden(u"gl_dzl"_s, !tab->rDjb->isChecked());
  if (qui::gridHasRows(tab->cxGrid2)) tab->cxGrid2->setCurrentIndex(tab->cxGrid2->model()->index(0, 0));
  // Called for an empty result too, where no row becomes current and the lower list of the
  // previous search would otherwise stay.
  refreshLowerList();
  tab->cxGrid2->setFocus();
}

// The document view lists its lines below; the summary the rows of its goods; the detail
// view (and a chart) has no lower list.
void UnionQueryForm::showView() {
  const bool documents = tab->rDjb->isChecked();
  const bool summary = tab->rHzb->isChecked();
  tab->cxGrid3->setVisible(documents || summary);
  tab->linesLabel->setVisible(documents || summary);
  tab->setNumberColumn(documents ? kind_.query->numberColumn : u"gl_djh"_s);
  if (documents)
    tab->setExportChoices(kind_.documentsExport.list, kind_.documentsExport.lines);
  else if (summary)
    tab->setExportChoices(kind_.summaryExport.list, kind_.summaryExport.lines);
  else
    tab->setExportChoices(u"明细表"_s, {});
}

// Follows the current row of the upper list: a document number opens its lines, a goods number its
// ledger rows. Without one the query is closed and the caption cleared, and the early return skips
// lowerListRefreshed().
void UnionQueryForm::refreshLowerList() {
  if (tab->rDjb->isChecked()) {
    tab->cxGrid3->setQueryModel(kind_.lines);
    const QString number = tab->currentNumber();
    qdb::Query& lines = *kind_.lines->query();
    if (number.isEmpty()) {
      lines.close();
      return tab->setLinesCaption({});
    }
    const UnionStatement st = kind_.documentLines(number);
    openQuery(lines, st.sql, st.params);
    tab->setLinesCaption(number + u"  "_s + tab->currentValue(kind_.partyNameColumn).toString());
  } else if (tab->rHzb->isChecked()) {
    tab->cxGrid3->setQueryModel(kind_.goodsRows);
    const QString goods = tab->currentValue(u"g_sn"_s).toString();
    qdb::Query& rows = *kind_.goodsRows->query();
    if (goods.isEmpty()) {
      rows.close();
      return tab->setLinesCaption({});
    }
    const UnionStatement st = unionDetailStatement(*kind_.query, search_, goods);
    openQuery(rows, st.sql, st.params);
    tab->setLinesCaption(tab->currentValue(u"g_name"_s).toString());
  } else {
    tab->setLinesCaption({});
  }
  lowerListRefreshed();
}

void UnionQueryForm::setKindFilter(const QString& kind) {
  // The choice is kept, so it also narrows later searches and the other two views.
  kindFilter_ = kind;
  tab->runSearch();
}

void UnionQueryForm::payDocument() {
  if (!strToBool(*kind_.payment.setting)) return;
  if (!tab->rDjb->isChecked()) return qui::info(kind_.payment.onlyInDocuments);
  const QString number = tab->currentNumber();
  if (number.isEmpty() || !takesPayment(number)) return;
  const auto amount = [this](const QString& column) { return tab->currentValue(column).toDouble(); };
  // Money received with the document and money paid afterwards count together: yfje 100, sfje 60
  // and hkje 40 arrive as due 100 and paid 100. The member decides whether that is settled.
  if (paymentSettled(number, amount(u"yfje"_s), amount(u"sfje"_s) + amount(u"hkje"_s), amount(u"yhje"_s)))
    return qui::info(kind_.payment.notNeeded);
  QDialog* dialog = commandForm(kind_.payment.dialog);
  if (!dialog) return;
  passDjh = number;
  // A value left by an earlier dialog would pass for a saved payment, so returnValue is emptied
  // first; the result must be read into saved before it is cleared again.
  returnValue.clear();
  qui::runModal(*dialog);
  const bool saved = !returnValue.isEmpty();
  returnValue.clear();
  passDjh.clear();
  if (saved) tab->runSearch();
}

void UnionQueryForm::advancedSearch() {
  if (tab->shownList() == QueryList::Chart) return;
  auto* dialog = qobject_cast<FilterDialog*>(commandForm(kind_.filterDialog));
  if (!dialog) return;
  // The dialog finds its caller in this global. Leftovers in the other two are cleared before the
  // run, and all three are cleared afterwards, on cancel as well.
  callerForm = kind_.filterCaller;
  passDjh.clear();
  openParam.clear();
  const std::optional<SearchFilter> filter = dialog->run();
  callerForm.clear();
  openParam.clear();
  passDjh.clear();
  if (!filter) return;
  tab->tdate1->setDate(QDate::fromString(filter->from, u"yyyy-MM-dd"_s));
  tab->tdate2->setDate(QDate::fromString(filter->to, u"yyyy-MM-dd"_s));
  // The party name replaces the typed key in the visible field, whereas warehouse, operator and
  // class are held only in the members and keep narrowing later searches. classSn serves as a
  // prefix, so classes whose numbers begin with it are included.
  tab->tchkKey->setText(filter->partyName);
  warehouseSn_ = filter->warehouseSn;
  operatorName_ = filter->operatorName;
  classPrefix_ = filter->classSn;
  tab->runSearch();
}

void UnionQueryForm::viewContract() {
  const QString contract = tab->currentValue(u"ht_sn"_s).toString();
  if (contract.isEmpty()) return;
  QDialog* viewer = commandForm(u"TF_Htgl_Chakan"_s);
  if (!viewer) return;
  // Has to be set before the viewer opens; clearing it afterwards keeps the next dialog from
  // seeing this contract.
  openParam = contract;
  qui::runModal(*viewer);
  openParam.clear();
}

bool UnionQueryForm::formKeyDown(QKeyEvent* event) {
  // Returning true marks F2 as used; other keys are left to the caller.
  if (event->key() != Qt::Key_F2) return false;
  tab->runSearch();
  return true;
}

void UnionQueryForm::formClose() {
  // Changing views swaps the grid's model without closing the former query, so several of the five
  // may still be open here.
  for (qdb::QueryModel* view : {kind_.documents, kind_.lines, kind_.summary, kind_.detail, kind_.goodsRows})
    view->query()->close();
}

}  // namespace docs
