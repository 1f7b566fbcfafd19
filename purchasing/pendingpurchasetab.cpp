/*
 * Turns clicks on a pending purchase tab into calls on the kind's list rules and the form's
 * commands, then brings both grids up to date. The document grid drives everything: its current
 * row gives the number, and that number decides which lines are shown and which document a button
 * acts on. Changes to a document go through search(), which re-reads the list, and where the
 * document survives relocate() selects it again and reopens its lines. While a picker or line
 * dialog runs, the selected document is handed over through globals that are set before it and
 * reset after it.
 */
#include "purchasing/pendingpurchasetab.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "admin/commands.h"
#include "core/globals.h"
#include "documents/documentform.h"
#include "documents/pendingtab.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "purchasing/purchaseform.h"

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

// The row an action works on, or -1 without an open query or without records. With no current
// cell, or one left beyond the end of a shorter result, it falls back to the first row: a current
// row 4 over 3 records gives 0. A filled list therefore has a selected document even before anyone
// clicks.
int currentRow(const qui::DataGrid* grid) {
  const qdb::Query* q = grid->query();
  if (!q || !q->isOpen() || q->recordCount() == 0) return -1;
  const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
  return row < q->recordCount() ? row : 0;
}

// A name that yields no dialog is passed over silently. The caller scope must live until the modal
// run returns, so it is declared before it.
void showByName(docs::DocumentForm& form, const QString& name) {
  QDialog* dialog = commandForm(name);
  if (!dialog) return;
  qui::CallerScope scope(form);
  qui::runModal(*dialog);
}

}  // namespace

// The form is the context object of the connections, but their lambdas and the two callbacks put
// into the tab capture this object, which is no QObject. It has to stay alive as long as the form
// and the tab can still call it, and so do the list and the models it holds by reference.
PendingPurchaseTab::PendingPurchaseTab(docs::DocumentForm& form, docs::PendingTab& tab, const PendingPurchaseList& list,
                                       qdb::QueryModel& listModel, qdb::QueryModel& linesModel, PendingTabCommands commands)
    : form_(form), tab_(tab), list_(list), listModel_(listModel), linesModel_(linesModel), commands_(std::move(commands)) {
  // The supplier and the date order of the list, in the tab's search row.
  auto* searchRow = qobject_cast<QBoxLayout*>(tab_.layout()->itemAt(0)->layout());
  tGhsName_ = new QLineEdit(&tab_);
  tGhsName_->setObjectName(u"tGhsName"_s);
  qui::refuseReservedPunctuation(tGhsName_);
  comSort_ = new QComboBox(&tab_);
  comSort_->setObjectName(u"comSort"_s);
  comSort_->addItems({u"顺序"_s, u"倒序"_s});
  int at = 0;
  // Inserting at 0, 1, 2 and 3 puts these four widgets, in this order, before whatever the search
  // row already holds.
  for (QWidget* w : std::initializer_list<QWidget*>{new QLabel(u"供货商名称："_s, &tab_), tGhsName_,
                                                    new QLabel(u"日期排列："_s, &tab_), comSort_})
    searchRow->insertWidget(at++, w);
  QObject::connect(tGhsName_, &QLineEdit::returnPressed, &form_, [this] { search(); });
  // Connected only after the items were added: filling an empty combo moves its index from -1 to
  // 0, which would start a search in the middle of construction.
  QObject::connect(comSort_, &QComboBox::currentIndexChanged, &form_, [this] { search(); });
  tab_.search = [this] { search(); };
  tab_.showSelectedLines = [this] { showSelectedLines(); };
  QObject::connect(tab_.btnAdd, &QPushButton::clicked, &form_, [this] { addGoods(); });
  QObject::connect(tab_.btnTab2Modi, &QPushButton::clicked, &form_, [this] { modifyLine(); });
  QObject::connect(tab_.cxGrid22, &QAbstractItemView::doubleClicked, &form_, [this] { modifyLine(); });
  QObject::connect(tab_.btnDele, &QPushButton::clicked, &form_, [this] { deleteLine(); });
  QObject::connect(tab_.btn_Dele2, &QPushButton::clicked, &form_, [this] { deleteDocument(); });
  QObject::connect(tab_.btn_Check, &QPushButton::clicked, &form_, [this] { auditAll(); });
  const auto view = [this] {
    if (!selectedNumber().isEmpty() && commands_.view) commands_.view(selectedNumber());
  };
  QObject::connect(tab_.btn_Chakan2, &QPushButton::clicked, &form_, view);
  QObject::connect(tab_.cxGrid21, &QAbstractItemView::doubleClicked, &form_, view);
  const auto editHeader = [this] {
    const QString no = selectedNumber();
    if (no.isEmpty() || !commands_.editHeader) return;
    const QString saved = commands_.editHeader(no);
    if (saved.isEmpty()) return;
    // The header edit may end under another number, so the new list is searched for the returned
    // number and not for the one selected before.
    search();
    relocate(saved);
  };
  QObject::connect(tab_.btn_Date, &QPushButton::clicked, &form_, editHeader);

  // The list's menu: audit, view, delete, header edit and export of the selected document.
  auto* menu = new QMenu(tab_.cxGrid21);
  QAction* audit = menu->addAction(u"审核单据(&W)"_s);
  audit->setObjectName(u"btnRCheck"_s);
  menu->addAction(u"查看单据(&X)"_s, &form_, view);
  menu->addAction(u"删除单据(&Y)"_s, &form_, [this] { deleteDocument(); });
  QAction* date = menu->addAction(u"更改日期(&Z)"_s, &form_, editHeader);
  menu->addAction(u"导出Excel表(&E)"_s, &form_, [this] { tab_.btn_Export2->click(); });
  QObject::connect(audit, &QAction::triggered, &form_, [this] {
    const QString no = selectedNumber();
    if (no.isEmpty() || !commands_.auditOne) return;
    commands_.auditOne(no, selectedDate());
    search();
    relocate(no);
  });
  tab_.cxGrid21->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(tab_.cxGrid21, &QWidget::customContextMenuRequested, &form_, [=, this](const QPoint& at) {
    if (selectedNumber().isEmpty()) return;
    // The menu entries take over the state of the matching buttons each time the menu opens, so
    // whatever disables a button also blocks its entry.
    audit->setEnabled(tab_.btn_Check->isEnabled());
    date->setEnabled(tab_.btn_Date->isEnabled());
    menu->popup(tab_.cxGrid21->viewport()->mapToGlobal(at));
  });
  QObject::connect(tab_.cxGrid21, &qui::DataGrid::clicked, &form_, [this] { showSelectedLines(); });
}

QString PendingPurchaseTab::selectedNumber() const {
  const int row = currentRow(tab_.cxGrid21);
  return row < 0 ? QString() : tab_.cxGrid21->query()->value(row, list_.kind().kind->tables.number).toString();
}

void PendingPurchaseTab::targetSelected() const {
  // The picker and the line dialog add to, and show stock and history of, the selected document.
  const int row = currentRow(tab_.cxGrid21);
  const docs::DocumentTables& t = list_.kind().kind->tables;
  qdb::Query* q = tab_.cxGrid21->query();
  // Warehouse and party come from the selected list row; the party stays empty for a kind without
  // a party column. The target is global, so whoever calls this must reset it once the dialog has
  // closed.
  docs::currentPickTarget() = {nullptr, selectedNumber(), row < 0 ? QString() : q->value(row, t.warehouse).toString(),
                               row < 0 || t.party.isEmpty() ? QString() : q->value(row, t.party).toString()};
}

QString PendingPurchaseTab::selectedDate() const {
  const int row = currentRow(tab_.cxGrid21);
  return row < 0 ? QString() : tab_.cxGrid21->query()->value(row, list_.kind().kind->tables.date).toString().left(10);
}

// The grid gets its model first, because the selected number is read through the grid's query.
// Columns are set after the query ran, since their names come from its result. Focus moves only
// when this tab is the visible page, so a refresh in the background does not pull it away from
// another one.
void PendingPurchaseTab::search() {
  if (tab_.cxGrid21->queryModel() != &listModel_) tab_.cxGrid21->setQueryModel(&listModel_);
  list_.search(*listModel_.query(), tGhsName_->text(), tab_.tchkKey->text(), comSort_->currentIndex() == 1);
  setShownColumns(*tab_.cxGrid21, list_.kind().listColumns);
  showSelectedLines();
  if (form_.cxPageControl->currentWidget() == &tab_) tab_.cxGrid21->setFocus();
}

// Without a selected document the line buttons are disabled and the lines query is closed, so the
// lines of the previous document do not stay on screen.
void PendingPurchaseTab::showSelectedLines() {
  if (tab_.cxGrid22->queryModel() != &linesModel_) tab_.cxGrid22->setQueryModel(&linesModel_);
  const QString no = selectedNumber();
  for (QPushButton* b : {tab_.btnAdd, tab_.btnTab2Modi, tab_.btnDele}) b->setEnabled(!no.isEmpty());
  if (no.isEmpty()) {
    linesModel_.query()->close();
    tab_.LabelDjh->clear();
    return;
  }
  tab_.LabelDjh->setText(no + u"  "_s + tab_.cxGrid21->query()->value(currentRow(tab_.cxGrid21), u"ghs_name"_s).toString());
  list_.openLines(*linesModel_.query(), no);
}

// Must follow search(), as it looks among the rows now loaded. A number no longer in the list, for
// instance filtered out by the search text, leaves the selection as it is; the lines are refreshed
// either way.
void PendingPurchaseTab::relocate(const QString& docNo) {
  qdb::Query* q = tab_.cxGrid21->query();
  if (q && q->locate(list_.kind().kind->tables.number, docNo)) tab_.cxGrid21->selectRow(q->recNo());
  showSelectedLines();
}

// The amounts are written to the header first; only the search after that brings them into the
// list, and it can move the selection, hence the relocation.
void PendingPurchaseTab::updateSelectedAmounts() {
  const QString no = selectedNumber();
  if (no.isEmpty()) return;
  list_.updateAmounts(no);
  search();
  relocate(no);
}

void PendingPurchaseTab::addGoods() {
  const QString no = selectedNumber();
  if (no.isEmpty()) return;
  const QString tag = list_.kind().kind->tag;
  passKey = tag + u"sh"_s;
  targetSelected();
  showByName(form_, list_.kind().kind->pickerForm);
  // Both globals are put back before the refresh, so that a dialog opened later does not work on
  // this document. The amounts are recomputed even when the picker was left without adding
  // anything.
  docs::currentPickTarget() = {};
  passKey = tag;
  updateSelectedAmounts();
}

void PendingPurchaseTab::modifyLine() {
  qdb::Query* lines = tab_.cxGrid22->query();
  const int row = currentRow(tab_.cxGrid22);
  if (row < 0) return;
  const QString tag = list_.kind().kind->tag;
  // Kept before the dialog opens, because the refresh afterwards reopens the lines and row numbers
  // may shift; the line is found again by its id.
  const QVariant lineId = lines->value(row, u"id"_s);
  openMode = tag + u"_modish"_s;
  passKey = tag + u"sh"_s;
  passDjh = lines->value(row, u"g_sn"_s).toString();
  // Aligns the query's own record with the row chosen above, which can be the fallback row 0 and
  // not a clicked one.
  lines->moveTo(row);
  targetSelected();
  showByName(form_, list_.kind().kind->lineDialogForm);
  docs::currentPickTarget() = {};
  passKey = tag;
  openMode.clear();
  passDjh.clear();
  updateSelectedAmounts();
  if (tab_.cxGrid22->query()->locate(u"id"_s, lineId)) tab_.cxGrid22->selectRow(tab_.cxGrid22->query()->recNo());
}

void PendingPurchaseTab::deleteLine() {
  qdb::Query* lines = tab_.cxGrid22->query();
  const int row = currentRow(tab_.cxGrid22);
  const QString no = selectedNumber();
  if (row < 0 || no.isEmpty()) return;
  if (!qui::question(u"您确定要删除当前选中的商品吗！"_s)) return;
  const bool went = list_.removeLine(no, lines->value(row, u"id"_s).toLongLong());
  search();
  // Once the last line has taken the document with it, there is no number left to return to.
  if (!went) relocate(no);
}

void PendingPurchaseTab::deleteDocument() {
  const QString no = selectedNumber();
  if (no.isEmpty()) return;
  if (qui::question(u"您确定要删除“待审核”单据吗！"_s)) list_.removeDocument(no);
  search();
}

void PendingPurchaseTab::auditAll() {
  qdb::Query* q = tab_.cxGrid21->query();
  if (!q || !q->isOpen() || q->recordCount() == 0 || !commands_.auditEach) return;
  if (!qui::question(u"您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）"_s)) return;
  const docs::DocumentTables& t = list_.kind().kind->tables;
  // Numbers and dates are copied out before the first audit, so the loop does not depend on the
  // list query staying unchanged while documents are audited. The list is re-read once, after the
  // last one.
  QList<std::pair<QString, QString>> documents;
  for (int row = 0; row < q->recordCount(); ++row)
    documents.append({q->value(row, t.number).toString(), q->value(row, t.date).toString().left(10)});
  for (const auto& [no, date] : documents) commands_.auditEach(no, date);
  search();
}

}  // namespace purchasing
