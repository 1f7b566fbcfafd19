/*
 * Sets up the opening stock of a warehouse, with the goods to choose from on the left and the
 * warehouse's stock rows on the right. Choices such as warehouse, filter, class and sort are kept
 * in the widgets and a few members, and loadGoods and loadStock build their statements anew from
 * them. The buttons, keys and double clicks lead to the same handlers, which open a dialog or
 * delete and then reload the lists the change touches. While formActivate fills the widgets,
 * activating_ holds back the loads their signals would start.
 */
#include "stock/qcjz.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/stocktools/openingstock.h"
#include "coreui/combofill.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/classpicker.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "stock/goodscolumns.h"
#include "stock/qcjzadd.h"
#include "stock/qcjzlists.h"
#include "stock/qcjzpl.h"
#include "stock/tooldialog.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Qcjz, F_Qcjz)

namespace qcjzform {

namespace {

using queries::ColumnFormat;

// The hidden columns are still in the query for the code to read: a filled gsn marks goods that
// the warehouse already has.
queries::QueryView goodsView() {
  queries::QueryView v;
  v.columns = stock::goodsColumns(false);
  v.columns << queries::numberColumn(u"g_jj"_s, u"预设进价"_s, ColumnFormat::Money, false);
  v.hidden = {u"g_jm"_s, u"g_sptm"_s, u"gc_sn"_s, u"gsn"_s};
  v.countColumn = u"g_sn"_s;
  return v;
}

// The hidden ggsn is filled once a goods has had business, which colours its row green and bars
// changing or deleting it. gc_sn serves the menu item that narrows the list to one class.
queries::QueryView stockView() {
  queries::QueryView v;
  v.columns = stock::goodsColumns(true);
  v.columns << queries::numberColumn(u"kc_sl"_s, u"库存数量"_s, ColumnFormat::Quantity, true)
            << queries::numberColumn(u"kc_cbj"_s, u"成本价"_s, ColumnFormat::Money, false);
  v.hidden = {u"id"_s, u"gc_sn"_s, u"g_jm"_s, u"g_sptm"_s, u"ggsn"_s};
  v.countColumn = u"g_sn"_s;
  return v;
}

const QString kDeleteWarning =
    u"您在删除之前请确认该商品没有发生过：\r\n\r\n进货、销售、拆分捆绑、报损报溢、调拨、等任何业务，\r\n\r\n"
    "否则将会导致数据不准确！\r\n\r\n请您慎重使用！"_s;

// The typed filter as the lists take it.
QString filterKey(const QLineEdit* edit) { return edit->text().trimmed().toUpper(); }

// Null and empty text both mean that the marker is not set.
bool hasValue(const qdb::Query& q, int row, const QString& column) {
  const QVariant v = q.value(row, column);
  return !v.isNull() && !v.toString().isEmpty();
}

// Ascending on the first click of a column, then turn about.
void turnSort(QString& column, bool& descending, const QString& clicked) {
  // Must be worked out before column is overwritten. Sorted ascending by g_sn, a click on g_sn
  // gives descending and a further one ascending again; a click on g_name starts ascending.
  descending = column == clicked && !descending;
  column = clicked;
}

// Both goods tabs get their grid here, so they look and mark rows alike and differ only in the
// model behind them.
qui::DataGrid* goodsGridOver(qdb::QueryModel* model, const QString& name) {
  qui::DataGrid* grid = queries::viewGrid(name, model, goodsView());
  grid->setCountCaption(u"商品合计："_s);
  grid->setCountNumberColumn(u"g_name"_s);
  // Set up in the warehouse already.
  grid->setRedRows([](const qdb::Query& q, int row) { return hasValue(q, row, u"gsn"_s); });
  return grid;
}

}  // namespace

}  // namespace qcjzform

TF_Qcjz::TF_Qcjz(QWidget* parent) : qui::BaseForm(parent), classes_(&F_DataModule->ADOConn) {
  setObjectName(u"F_Qcjz"_s);
  setWindowTitle(u"库存商品期初建帐"_s);
  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(u"仓库名称："_s));
  comCkxx = qui::named(new QComboBox, u"comCkxx"_s);
  comCkxx->setMinimumWidth(180);
  top->addWidget(comCkxx);
  top->addStretch(1);
  main->addLayout(top);
  auto* groups = new QHBoxLayout;
  // The goods side takes the spare width, since the stock side is held to the fixed width that
  // resizeEvent gives it.
  groups->addWidget(buildGoodsGroup(), 1);
  groups->addWidget(buildStockGroup());
  main->addLayout(groups, 1);
  setOpensLarge(true);

  connect(comCkxx, &QComboBox::currentIndexChanged, this, [this] {
    // Filling the combo box changes its index too; formActivate loads both lists itself once
    // everything is set.
    if (activating_) return;
    loadGoods();
    loadStock();
  });
}

// Builds the goods side: a plain list and a list by class on two tabs, each over its own query.
// Both share the filter, the sort and the add buttons, and loadGoods finds out which tab is in
// front.
QWidget* TF_Qcjz::buildGoodsGroup() {
  goodsGroup = new QGroupBox(u"未建账商品信息"_s);
  goodsGroup->setObjectName(u"goodsGroup"_s);
  auto* layout = new QVBoxLayout(goodsGroup);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(u"查找："_s));
  tKey = queries::filterEdit(u"tKey"_s);
  row->addWidget(tKey, 1);
  const QList<QPushButton*> buttons = qui::addButtons(
      row, {{u"增加到仓库(F2)"_s, u"btnAdd"_s}, {u"批量建账"_s, u"btnPlAdd"_s}}, false);
  btnAdd = buttons[0];
  btnPlAdd = buttons[1];
  layout->addLayout(row);

  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  cxGridGoods1View = qcjzform::goodsGridOver(&F_DataModule->D_Goods1, u"cxGridGoods1View"_s);
  cxPage->addTab(cxGridGoods1View, u"商品信息清单"_s);
  auto* classes = new QSplitter;
  DBTreeView = qui::named(new QTreeWidget, u"DBTreeView"_s);
  DBTreeView->setHeaderHidden(true);
  classes->addWidget(DBTreeView);
  cxGridGoods2View = qcjzform::goodsGridOver(&F_DataModule->D_Goods2, u"cxGridGoods2View"_s);
  classes->addWidget(cxGridGoods2View);
  classes->setStretchFactor(1, 1);
  classes->setSizes({140, 300});
  cxPage->addTab(classes, u"商品分类表"_s);
  cxPage->widget(0)->setObjectName(u"cxTab1"_s);
  cxPage->widget(1)->setObjectName(u"cxTab2"_s);
  layout->addWidget(cxPage, 1);

  // The goods list follows the typing. The stock filter tkey2 has no such connection here, so its
  // text takes effect at the next loadStock, for instance by F4.
  connect(tKey, &QLineEdit::textChanged, this, [this] { loadGoods(); });
  connect(cxPage, &QTabWidget::currentChanged, this, [this] {
    if (!activating_) loadGoods();
  });
  connect(DBTreeView, &QTreeWidget::currentItemChanged, this, [this] {
    if (!activating_) loadGoods();
  });
  connect(btnAdd, &QPushButton::clicked, this, &TF_Qcjz::btnAddClick);
  connect(btnPlAdd, &QPushButton::clicked, this, &TF_Qcjz::btnPlAddClick);
  for (qui::DataGrid* grid : {cxGridGoods1View, cxGridGoods2View}) {
    connect(grid, &QAbstractItemView::doubleClicked, this, &TF_Qcjz::btnAddClick);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, grid](int section) {
      const QString column = grid->columnName(section);
      // Only the columns that the statement can sort by are taken; a click on another heading
      // leaves order and list alone.
      if (!stock::opening::goodsSortColumns().contains(column)) return;
      // The sort belongs to both tabs, so an order chosen on one also holds for the other when it
      // is next loaded.
      qcjzform::turnSort(goodsSort_, goodsDescending_, column);
      loadGoods();
    });
  }
  return goodsGroup;
}

// Builds the stock side. The menu repeats the change button and adds what has no button: deleting,
// narrowing to a class and showing everything again.
QWidget* TF_Qcjz::buildStockGroup() {
  RzGroupBox_Kcsp = new QGroupBox(u"库存商品"_s);
  RzGroupBox_Kcsp->setObjectName(u"RzGroupBox_Kcsp"_s);
  auto* layout = new QVBoxLayout(RzGroupBox_Kcsp);
  auto* row = new QHBoxLayout;
  tkey2 = queries::filterEdit(u"tkey2"_s);
  row->addWidget(tkey2, 1);
  const QList<QPushButton*> buttons = qui::addButtons(
      row,
      {{u"商品查询(F4)"_s, u"btnSearch"_s}, {u"修改数量或成本价(F3)"_s, u"btnModi"_s}, {u"退出(Esc)"_s, u"btnExit"_s}},
      false);
  btnSearch = buttons[0];
  btnModi = buttons[1];
  btnExit = buttons[2];
  layout->addLayout(row);
  cxGridView = queries::viewGrid(u"cxGridView"_s, &F_DataModule->D_Kcsp, qcjzform::stockView());
  cxGridView->setCountCaption(u"库存合计："_s);
  cxGridView->setCountNumberColumn(u"g_name"_s);
  const QString hint = u"文字为绿色的商品，表示已经发生过业务。"_s;
  cxGridView->setToolTip(hint);
  const QColor green(0, 128, 0);
  cxGridView->setColourRule(
      u"business"_s, [](const qdb::Query& q, int r, const QString&) { return qcjzform::hasValue(q, r, u"ggsn"_s); },
      green);
  layout->addWidget(cxGridView, 1);
  auto* note = new QLabel(hint);
  note->setStyleSheet(u"color: rgb(0, 128, 0);"_s);
  layout->addWidget(note);

  stockMenu = new QMenu(cxGridView);
  stockMenu->setObjectName(u"stockMenu"_s);
  // Gives each menu entry its object name and slot. The menu owns the action, and the returned
  // pointer is only kept for reference.
  const auto item = [this](const QString& name, const QString& caption, auto slot) {
    QAction* action = stockMenu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  btnRModi = item(u"btnRModi"_s, u"修改数量或成本价(&W)"_s, [this] { btnModiClick(); });
  btnRDisp = item(u"btnRDisp"_s, u"显示该类别商品(&X)"_s, [this] {
    if (!qui::gridHasRows(cxGridView)) return;
    // The class is read from the current row before loadStock replaces the rows. It then stays in
    // force through sorting and a change of warehouse, until btnSearchClick or a new showing
    // clears it.
    stockClass_ = F_DataModule->Q_Kcsp.field(u"gc_sn"_s).asText();
    tkey2->clear();
    loadStock();
  });
  btnDele = item(u"btnDele"_s, u"删除该商品(&Y)"_s, [this] { btnDeleClick(); });
  btnRAll = item(u"btnRAll"_s, u"显示所有商品(&Z)"_s, [this] {
    // btnSearchClick drops the class but keeps the typed key, so the key has to be cleared here to
    // show all the goods.
    tkey2->clear();
    btnSearchClick();
  });
  qui::popupOnRightClick(cxGridView, stockMenu);

  connect(btnSearch, &QPushButton::clicked, this, &TF_Qcjz::btnSearchClick);
  connect(btnModi, &QPushButton::clicked, this, &TF_Qcjz::btnModiClick);
  connect(btnExit, &QPushButton::clicked, this, &TF_Qcjz::reject);
  connect(cxGridView, &QAbstractItemView::doubleClicked, this, &TF_Qcjz::btnModiClick);
  connect(cxGridView->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const QString column = cxGridView->columnName(section);
    if (!stock::opening::stockSortColumns().contains(column)) return;
    qcjzform::turnSort(stockSort_, stockDescending_, column);
    loadStock();
  });
  return RzGroupBox_Kcsp;
}

// Checks the right, fills the warehouses and the class tree, resets filters and columns, and then
// loads both lists once. Without the right or without a warehouse the form is refused before
// anything is loaded.
void TF_Qcjz::formActivate() {
  if (!takeShowing()) return;
  if (!checkRight(u"qtcz"_s, 14)) return stock::refuseAndClose(this, u"您没有权限进行期初建账！"_s);
  activating_ = true;
  fillComboKeyed(comCkxx, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s, QString());
  if (comCkxx->count() == 0) {
    // Reset on this way out as well, or the form would go on ignoring changes of warehouse, tab
    // and class.
    activating_ = false;
    return stock::refuseAndClose(this, u"没有仓库信息，需要先添加仓库信息！"_s, u"TF_Ckgl"_s);
  }
  comCkxx->setCurrentIndex(0);
  tKey->clear();
  tkey2->clear();
  stockClass_.clear();
  queries::applyView(*cxGridGoods1View, qcjzform::goodsView());
  queries::applyView(*cxGridGoods2View, qcjzform::goodsView());
  queries::applyView(*cxGridView, qcjzform::stockView());
  // The groups are narrow: the short columns keep to their width, the figures in view.
  for (const auto& [column, width] : {std::pair{u"g_name"_s, 110},
                                      {u"gc_name"_s, 70},
                                      {u"dw_name"_s, 45},
                                      {u"gg_name"_s, 70},
                                      {u"color_name"_s, 50},
                                      {u"kc_sl"_s, 70},
                                      {u"kc_cbj"_s, 70},
                                      {u"g_jj"_s, 70}})
    for (qui::DataGrid* grid : {cxGridGoods1View, cxGridGoods2View, cxGridView}) grid->setColumnWidth(column, width);
  queries::fillClassTree(DBTreeView, classes_);
  // The first class without sub-classes, as the tree lists them.
  QTreeWidgetItemIterator leaf(DBTreeView, QTreeWidgetItemIterator::NoChildren);
  // An empty tree gives no item here; then no class is current and currentClassSn returns an empty
  // text.
  if (*leaf) DBTreeView->setCurrentItem(*leaf);
  cxPage->setCurrentIndex(0);
  // Cleared only after the last change that sends a signal, so the two loads below are not
  // repeated by the combo box, the tree or the tabs.
  activating_ = false;
  loadGoods();
  loadStock();
  tKey->setFocus();
}

// Three of these queries belong to the data module and outlive the form, so their rows would
// otherwise stay open after it closes.
void TF_Qcjz::formClose() {
  for (qdb::Query* q : {&classes_, &F_DataModule->Q_Goods1, &F_DataModule->Q_Goods2, &F_DataModule->Q_Kcsp}) q->close();
}

bool TF_Qcjz::formKeyDown(QKeyEvent* event) {
  // A key pressed with Ctrl, Alt or Shift is not taken. The keypad flag is let through because it
  // tells where a key sits and not that another is held.
  if (event->modifiers() & ~Qt::KeypadModifier) return false;
  switch (event->key()) {
    case Qt::Key_F2:
      btnAddClick();
      return true;
    case Qt::Key_F3:
      btnModiClick();
      return true;
    case Qt::Key_F4:
      btnSearchClick();
      return true;
    default:
      return false;
  }
}

void TF_Qcjz::resizeEvent(QResizeEvent* event) {
  qui::BaseForm::resizeEvent(event);
  const int w = event->size().width();
  // Up to a width of 1300 the stock side stays at 569. Above that it grows by half of the form's
  // width: 1400 gives 1400 / 2 + 100 = 800.
  RzGroupBox_Kcsp->setFixedWidth(w <= 1300 ? 569 : w / 2 + 100);
}

QString TF_Qcjz::warehouseSn() const { return getComboSn(comCkxx, comCkxx->currentIndex()); }

// Tab 1 is the list by class. The handlers ask here for their grid, so they work on the row the
// user sees.
qui::DataGrid* TF_Qcjz::goodsGrid() const { return cxPage->currentIndex() == 1 ? cxGridGoods2View : cxGridGoods1View; }

QString TF_Qcjz::currentClassSn() const {
  const QTreeWidgetItem* item = DBTreeView->currentItem();
  return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// Queries only the tab in front. The other keeps its old rows until it is opened, when the tab
// change loads it with the current filter and sort.
void TF_Qcjz::loadGoods() {
  stock::opening::GoodsListTerms terms;
  terms.warehouse = warehouseSn();
  const bool byClass = cxPage->currentIndex() == 1;
  if (byClass) terms.classSn = currentClassSn();
  terms.key = qcjzform::filterKey(tKey);
  terms.sortColumn = goodsSort_;
  terms.descending = goodsDescending_;
  QVariantMap params;
  // The statement and its params are made together and must be run together.
  const QString sql = stock::opening::goodsListStatement(terms, params);
  openQuery(byClass ? F_DataModule->Q_Goods2 : F_DataModule->Q_Goods1, sql, params);
}

// Reopens the stock list for the chosen warehouse. The typed key and the class from the menu are
// both handed over, so a search that should cover every class has to clear stockClass_ first.
void TF_Qcjz::loadStock() {
  stock::opening::StockListTerms terms;
  terms.warehouse = warehouseSn();
  terms.key = qcjzform::filterKey(tkey2);
  terms.classSn = stockClass_;
  terms.sortColumn = stockSort_;
  terms.descending = stockDescending_;
  QVariantMap params;
  const QString sql = stock::opening::stockListStatement(terms, params);
  openQuery(F_DataModule->Q_Kcsp, sql, params);
}

void TF_Qcjz::btnSearchClick() {
  stockClass_.clear();
  loadStock();
}

void TF_Qcjz::btnAddClick() {
  qui::DataGrid* grid = goodsGrid();
  if (!qui::gridHasRows(grid)) return;
  const qdb::Query& goods = *grid->query();
  const QString sn = goods.field(u"g_sn"_s).asText();
  // Asked of the database and not of the row's gsn, which is only as fresh as the last load; the
  // goods may have been set up since then.
  if (!queryValue(u"select 1 from jxc_kcsp where g_sn = :g and ck_sn = :w limit 1"_s,
                  {{u"g"_s, sn}, {u"w"_s, warehouseSn()}})
           .isEmpty()) {
    qui::info(stocktools::kAlreadySetUp);
    return;
  }
  TF_Qcjz_Add* dialog = F_Qcjz_Add();
  dialog->prepareAdd({sn, goods.field(u"g_name"_s).asText(), goods.field(u"dw_name"_s).asText(), warehouseSn(),
                      comCkxx->currentText()},
                     goods.field(u"g_jj"_s).asNumber());
  qui::runModal(*dialog);
  if (!dialog->confirmed()) return;
  // Both lists change: the goods row turns red as set up and the stock list gains a row.
  loadGoods();
  loadStock();
}

void TF_Qcjz::btnModiClick() {
  if (!qui::gridHasRows(cxGridView)) return;
  const qdb::Query& stock = F_DataModule->Q_Kcsp;
  // Checked before the dialog opens, so that nobody enters figures that can't be kept.
  if (!stock.field(u"ggsn"_s).asText().isEmpty()) {
    qui::info(stocktools::kHadBusiness);
    return;
  }
  TF_Qcjz_Add* dialog = F_Qcjz_Add();
  dialog->prepareModify({stock.field(u"g_sn"_s).asText(), stock.field(u"g_name"_s).asText(),
                         stock.field(u"dw_name"_s).asText(), warehouseSn(), comCkxx->currentText()},
                        stock.field(u"kc_sl"_s).asNumber(), stock.field(u"kc_cbj"_s).asNumber());
  qui::runModal(*dialog);
  // The goods list shows neither stock nor cost, so it needs no reload after a change.
  if (dialog->confirmed()) loadStock();
}

void TF_Qcjz::btnDeleClick() {
  if (!qui::gridHasRows(cxGridView)) return;
  const qdb::Query& stock = F_DataModule->Q_Kcsp;
  // What had business can't be taken back without its documents: refused as a change is.
  if (!stock.field(u"ggsn"_s).asText().isEmpty()) {
    qui::info(stocktools::kHadBusinessNoDelete);
    return;
  }
  // Copied out here, as the row under the query may change once the lists are reloaded.
  const QString sn = stock.field(u"g_sn"_s).asText();
  if (!qui::question(qcjzform::kDeleteWarning)) return;
  const posting::Verdict verdict = stocktools::deleteOpeningStock(sn, warehouseSn());
  // The deletion can still be refused after the user agreed. The lists are reloaded either way, so
  // they show what the database holds.
  if (verdict.isRefused()) qui::info(verdict.text);
  loadGoods();
  loadStock();
}

void TF_Qcjz::btnPlAddClick() {
  qui::DataGrid* grid = goodsGrid();
  if (!qui::gridHasRows(grid)) return;
  TF_Qcjz_Pl* dialog = F_Qcjz_Pl();
  // The current goods code reaches the dialog through the global passDjh, so it must be set before
  // the dialog runs. Clearing it afterwards keeps the code from reaching another form that reads
  // the same variable.
  passDjh = grid->query()->field(u"g_sn"_s).asText();
  dialog->setWarehouse(warehouseSn(), comCkxx->currentText());
  qui::runModal(*dialog);
  passDjh.clear();
  // When nothing was set up the lists are left alone, with the current row where it was.
  if (dialog->setUpCount() == 0) return;
  loadGoods();
  loadStock();
}
