/*
 * Gathers open source lines in a staging table and moves them into a stock-movement document,
 * either the entry being made or a pending one. formActivate reads the target document, fills the
 * source list and empties the staging. addSelected then stages rows, directly or through the line
 * dialog, and save confirms them under the document number. The dialog gets its mode and source
 * line through the shared openMode and passDjh, which are set before it runs and cleared
 * afterwards. After rows are staged, the staged list is reopened first and setZdrk called second,
 * because setZdrk counts that list.
 */
#include "documents/movementpicker.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "documents/entrystate.h"
#include "documents/goodspicker.h"
#include "documents/movementform.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/codebox.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// A list of open source lines, with several rows selectable and the add command on its menu.
qui::DataGrid* sourceLineGrid(const MovementFormKind& k, QWidget* parent, const QString& name, qdb::QueryModel& model,
                              const QString& countCaption) {
  const StockMovementKind& m = k.movement;
  auto* grid = new qui::DataGrid(parent);
  grid->setObjectName(name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid->setQueryModel(&model);
  grid->setCountCaption(countCaption);
  for (const auto& [c, caption] : {std::pair{u"g_sn"_s, u"商品编号"_s},
                                   {u"g_name"_s, u"商品名称"_s},
                                   {u"dw_name"_s, u"单位"_s},
                                   {u"gg_name"_s, u"规格型号"_s},
                                   {m.sourceQuantity, k.sourceWord + u"数量"_s},
                                   {m.moved, k.moveWord + u"数量"_s},
                                   {m.sourceNumber, k.sourceWord + u"单号"_s}})
    grid->setCaption(c, caption);
  // Hidden but still needed: id2 identifies the source line when a row is staged.
  for (const QString& c : {u"g_jm"_s, u"g_sptm"_s, u"color_name"_s, u"id2"_s, m.cancelled})
    grid->setColumnHidden(c, true);
  grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Must stay the first action of the grid, since the constructor connects whatever
  // actions().first() returns.
  grid->addAction(new QAction(u"加入选中商品(&Z)"_s, grid));
  return grid;
}

}  // namespace

// The kind is kept by reference and must outlive the picker. lineDialog names the form opened for
// a single line, and modeTag is the stem of the modes passed to it, so it has to equal the tag
// that dialog was built with.
MovementPicker::MovementPicker(const MovementFormKind& kind, const QString& caption, const QString& lineDialog,
                               const QString& modeTag, QWidget* parent)
    : StagingPicker(parent), kind_(kind), lineDialog_(lineDialog), modeTag_(modeTag) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(u"输入商品编号或名称查询："_s, this));
  tkey = new QLineEdit(this);
  tkey->setObjectName(u"tkey"_s);
  qui::markCodeBox(tkey);
  qui::refuseReservedPunctuation(tkey);
  setEnterMovesFocus(tkey, false);
  top->addWidget(tkey, 1);
  layout->addLayout(top);

  auto* lists = new QHBoxLayout;
  cxPageControl = new QTabWidget(this);
  cxPageControl->setObjectName(u"cxPageControl"_s);
  cxGrid1 = sourceLineGrid(kind_, cxPageControl, u"cxGrid1"_s, F_DataModule->D_Thsp2, u"合计："_s);
  cxGrid3 = sourceLineGrid(kind_, cxPageControl, u"cxGrid3"_s, F_DataModule->D_GoodsListTh, u"合计"_s);
  // The tab order matters: index 0 is the plain list in cxGrid1 and index 1 the class list in
  // cxGrid3. activeGrid, activeQuery and refill all test for index 1.
  DBTreeView = addPickerTabs(cxPageControl, cxGrid1, cxGrid3);
  lists->addWidget(cxPageControl, 1);

  auto* right = new QVBoxLayout;
  cxGrid2 = new qui::DataGrid(this);
  cxGrid2->setObjectName(u"cxGrid2"_s);
  cxGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid2->setQueryModel(&F_DataModule->D_Tempspxf);
  setStaging(cxGrid2, u"当前单据还未保存，是否保存？"_s);
  for (const auto& [c, caption] : {std::pair{"g_sn", "商品编号"},
                                   {"g_name", "商品名称"},
                                   {"dw_name", "单位"},
                                   {"gg_name", "规格型号"},
                                   {"color_name", "颜色"},
                                   {"ts_sl", "数量"}})
    cxGrid2->setCaption(QString::fromLatin1(c), QString::fromUtf8(caption));
  // ghs_sn holds the id2 of the source line and is read by modifyStaged; t_zp holds the source
  // number.
  for (const char* c : {"id", "ghs_sn", "t_zp", "t_jhrq"}) cxGrid2->setColumnHidden(QString::fromLatin1(c), true);
  right->addWidget(cxGrid2, 1);
  // The staged list sits in a widget of its own because resizeEvent fixes its width, which a bare
  // layout does not offer.
  stagedHalf = new QWidget(this);
  stagedHalf->setLayout(right);
  right->setContentsMargins(0, 0, 0, 0);
  lists->addWidget(stagedHalf);
  layout->addLayout(lists, 1);

  auto* buttons = new QHBoxLayout;
  btnSele = qui::namedButton(this, u"btnSele"_s, u"加入所选商品"_s);
  btnZdrk = qui::namedButton(this, u"btnZdrk"_s, u"整单"_s + kind_.moveWord);
  btnModi = qui::namedButton(this, u"btnModi"_s, u"修改(F9)"_s);
  btnDel = qui::namedButton(this, u"btnDel"_s, u"删除(Del)"_s);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"取消(Esc)"_s);
  for (QPushButton* b : {btnSele, btnZdrk}) buttons->addWidget(b);
  buttons->addStretch(1);
  for (QPushButton* b : {btnModi, btnDel, btnOK, btnCancel}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(tkey, &QLineEdit::textChanged, this, &MovementPicker::refill);
  connect(btnSele, &QPushButton::clicked, this, &MovementPicker::addSelected);
  for (qui::DataGrid* grid : {cxGrid1, cxGrid3}) {
    connect(grid->actions().first(), &QAction::triggered, this, &MovementPicker::addSelected);
    // With csTmzdsc off, a double-click acts like the add button. With it on, the row is staged at
    // once with its open quantity and no dialog.
    connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid](const QModelIndex& index) {
      if (!strToBool(csTmzdsc)) return addSelected();
      // The first tab starts a new adding action with each double-click; the class list does not.
      if (grid == cxGrid1) duplicateShown_ = false;
      if (!stageDirectly(index.row())) duplicateMessage();
    });
  }
  connect(cxPageControl, &QTabWidget::currentChanged, this, &MovementPicker::refill);
  // The class filters only the second tab, so a change of class is ignored while the first is
  // shown; switching tabs refills anyway.
  connect(DBTreeView, &QTreeWidget::currentItemChanged, this, [this] {
    if (cxPageControl->currentIndex() == 1) refill();
  });
  connect(btnZdrk, &QPushButton::clicked, this, &MovementPicker::takeWholeSourceIntoEntry);
  connect(btnModi, &QPushButton::clicked, this, &MovementPicker::modifyStaged);
  connect(cxGrid2, &QAbstractItemView::doubleClicked, this, &MovementPicker::modifyStaged);
  connect(btnDel, &QPushButton::clicked, this, &MovementPicker::deleteStaged);
  connect(btnOK, &QPushButton::clicked, this, &MovementPicker::save);
  connect(btnCancel, &QPushButton::clicked, this, &MovementPicker::reject);
}

// Each showing starts afresh; coming back from the line dialog keeps what was staged.
void MovementPicker::formActivate() {
  if (!takeShowing()) return;
  // The document the opener named: the entry being made or the selected pending one.
  const PickTarget& target = currentPickTarget();
  // A target with an entry means the document is still being made. Otherwise the lines go to the
  // pending document whose number the target carries.
  entryMode_ = target.entry != nullptr;
  docNo_ = entryMode_ ? target.entry->number() : target.pendingNumber;
  warehouseSn_ = target.warehouseSn;
  partySn_ = target.partySn;
  duplicateShown_ = false;
  {
    // Clearing the box would fire textChanged and run refill in the middle of the setup; the list
    // is filled once below instead.
    const QSignalBlocker block(tkey);
    tkey->clear();
  }
  tkey->setFocus();
  fillPickerClassTree(DBTreeView);
  {
    // Blocked for the same reason: a tab change would trigger a refill of its own.
    const QSignalBlocker block(cxPageControl);
    cxPageControl->setCurrentIndex(0);
  }
  refill();
  // Rows left in the staging table must go before the staged list is opened, or they would appear
  // as picked for this document.
  clearTempLines();
  openStagedMovementLines();
  for (qui::DataGrid* grid : {cxGrid1, cxGrid3})
    for (const QString& c : {kind_.movement.sourceQuantity, kind_.movement.moved}) setQtyColumnFormat(*grid, c);
  setQtyColumnFormat(*cxGrid2, u"ts_sl"_s);
  setQtySummaryFormat(*cxGrid2, u"ts_sl"_s);
  // Comes last because it needs docNo_, entryMode_ and the freshly opened staged list.
  setZdrk();
}

// Reopens the list of the visible tab for the trimmed key, the warehouse and the party; the class
// restricts only the second tab.
void MovementPicker::refill() {
  const QString key = tkey->text().trimmed();
  if (cxPageControl->currentIndex() == 1) {
    const QString classSn = pickerClassSn(DBTreeView);
    openPickableLines(kind_, warehouseSn_, partySn_, key, &classSn);
  } else {
    openPickableLines(kind_, warehouseSn_, partySn_, key);
  }
}

qui::DataGrid* MovementPicker::activeGrid() const { return cxPageControl->currentIndex() == 1 ? cxGrid3 : cxGrid1; }

// Must choose by the same test as activeGrid, because row numbers taken from that grid are used as
// row numbers in this query.
qdb::Query& MovementPicker::activeQuery() const {
  return cxPageControl->currentIndex() == 1 ? F_DataModule->Q_GoodsListTh : F_DataModule->Q_Thsp2;
}

// The division is on integers: a width of 1300 gives 461, 1301 gives 650 - 100 = 550, and 1600
// gives 700.
void MovementPicker::resizeEvent(QResizeEvent* event) {
  StagingPicker::resizeEvent(event);
  // The staged half keeps a fixed width on smaller screens and grows with wide forms.
  stagedHalf->setFixedWidth(width() <= 1300 ? 461 : width() / 2 - 100);
}

// Shows the message once until duplicateShown_ is reset, so five selected rows with three
// duplicates bring up one message, not three.
void MovementPicker::duplicateMessage() {
  if (duplicateShown_) return;
  duplicateShown_ = true;
  qui::info(u"该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"_s);
}

// Stages the row with its whole open quantity. The result answers only whether the line was a
// duplicate: false means it is already taken, while a line refused for another reason has shown
// its own message and returns true.
bool MovementPicker::stageDirectly(int row) {
  qdb::Query& q = activeQuery();
  const QString id2 = q.value(row, u"id2"_s).toString();
  const QString source = q.value(row, kind_.movement.sourceNumber).toString();
  // Tested before anything is written, by source line and source number against the current
  // document.
  if (sourceLineTaken(kind_, id2, source, docNo_)) return false;
  // What is still open: neither moved nor cancelled.
  const QString goods = q.value(row, u"g_sn"_s).toString();
  const double open = openSourceQuantity(kind_.movement, id2);
  // An empty text lets the row through; any other text is shown and the row is not staged.
  const QString refusal = directStageRefusal(goods, open);
  if (!refusal.isEmpty()) {
    qui::info(refusal);
    return true;  // refused for itself, not as a duplicate
  }
  stageSourceLine(goods, open, id2, source);
  openStagedMovementLines();
  setZdrk();
  return true;
}

// Starts a new adding action, so the duplicate message may show again. Two or more selected rows
// are staged directly; a single one goes through the line dialog, where quantity and date can be
// set.
void MovementPicker::addSelected() {
  duplicateShown_ = false;
  qdb::Query& q = activeQuery();
  if (!q.isOpen() || q.recordCount() == 0) return;
  qui::DataGrid* grid = activeGrid();
  const QModelIndexList rows = grid->selectionModel()->selectedRows();
  if (rows.size() >= 2) {
    for (const QModelIndex& index : rows)
      if (!stageDirectly(index.row())) duplicateMessage();
    return;
  }
  // Without a current row the first is taken, which exists because an empty list has returned
  // above.
  const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
  const QString id2 = q.value(row, u"id2"_s).toString();
  // Checked before the dialog opens, so that no quantity is typed for a line that cannot be added
  // twice.
  if (sourceLineTaken(kind_, id2, q.value(row, kind_.movement.sourceNumber).toString(), docNo_))
    return duplicateMessage();
  if (QDialog* dialog = commandForm(lineDialog_)) {
    // The dialog reads these values while it is being shown, so they must be set before runModal.
    openParam.clear();
    openMode = modeTag_ + u"_add"_s;
    passDjh = id2;
    qui::runModal(*dialog);
  }
  tkey->setFocus();
  // Cleared whether or not the dialog ran, so that a form opened later does not find this mode or
  // line id.
  openParam.clear();
  passDjh.clear();
  openMode.clear();
  openStagedMovementLines();
  setZdrk();
}

// Skips the staging: all of the source behind the current row goes straight into the entry. The
// hidden button guards it, so it runs only when setZdrk found an entry without lines and nothing
// staged.
void MovementPicker::takeWholeSourceIntoEntry() {
  qdb::Query& q = activeQuery();
  if (btnZdrk->isHidden() || !q.isOpen() || q.recordCount() == 0) return;
  qui::DataGrid* grid = activeGrid();
  const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
  const QString source = q.value(row, kind_.movement.sourceNumber).toString();
  if (mayTakeWholeSource(source)) {
    MovementForm* entryForm = form();
    // The lines are written directly to the entry, so its form has to reload them afterwards.
    takeWholeSource(kind_.movement, entryForm->entry(), source);
    entryForm->showEntryLines();
  }
  // Reached after a refusal too: the staging is emptied and the picker closes in both cases.
  clearTempLines();
  accept();
}

// Confirms the staged lines into the document and closes. Only an entry has its form refreshed
// here; a pending document is written by number alone.
void MovementPicker::save() {
  MovementForm* entryForm = form();
  if (entryMode_) {
    // The number is read again after this call, so the staged lines are confirmed under the number
    // the entry then has, not the one read when the picker was shown.
    entryForm->entry().leaveTakenNumber();
    docNo_ = entryForm->entry().number();
  }
  confirmStagedLines(kind_, docNo_);
  if (entryMode_) entryForm->showEntryLines();
  openStagedMovementLines();
  accept();
}

// Reopens the line dialog for a staged row, the first one if none is current.
void MovementPicker::modifyStaged() {
  qdb::Query& q = F_DataModule->Q_Tempspxf;
  if (!q.isOpen() || q.recordCount() == 0) return;
  const int row = cxGrid2->currentIndex().isValid() ? cxGrid2->currentIndex().row() : 0;
  if (QDialog* dialog = commandForm(lineDialog_)) {
    openMode = modeTag_ + u"_modi"_s;
    // ghs_sn of a staged row is the id2 of its source line, from which the dialog loads the goods
    // and the limits again.
    passDjh = q.value(row, u"ghs_sn"_s).toString();
    qui::runModal(*dialog);
  }
  tkey->setFocus();
  openMode.clear();
  passDjh.clear();
  // setZdrk is not needed here: this mode only updates a row, so the number of staged rows stays
  // the same.
  openStagedMovementLines();
}

// The list is reopened first so that setZdrk counts the rows as they are after the change.
void MovementPicker::stagedChanged() {
  openStagedMovementLines();
  setZdrk();
}

// Offers the whole-source button only for an entry that has no lines yet while nothing is staged.
// One staged row hides it, and removing that row brings it back.
void MovementPicker::setZdrk() {
  const bool staged = F_DataModule->Q_Tempspxf.isOpen() && F_DataModule->Q_Tempspxf.recordCount() > 0;
  // The query yields 1 or nothing, so an empty result means no line. Only lines of the current
  // operator under this number count.
  const bool entryEmpty =
      queryValue(u"select 1 from [%1] where gl_djh = :n and a_name = :op limit 1"_s.arg(kind_.movement.lines),
                 {{u"n"_s, docNo_}, {u"op"_s, curOperatorName}})
          .isEmpty();
  btnZdrk->setVisible(entryMode_ && entryEmpty && !staged);
}

}  // namespace docs
