#include "purchasing/cgrkadd.h"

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
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "documents/entrystate.h"
#include "documents/goodspicker.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "purchasing/cgrk.h"
#include "purchasing/warehousingqueries.h"
#include "purchasing/warehousingrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgrk_Add, F_Cgrk_Add)

namespace {

// A list of open receipt lines, with several rows selectable and the add command on its menu.
qui::DataGrid* receiptLineGrid(QWidget* parent, const QString& name, qdb::QueryModel& model,
                               const QString& countCaption) {
  auto* grid = new qui::DataGrid(parent);
  grid->setObjectName(name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid->setQueryModel(&model);
  grid->setCountCaption(countCaption);
  for (const auto& [c, caption] : {std::pair{"g_sn", "商品编号"},
                                   {"g_name", "商品名称"},
                                   {"dw_name", "单位"},
                                   {"gg_name", "规格型号"},
                                   {"jh_sl", "进货数量"},
                                   {"jh_rksl", "入库数量"},
                                   {"j_sn", "单据号"}})
    grid->setCaption(QString::fromLatin1(c), QString::fromUtf8(caption));
  for (const char* c : {"g_jm", "g_sptm", "color_name", "id2", "jh_qxsl"})
    grid->setColumnHidden(QString::fromLatin1(c), true);
  grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  grid->addAction(new QAction(u"加入选中商品(&Z)"_s, grid));
  return grid;
}

}  // namespace

TF_Cgrk_Add::TF_Cgrk_Add(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Cgrk_Add"_s);
  setWindowTitle(u"增加商品(商品入库)"_s);
  resize(1000, 620);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(u"查找商品："_s, this));
  tkey = new QLineEdit(this);
  tkey->setObjectName(u"tkey"_s);
  qui::refuseReservedPunctuation(tkey);
  setEnterMovesFocus(tkey, false);
  top->addWidget(tkey, 1);
  layout->addLayout(top);

  auto* lists = new QHBoxLayout;
  cxPageControl = new QTabWidget(this);
  cxPageControl->setObjectName(u"cxPageControl"_s);
  cxGrid1 = receiptLineGrid(cxPageControl, u"cxGrid1"_s, F_DataModule->D_Thsp2, u"合计："_s);
  cxGrid3 = receiptLineGrid(cxPageControl, u"cxGrid3"_s, F_DataModule->D_GoodsListTh, u"合计"_s);
  DBTreeView = docs::addPickerTabs(cxPageControl, cxGrid1, cxGrid3);
  lists->addWidget(cxPageControl, 1);

  auto* right = new QVBoxLayout;
  cxGrid2 = new qui::DataGrid(this);
  cxGrid2->setObjectName(u"cxGrid2"_s);
  cxGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid2->setQueryModel(&F_DataModule->D_Tempspxf);
  for (const auto& [c, caption] : {std::pair{"g_sn", "商品编号"},
                                   {"g_name", "商品名称"},
                                   {"dw_name", "单位"},
                                   {"gg_name", "规格型号"},
                                   {"color_name", "颜色"},
                                   {"ts_sl", "数量"}})
    cxGrid2->setCaption(QString::fromLatin1(c), QString::fromUtf8(caption));
  for (const char* c : {"id", "ghs_sn", "t_zp", "t_jhrq"}) cxGrid2->setColumnHidden(QString::fromLatin1(c), true);
  right->addWidget(cxGrid2, 1);
  stagedHalf = new QWidget(this);
  stagedHalf->setLayout(right);
  right->setContentsMargins(0, 0, 0, 0);
  lists->addWidget(stagedHalf);
  layout->addLayout(lists, 1);

  auto* buttons = new QHBoxLayout;
  btnSele = qui::namedButton(this, u"btnSele"_s, u"加入所选商品"_s);
  btnZdrk = qui::namedButton(this, u"btnZdrk"_s, u"整单入库"_s);
  btnModi = qui::namedButton(this, u"btnModi"_s, u"修改(F9)"_s);
  btnDel = qui::namedButton(this, u"btnDel"_s, u"删除(Del)"_s);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"取消(Esc)"_s);
  for (QPushButton* b : {btnSele, btnZdrk}) buttons->addWidget(b);
  buttons->addStretch(1);
  for (QPushButton* b : {btnModi, btnDel, btnOK, btnCancel}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(tkey, &QLineEdit::textChanged, this, &TF_Cgrk_Add::refill);
  connect(btnSele, &QPushButton::clicked, this, &TF_Cgrk_Add::add);
  for (qui::DataGrid* grid : {cxGrid1, cxGrid3}) {
    connect(grid->actions().first(), &QAction::triggered, this, &TF_Cgrk_Add::add);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid](const QModelIndex& index) {
      if (!strToBool(csTmzdsc)) return add();
      // The first tab starts a new adding action with each double-click; the class list does not.
      if (grid == cxGrid1) duplicateShown_ = false;
      if (!stageDirectly(index.row())) duplicateMessage();
    });
  }
  connect(cxPageControl, &QTabWidget::currentChanged, this, &TF_Cgrk_Add::refill);
  connect(DBTreeView, &QTreeWidget::currentItemChanged, this, [this] {
    if (cxPageControl->currentIndex() == 1) refill();
  });
  connect(btnZdrk, &QPushButton::clicked, this, &TF_Cgrk_Add::takeWholeReceipt);
  connect(btnModi, &QPushButton::clicked, this, &TF_Cgrk_Add::modifyStaged);
  connect(cxGrid2, &QAbstractItemView::doubleClicked, this, &TF_Cgrk_Add::modifyStaged);
  connect(btnDel, &QPushButton::clicked, this, &TF_Cgrk_Add::deleteStaged);
  connect(btnOK, &QPushButton::clicked, this, &TF_Cgrk_Add::save);
  connect(btnCancel, &QPushButton::clicked, this, &TF_Cgrk_Add::reject);
}

void TF_Cgrk_Add::showEvent(QShowEvent* event) {
  freshShow_ = true;
  qui::BaseForm::showEvent(event);
}

// Each showing starts afresh; coming back from the line dialog keeps what was staged.
void TF_Cgrk_Add::formActivate() {
  if (!freshShow_) return;
  freshShow_ = false;
  // The document the opener named: the entry being made or the selected pending one.
  const docs::PickTarget& target = docs::currentPickTarget();
  entryMode_ = target.entry != nullptr;
  docNo_ = entryMode_ ? target.entry->number() : target.pendingNumber;
  warehouseSn_ = target.warehouseSn;
  supplierSn_ = target.partySn;
  duplicateShown_ = false;
  {
    const QSignalBlocker block(tkey);
    tkey->clear();
  }
  tkey->setFocus();
  docs::fillPickerClassTree(DBTreeView);
  {
    const QSignalBlocker block(cxPageControl);
    cxPageControl->setCurrentIndex(0);
  }
  refill();
  clearTempLines();
  purchasing::openStagedLines();
  for (qui::DataGrid* grid : {cxGrid1, cxGrid3})
    for (const char* c : {"jh_sl", "jh_rksl"}) setQtyColumnFormat(*grid, QString::fromLatin1(c));
  setQtyColumnFormat(*cxGrid2, u"ts_sl"_s);
  setQtySummaryFormat(*cxGrid2, u"ts_sl"_s);
  setZdrk();
}

void TF_Cgrk_Add::refill() {
  const QString key = tkey->text().trimmed();
  if (cxPageControl->currentIndex() == 1)
    purchasing::openPickableClassLines(warehouseSn_, supplierSn_, key, docs::pickerClassSn(DBTreeView));
  else
    purchasing::openPickableLines(warehouseSn_, supplierSn_, key);
}

qui::DataGrid* TF_Cgrk_Add::activeGrid() const { return cxPageControl->currentIndex() == 1 ? cxGrid3 : cxGrid1; }

qdb::Query& TF_Cgrk_Add::activeQuery() const {
  return cxPageControl->currentIndex() == 1 ? F_DataModule->Q_GoodsListTh : F_DataModule->Q_Thsp2;
}

void TF_Cgrk_Add::resizeEvent(QResizeEvent* event) {
  qui::BaseForm::resizeEvent(event);
  // The staged half keeps a fixed width on smaller screens and grows with wide forms.
  stagedHalf->setFixedWidth(width() <= 1300 ? 461 : width() / 2 - 100);
}

void TF_Cgrk_Add::duplicateMessage() {
  if (duplicateShown_) return;
  duplicateShown_ = true;
  qui::info(u"该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"_s);
}

bool TF_Cgrk_Add::stageDirectly(int row) {
  qdb::Query& q = activeQuery();
  const QString id2 = q.value(row, u"id2"_s).toString(), receipt = q.value(row, u"j_sn"_s).toString();
  if (purchasing::receiptLineTaken(id2, receipt, docNo_)) return false;
  // What is still open: neither warehoused nor cancelled.
  purchasing::stageReceiptLine(q.value(row, u"g_sn"_s).toString(), purchasing::openReceiptQuantity(id2), id2, receipt);
  purchasing::openStagedLines();
  setZdrk();
  return true;
}

void TF_Cgrk_Add::add() {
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
  const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
  const QString id2 = q.value(row, u"id2"_s).toString();
  if (purchasing::receiptLineTaken(id2, q.value(row, u"j_sn"_s).toString(), docNo_)) return duplicateMessage();
  if (QDialog* dialog = commandForm(u"TF_Cgrk_Sele"_s)) {
    openParam.clear();
    openMode = u"cgjh_add"_s;
    passDjh = id2;
    qui::runModal(*dialog);
  }
  tkey->setFocus();
  openParam.clear();
  passDjh.clear();
  openMode.clear();
  purchasing::openStagedLines();
  setZdrk();
}

void TF_Cgrk_Add::takeWholeReceipt() {
  qdb::Query& q = activeQuery();
  if (btnZdrk->isHidden() || !q.isOpen() || q.recordCount() == 0) return;
  qui::DataGrid* grid = activeGrid();
  const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
  TF_Cgrk* form = F_Cgrk();
  purchasing::takeWholeReceipt(form->entry(), q.value(row, u"j_sn"_s).toString());
  form->showEntryLines();
  clearTempLines();
  accept();
}

void TF_Cgrk_Add::save() {
  TF_Cgrk* form = F_Cgrk();
  if (entryMode_) {
    if (form->entry().leaveTakenNumber()) docNo_ = form->entry().number();
    docNo_ = form->entry().number();
  }
  purchasing::confirmStaged(docNo_);
  if (entryMode_) form->showEntryLines();
  purchasing::openStagedLines();
  accept();
}

void TF_Cgrk_Add::modifyStaged() {
  qdb::Query& q = F_DataModule->Q_Tempspxf;
  if (!q.isOpen() || q.recordCount() == 0) return;
  const int row = cxGrid2->currentIndex().isValid() ? cxGrid2->currentIndex().row() : 0;
  if (QDialog* dialog = commandForm(u"TF_Cgrk_Sele"_s)) {
    openMode = u"cgjh_modi"_s;
    passDjh = q.value(row, u"ghs_sn"_s).toString();
    qui::runModal(*dialog);
  }
  tkey->setFocus();
  openMode.clear();
  passDjh.clear();
  purchasing::openStagedLines();
}

void TF_Cgrk_Add::deleteStaged() {
  qdb::Query& q = F_DataModule->Q_Tempspxf;
  if (!q.isOpen() || q.recordCount() == 0) return;
  if (!qui::question(u"您确定要删除当前选中的商品吗！"_s)) return;
  const int row = cxGrid2->currentIndex().isValid() ? cxGrid2->currentIndex().row() : 0;
  execSql(u"delete from jxc_tempspxf where id = :id and a_name = :op"_s,
          {{u"id"_s, q.value(row, u"id"_s)}, {u"op"_s, curOperatorName}});
  purchasing::openStagedLines();
  setZdrk();
}

void TF_Cgrk_Add::setZdrk() {
  const bool staged = F_DataModule->Q_Tempspxf.isOpen() && F_DataModule->Q_Tempspxf.recordCount() > 0;
  const bool entryEmpty = queryValue(u"select 1 from jxc_rksp where gl_djh = :n and a_name = :op limit 1"_s,
                                     {{u"n"_s, docNo_}, {u"op"_s, curOperatorName}})
                              .isEmpty();
  btnZdrk->setVisible(entryMode_ && entryEmpty && !staged);
}

bool TF_Cgrk_Add::formKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F8:
      add();
      return true;
    case Qt::Key_F9:
      modifyStaged();
      return true;
    case Qt::Key_Delete:
      deleteStaged();
      return true;
    default:
      return false;
  }
}

bool TF_Cgrk_Add::formCloseQuery() {
  qdb::Query& q = F_DataModule->Q_Tempspxf;
  if (!q.isOpen() || q.recordCount() == 0) return true;
  switch (qui::questionWithCancel(u"当前单据还未保存，是否保存？"_s)) {
    case qui::Answer::Yes:
      save();
      return true;
    case qui::Answer::No:
      clearTempLines();
      return true;
    case qui::Answer::Cancel:
      return false;
  }
  return true;
}
