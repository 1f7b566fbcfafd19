/*
 * Lays out a list form and leads its buttons, menu items, double click and F2 to the virtual hooks
 * of a derived form. Modify, delete and search pass through their ...Click methods, which check
 * for rows or a search field first; adding needs no check. The grid holds the query, so row checks
 * always ask the grid. A derived form calls bindModel, and where wanted enableSearch and
 * addStandardMenuItems.
 */
#include "platform/ui/masterlist.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/reservedfilter.h"

namespace qui {

namespace {
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
  QPushButton* b = namedButton(parent, QString::fromLatin1(name), caption);
  b->setAutoDefault(false);
  b->setMinimumWidth(80);
  return b;
}
}  // namespace

MasterListForm::MasterListForm(QWidget* parent) : BaseForm(parent) {
  setClosesWhenOpeningFails(true);
  layout_ = new QVBoxLayout(this);
  grid_ = new DataGrid(this);
  grid_->setObjectName(QStringLiteral("grid"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->verticalHeader()->setDefaultSectionSize(24);
  // Without this policy Qt does not emit customContextMenuRequested, which the menu below depends
  // on.
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout_->addWidget(grid_, 1);

  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("gridMenu"));
  connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // A scroll area reports the position in viewport coordinates; mapping it from the grid itself
    // would shift the menu by the headers.
    if (!menu_->actions().isEmpty()) menu_->popup(grid_->viewport()->mapToGlobal(pos));
  });
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { modifyClick(); });

  buttons_ = new QHBoxLayout;
  buttons_->addStretch(1);
  auto* add = makeButton(this, "btnAdd", QStringLiteral("增加"));
  auto* modi = makeButton(this, "btnModi", QStringLiteral("修改"));
  auto* dele = makeButton(this, "btnDele", QStringLiteral("删除"));
  auto* exit = makeButton(this, "btnExit", QStringLiteral("退出"));
  // The row now holds the stretch at index 0 and the buttons at 1 to 4, so a further button
  // inserted at index 4 lands just before btnExit.
  for (QPushButton* b : {add, modi, dele, exit}) buttons_->addWidget(b);
  layout_->addLayout(buttons_);
  connect(add, &QPushButton::clicked, this, [this] { onAdd(); });
  connect(modi, &QPushButton::clicked, this, [this] { modifyClick(); });
  connect(dele, &QPushButton::clicked, this, [this] { deleteClick(); });
  connect(exit, &QPushButton::clicked, this, [this] { reject(); });
  setOpensLarge(true);
}

void MasterListForm::bindModel(qdb::QueryModel* model) {
  grid_->setQueryModel(model);  // the grid keeps the query on its current row, as the dialogs expect
}

qdb::Query* MasterListForm::query() const { return grid_->query(); }

// The tests run from null to closed to empty, so a form with no model bound simply has no rows.
bool MasterListForm::hasRows() const {
  const qdb::Query* q = query();
  return q && q->isOpen() && !q->isEmpty();
}

// The check sits here rather than at the button, so menu, double click and calls from code are
// covered alike and onModify can count on a row.
void MasterListForm::modifyClick() {
  if (hasRows()) onModify();
}

void MasterListForm::deleteClick() {
  if (hasRows()) onDelete();
}

// Does nothing until enableSearch has created the field.
void MasterListForm::searchClick() {
  if (search_) onSearch(search_->text());
}

void MasterListForm::enableSearch(const QString& caption) {
  // A second call keeps the first row and its caption; otherwise there would be two fields named
  // tSearch.
  if (searchRow_) return;
  searchRow_ = new QWidget(this);
  auto* row = new QHBoxLayout(searchRow_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel(caption, searchRow_));
  search_ = new QLineEdit(searchRow_);
  search_->setObjectName(QStringLiteral("tSearch"));
  refuseReservedPunctuation(search_);
  // Enter in this field has to start the search, through returnPressed below.
  setEnterMovesFocus(search_, false);
  row->addWidget(search_, 1);
  auto* find = makeButton(searchRow_, "btnSearch", QStringLiteral("查询(F2)"));
  row->addWidget(find);
  // Index 0 puts the row above the grid, which the constructor has already added.
  layout_->insertWidget(0, searchRow_);
  connect(find, &QPushButton::clicked, this, [this] { searchClick(); });
  connect(search_, &QLineEdit::returnPressed, this, [this] { searchClick(); });
}

// Each call appends three more items, so a form calls this once.
void MasterListForm::addStandardMenuItems() {
  menu_->addAction(QStringLiteral("增加(&V)"), this, [this] { onAdd(); })->setObjectName(QStringLiteral("mnuAdd"));
  menu_->addAction(QStringLiteral("修改(&W)"), this, [this] { modifyClick(); })
      ->setObjectName(QStringLiteral("mnuModi"));
  menu_->addAction(QStringLiteral("删除(&X)"), this, [this] { deleteClick(); })
      ->setObjectName(QStringLiteral("mnuDele"));
}

// Takes F2 only without modifiers and only when the search row exists; true reports the key as
// used up.
bool MasterListForm::formKeyDown(QKeyEvent* event) {
  if (search_ && event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
    searchClick();
    return true;
  }
  return false;
}

}  // namespace qui
