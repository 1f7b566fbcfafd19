/*
 * Runs the goods window: a class tree on the left, the goods list on the right, and commands on
 * buttons and a context menu. Search, class clicks, sorting and the disabled box change filter_
 * and then call reloadGoods, which builds the SQL from it and reopens Q_Goods. Commands take their
 * goods from the current or selected rows of Q_Goods, write or open a dialog, and reload. Several
 * dialogs get their input through shared globals such as passKey, openMode and passDjh, which are
 * set before the modal run and cleared after it.
 */
#include "basicdata/goods/spxxgl.h"
#include "basicdata/goods/goodswidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "basicdata/formparts.h"
#include "basicdata/goods/classeditor.h"
#include "basicdata/goods/classtree.h"
#include "basicdata/goods/goodsrecord.h"
#include "basicdata/goods/spxxglclass.h"
#include "basicdata/goods/spxxgldele.h"
#include "basicdata/goods/spxxgledit.h"
#include "basicdata/goods/spxxglpfj.h"
#include "basicdata/goods/spxxglpic.h"
#include "basicdata/goods/tmdy.h"
#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "coreui/gridlayout.h"
#include "coreui/gridmsg.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/db/transaction.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/recorddialog.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spxxgl, F_Spxxgl)

namespace {

const char* const kCaptions[][2] = {
    {"g_sn", "商品编号"},   {"g_name", "商品名称"}, {"gc_name", "商品类别"}, {"g_jy", "禁用"},
    {"g_iszp", "赠品"},     {"dw_name", "单位"},    {"gg_name", "规格型号"}, {"color_name", "颜色"},
    {"g_zdkc", "最低库存"}, {"g_kc", "当前库存"},   {"g_jj", "预设进价"},    {"g_sj", "预设售价"},
    {"g_lsj", "零售价"},    {"g_sj1", "一级价格"},  {"g_sj2", "二级价格"},   {"g_sj3", "三级价格"},
    {"g_sj4", "四级价格"},  {"g_sj5", "五级价格"},  {"g_tc", "提成"},        {"g_sptm", "商品条码"},
    {"g_jm", "名称简码"},   {"g_sccs", "生产厂商"}, {"g_bz", "备注"},
};
// Hidden columns are still in the query: commands read id and gc_sn of the current row from
// Q_Goods.
const char* const kHidden[] = {"id",     "g_scjj", "g_cbj", "g_cgpl", "g_xspl", "bl",
                               "g_pjjj", "gc_cid", "gc_sn", "ghs_sn", "g_tclb"};

// The short-code dialog 简码修改.
class TF_Spxxgl_JmModi : public qui::RecordDialog {
 public:
  TF_Spxxgl_JmModi() : qui::RecordDialog(u"简码修改"_s) {
    setWindowTitle(u"简码修改"_s);
    name_ = new QLabel(this);
    code_ = new QLineEdit(this);
    code_->setMaxLength(20);
    qui::refuseReservedPunctuation(code_);
    addField(u"商品名称："_s, name_, u"lblName"_s);
    addField(u"简        码："_s, code_, u"tjm"_s);
    setButtonTexts(u"保存(F5)"_s, u"退出(Esc)"_s);
  }
  // The dialog object is reused, so this has to run before each showing; saveValue writes to the
  // id set here.
  void load(qint64 id, const QString& name, const QString& code) {
    id_ = id;
    name_->setText(name);
    code_->setText(code);
  }

 protected:
  // The code is stored in upper case, as search also turns its text to upper case. An empty code
  // is accepted.
  bool saveValue() override {
    qdb::Transaction tx(F_DataModule->ADOConn);
    execSql(u"update jxc_goods set g_jm = :jm where id = :id"_s,
            {{u"jm"_s, safeName(code_->text().trimmed().toUpper())}, {u"id"_s, id_}});
    tx.commit();
    return true;
  }

 private:
  qint64 id_ = 0;
  QLabel* name_;
  QLineEdit* code_;
};

}  // namespace

// Builds the widgets and connections once and loads no goods; formActivate fills the tree and the
// list.
TF_Spxxgl::TF_Spxxgl(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Spxxgl"_s);
  setWindowTitle(u"商品信息管理"_s);
  auto* outer = new QHBoxLayout(this);
  auto* splitter = new QSplitter(this);
  outer->addWidget(splitter);

  auto* left = new QWidget(splitter);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->addWidget(new QLabel(u"商品类别"_s, left));
  tree_ = new QTreeWidget(left);
  tree_->setObjectName(u"classTree"_s);
  leftLayout->addWidget(tree_, 1);
  editor_ = new ClassTreeEditor(tree_, true);
  auto* classRow = new QHBoxLayout;
  leftLayout->addLayout(classRow);
  classRow->addWidget(new QLabel(u"类别名称："_s, left));
  classSearch_ = new QLineEdit(left);
  classSearch_->setObjectName(u"tname"_s);
  classRow->addWidget(classSearch_, 1);
  auto* classSearchButton = goodsui::addButton(left, classRow, u"查找"_s, u"btnSearch"_s);

  auto* right = new QWidget(splitter);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->addWidget(new QLabel(u"商品列表"_s, right));
  auto* tools = new QHBoxLayout;
  rightLayout->addLayout(tools);
  auto* add = goodsui::addButton(right, tools, u"增加"_s, u"btnAdd"_s);
  auto* modify = goodsui::addButton(right, tools, u"修改"_s, u"btnModi"_s);
  auto* remove = goodsui::addButton(right, tools, u"删除"_s, u"btnDele"_s);
  auto* exportButton = goodsui::addButton(right, tools, u"导出"_s, u"btnExport"_s);
  auto* importButton = goodsui::addButton(right, tools, u"导入"_s, u"btnImport"_s);
  auto* labels = goodsui::addButton(right, tools, u"条码"_s, u"btnTxm"_s);
  auto* exitButton = goodsui::addButton(right, tools, u"退出"_s, u"btnExit"_s);
  tools->addStretch();
  auto* searchRow = new QHBoxLayout;
  rightLayout->addLayout(searchRow);
  auto* searchCaption = new QLabel(right);
  searchCaption->setObjectName(u"lblSearch"_s);
  searchRow->addWidget(searchCaption);
  search_ = new QLineEdit(right);
  search_->setObjectName(u"tkey"_s);
  search_->setPlaceholderText(u"可以输入商品编号、商品名称、名称简码进行查询"_s);
  qui::refuseReservedPunctuation(search_);
  // Enter in this field runs the search through returnPressed, so it must not move the focus on.
  setEnterMovesFocus(search_, false);
  searchRow->addWidget(search_, 1);
  auto* searchButton = goodsui::addButton(right, searchRow, u"查询"_s, u"btnKey"_s);
  showDisabled_ = new QCheckBox(u"显示禁用商品"_s, right);
  showDisabled_->setObjectName(u"chkJy"_s);
  searchRow->addWidget(showDisabled_);
  grid_ = new qui::DataGrid(right);
  grid_->setObjectName(u"gridGoods"_s);
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  rightLayout->addWidget(grid_, 1);
  splitter->setSizes({220, 780});

  // The model is set before the column settings below, which address its columns by name.
  grid_->setQueryModel(&F_DataModule->D_Goods);
  for (const auto& [column, caption] : kCaptions) grid_->setCaption(QLatin1String(column), QString::fromUtf8(caption));
  for (const char* column : kHidden) grid_->setColumnHidden(QLatin1String(column), true);
  for (const char* column : {"g_jj", "g_sj", "g_lsj", "g_sj1", "g_sj2", "g_sj3", "g_sj4", "g_sj5"})
    setMoneyColumnFormat(*grid_, QLatin1String(column));
  setQtyColumnFormat(*grid_, u"g_kc"_s);
  grid_->setColumnDecimals(u"g_tc"_s, 4);
  grid_->setColumnWidth(u"g_name"_s, 200);
  for (const char* narrow : {"g_jy", "g_iszp", "dw_name"}) grid_->setColumnWidth(QLatin1String(narrow), 48);
  // The two flags read as the partner and staff lists' do: a tick, or nothing.
  for (const char* flag : {"g_jy", "g_iszp"}) F_DataModule->D_Goods.setFormatter(QLatin1String(flag), checkMarkText);
  setQtySummaryFormat(*grid_, u"g_kc"_s);
  grid_->setCountCaption(u"商品合计:"_s);
  grid_->horizontalHeader()->setSectionsClickable(true);
  grid_->horizontalHeader()->setSortIndicatorShown(true);
  // The header only reports the wanted order. sortBy puts it into the filter and the query is run
  // again, so grid rows and Q_Goods rows keep the same numbering.
  connect(
      grid_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
      [this](int section, Qt::SortOrder order) { sortBy(grid_->columnName(section), order == Qt::DescendingOrder); });

  gridMenu_ = new QMenu(grid_);
  gridMenu_->setObjectName(u"gridMenu"_s);
  // Returns the action, so that entries whose state changes (paste, disable, layout) can be kept.
  auto item = [this](const QString& caption, void (TF_Spxxgl::*slot)()) {
    return gridMenu_->addAction(caption, this, slot);
  };
  item(u"增加(&M)"_s, &TF_Spxxgl::addGoods);
  item(u"修改(&N)"_s, &TF_Spxxgl::modifyGoods);
  item(u"删除(&O)"_s, &TF_Spxxgl::deleteGoods);
  gridMenu_->addSeparator();
  item(u"复制(&P)"_s, &TF_Spxxgl::copyGoods);
  pasteAction_ = item(u"粘贴(&Q)"_s, &TF_Spxxgl::pasteGoods);
  gridMenu_->addSeparator();
  item(u"修改类别(&R)"_s, &TF_Spxxgl::changeClass);
  item(u"批量删除(&S)"_s, &TF_Spxxgl::bulkDelete);
  gridMenu_->addSeparator();
  disableAction_ = item(u"禁用(&T)"_s, &TF_Spxxgl::toggleDisabled);
  // A click flips the tick by itself; the aboutToShow handler sets it again from g_jy of the
  // current row each time the menu opens.
  disableAction_->setCheckable(true);
  item(u"批量禁用(&U)"_s, &TF_Spxxgl::bulkToggleDisabled);
  gridMenu_->addSeparator();
  item(u"修改简码(&V)"_s, &TF_Spxxgl::editShortCode);
  item(u"批量定义批发价(&W)"_s, &TF_Spxxgl::priceFormula);
  gridMenu_->addSeparator();
  gridMenu_->addAction(u"打印被选择商品的标价签(&X)"_s, this, [this] { printPriceTags(false); });
  gridMenu_->addAction(u"打印所有商品的标价签(&Y)"_s, this, [this] { printPriceTags(true); });
  item(u"打印商品信息(&Z)"_s, &TF_Spxxgl::printList);
  item(u"查看图片(&D)"_s, &TF_Spxxgl::viewPicture);
  QAction* layout = item(u"定义列表布局(&B)"_s, &TF_Spxxgl::defineLayout);
  // Brings the menu up to date just before it shows: paste needs a copied goods, the tick follows
  // the current row, and the layout entry offers saving while gridMsgOk is "1", the same test
  // defineLayout makes.
  connect(gridMenu_, &QMenu::aboutToShow, this, [this, layout] {
    pasteAction_->setEnabled(copied_);
    qdb::Query& q = F_DataModule->Q_Goods;
    disableAction_->setChecked(q.isOpen() && !q.isEmpty() && q.field(u"g_jy"_s).asBool());
    layout->setText(gridMsgOk == u"1" ? u"保存当前列表布局(&B)"_s : u"定义列表布局(&B)"_s);
  });
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { gridMenu_->popup(grid_->viewport()->mapToGlobal(pos)); });
  connect(grid_, &QAbstractItemView::doubleClicked, this, &TF_Spxxgl::modifyGoods);

  connect(add, &QPushButton::clicked, this, &TF_Spxxgl::addGoods);
  connect(modify, &QPushButton::clicked, this, &TF_Spxxgl::modifyGoods);
  connect(remove, &QPushButton::clicked, this, &TF_Spxxgl::deleteGoods);
  connect(exportButton, &QPushButton::clicked, this, &TF_Spxxgl::exportGrid);
  connect(labels, &QPushButton::clicked, this, &TF_Spxxgl::openLabels);
  // The import wizard registers itself by name; the list reloads after it.
  connect(importButton, &QPushButton::clicked, this, [this] {
    if (showCommandForm(u"TF_Spxxgl_Import"_s)) reloadGoods();
  });
  connect(exitButton, &QPushButton::clicked, this, &TF_Spxxgl::reject);
  connect(searchButton, &QPushButton::clicked, this, &TF_Spxxgl::search);
  connect(search_, &QLineEdit::returnPressed, this, &TF_Spxxgl::search);
  // With csHcj off each change of the text searches at once; with it on, only Enter or the button
  // does. textChanged also fires when code clears the field, which is why formActivate and
  // classClicked block the signals first.
  connect(search_, &QLineEdit::textChanged, this, [this] {
    if (!strToBool(csHcj)) search();
  });
  // toggleDisabled and bulkToggleDisabled rely on this handler: ticking the box from code sets the
  // filter and reloads the list.
  connect(showDisabled_, &QCheckBox::toggled, this, [this](bool on) {
    filter_.showDisabled = on;
    reloadGoods();
  });
  connect(tree_, &QTreeWidget::itemClicked, this, &TF_Spxxgl::classClicked);
  // textEdited fires for typing only, not for text set by code.
  connect(classSearch_, &QLineEdit::textEdited, this, [this](const QString& text) { editor_->searchClass(text); });
  // When no class matches, the button falls back to the second node, whereas typing leaves the
  // selection to searchClass.
  connect(classSearchButton, &QPushButton::clicked, this, [this] {
    if (!editor_->searchClass(classSearch_->text().trimmed())) editor_->selectSecondNode();
  });
  connect(editor_, &ClassTreeEditor::classesChanged, this, &TF_Spxxgl::reloadGoods);
  connect(editor_, &ClassTreeEditor::moveRequested, this, &TF_Spxxgl::moveClass);
  setOpensLarge(true);
}

// Each opening starts afresh: the copied goods, search text, class filter and sort order are
// dropped. Only the disabled box keeps its state, so it is read back into the new filter.
void TF_Spxxgl::formActivate() {
  copied_ = false;
  copiedId_ = 0;
  {
    // Without the blocker, clearing the text could run a search with the old filter before the
    // tree is loaded.
    const QSignalBlocker block(search_);
    search_->clear();
  }
  control<QLabel>(u"lblSearch"_s)
      ->setText(strToBool(csHcj) ? u"输入商品相关信息,回车查询(F6)："_s : u"输入商品相关信息查询商品(F6)："_s);
  editor_->reload(goodsclass::kRootKey);
  filter_ = GoodsListFilter{};
  filter_.showDisabled = showDisabled_->isChecked();
  reloadGoods();
  loadGridLayout(u"spxxgl"_s, grid_);
}

void TF_Spxxgl::formClose() { F_DataModule->Q_Goods.close(); }

bool TF_Spxxgl::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F6) {
    search_->setFocus();
    return true;
  }
  return false;
}

// The one place that opens Q_Goods for the list. Settings and rights are read on each call, so a
// change shows at the next reload. Reopening replaces the rows, so row numbers and the current row
// from before must not be used afterwards.
void TF_Spxxgl::reloadGoods() {
  filter_.levelPrices = strToBool(csCs013);
  filter_.retailPrice = strToBool(csLsj);
  filter_.purchasePrice = canSeeCost;
  QVariantMap params;
  const QString sql = goodsListSql(filter_, &params);
  openQuery(F_DataModule->Q_Goods, sql, params);
  // With csCgyh "1" the stock column is shown to role 100001 only.
  grid_->setColumnHidden(u"g_kc"_s, csCgyh == u"1" && curRoleSn != u"100001");
  grid_->setColumnHidden(u"g_jj"_s, !canSeeCost);
  grid_->setColumnHidden(u"g_lsj"_s, !strToBool(csLsj));
  // Covers g_sj1 to g_sj5, the five level prices.
  for (int i = 1; i <= 5; ++i) grid_->setColumnHidden(u"g_sj%1"_s.arg(i), !strToBool(csCs013));
}

// The order is kept in filter_, so it survives later searches and reloads until the form is
// activated again.
void TF_Spxxgl::sortBy(const QString& column, bool descending) {
  filter_.sortColumn = column;
  filter_.descending = descending;
  reloadGoods();
}

// Text search and class filter exclude each other: this drops the class, and classClicked drops
// the text.
void TF_Spxxgl::search() {
  filter_.search = search_->text().trimmed().toUpper();
  filter_.classCode.clear();
  reloadGoods();
}

void TF_Spxxgl::classClicked() {
  {
    const QSignalBlocker block(search_);
    search_->clear();
  }
  filter_.search.clear();
  QTreeWidgetItem* item = tree_->currentItem();
  // The root has no parent and gives an empty code, so a click on it sets no class filter.
  filter_.classCode = item && item->parent() ? goodsclass::itemCode(item) : QString();
  reloadGoods();
}

// Empty when the query is closed or has no rows; the commands take that as nothing to do.
QString TF_Spxxgl::currentSn() const {
  const qdb::Query& q = F_DataModule->Q_Goods;
  return q.isOpen() && !q.isEmpty() ? q.field(u"g_sn"_s).asText() : QString();
}

// Without a selection the current row stands in for it, so the result is empty only when the list
// is. The rows are sorted because the selection model gives no fixed order. The numbers index
// Q_Goods and hold only until the next reload.
QList<int> TF_Spxxgl::selectedRows() const {
  QList<int> rows;
  for (const QModelIndex& index : grid_->selectionModel()->selectedRows()) rows.append(index.row());
  if (rows.isEmpty() && !F_DataModule->Q_Goods.isEmpty()) rows.append(F_DataModule->Q_Goods.recNo());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Replaces the selection with whole rows; numbers not in the present list are passed over.
void TF_Spxxgl::selectGoods(const QStringList& numbers) {
  grid_->clearSelection();
  const qdb::Query& q = F_DataModule->Q_Goods;
  for (int r = 0; r < q.recordCount(); ++r)
    if (numbers.contains(q.value(r, u"g_sn"_s).toString()))
      grid_->selectionModel()->select(grid_->model()->index(r, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Also serves pasteGoods, which sets openParam around the call. At least one warehouse must exist
// before goods can be added.
void TF_Spxxgl::addGoods() {
  if (queryValue(u"select id from jxc_ckxx limit 1"_s).isEmpty()) {
    qui::info(u"请先添加仓库信息！"_s);
    return;
  }
  passKey = u"spxxgl"_s;
  // Refreshes the list after each save while the dialog is still open. The connection is cut
  // afterwards, since otherwise every further opening would add one more reload per save.
  const auto saved = connect(F_Spxxgl_Add(), &TF_Spxxgl_Add::goodsSaved, this, &TF_Spxxgl::reloadGoods);
  const QTreeWidgetItem* item = tree_->currentItem();
  // Key 0 means no class is proposed, which is the case when the root or nothing is selected.
  F_Spxxgl_Add()->setProposedClass(item && item->parent() ? goodsclass::itemKey(item) : 0);
  qui::runModal(*F_Spxxgl_Add());
  F_Spxxgl_Add()->setProposedClass(0);
  disconnect(saved);
  passKey.clear();
  reloadGoods();
}

void TF_Spxxgl::modifyGoods() {
  const QString sn = currentSn();
  if (sn.isEmpty()) return;
  passKey = u"spxxgl"_s;
  openMode = sn;
  qui::runModal(*F_Spxxgl_Modi());
  reloadGoods();
  // Looks for openMode as it stands after the dialog, not for sn, so a changed number that the
  // dialog leaves there is the one found. It must therefore be cleared only after this line.
  F_DataModule->Q_Goods.locate(u"g_sn"_s, openMode);
  openMode.clear();
  passKey.clear();
}

// The refusals run from the built-in goods through business documents to products using it as an
// ingredient, and the question comes last. goods::deleteGoods repeats none of these checks.
void TF_Spxxgl::deleteGoods() {
  const QString sn = currentSn();
  if (sn.isEmpty()) return;
  if (sn == goods::kBuiltInGoods) {
    qui::info(u"该商品为系统内置商品，不能删除！"_s);
    return;
  }
  const QString doc = goods::businessDocument(sn);
  if (!doc.isEmpty()) {
    qui::info(u"该商品已发生过业务，单据号："_s + doc + u" 不能删除！"_s);
    return;
  }
  if (const QString product = goods::productMadeWith(sn); !product.isEmpty()) {
    qui::info(u"该商品是商品“"_s + product + u"”的配料，不能删除！"_s);
    return;
  }
  if (!qui::question(u"您确定要删除该商品信息吗！"_s)) return;
  goods::deleteGoods(sn);
  reloadGoods();
}

// Copies number and name of each selected row before the dialog runs. No refusal is tested here,
// not even for the built-in goods; the list is passed on as selected.
void TF_Spxxgl::bulkDelete() {
  const QList<int> rows = selectedRows();
  if (rows.isEmpty()) return;
  const qdb::Query& q = F_DataModule->Q_Goods;
  QList<QPair<QString, QString>> selected;
  for (int r : rows) selected.append({q.value(r, u"g_sn"_s).toString(), q.value(r, u"g_name"_s).toString()});
  F_Spxxgl_Dele()->setGoods(selected);
  qui::runModal(*F_Spxxgl_Dele());
  reloadGoods();
}

// Flips the current goods between enabled and disabled; the built-in goods is left alone.
void TF_Spxxgl::toggleDisabled() {
  const QString sn = currentSn();
  if (sn.isEmpty() || sn == goods::kBuiltInGoods) return;
  const bool disable = !F_DataModule->Q_Goods.field(u"g_jy"_s).asBool();
  {
    qdb::Transaction tx(F_DataModule->ADOConn);
    execSql(u"update jxc_goods set g_jy = :jy where id = :id"_s,
            {{u"jy"_s, disable ? 1 : 0}, {u"id"_s, F_DataModule->Q_Goods.field(u"id"_s).asInteger()}});
    tx.commit();
  }
  // Shows disabled goods from here on, so the row just changed stays in sight. Ticking the box
  // reloads through its toggled handler, so reloadGoods is called directly only when the box is
  // already ticked and no signal would come.
  if (showDisabled_->isChecked())
    reloadGoods();
  else
    showDisabled_->setChecked(true);
}

// Each row is flipped by its own state, not set to a common one: a selection with g_jy 0, 1 and
// null ends as 1, 0 and 1. All updates share one transaction.
void TF_Spxxgl::bulkToggleDisabled() {
  const QList<int> rows = selectedRows();
  if (rows.isEmpty()) return;
  if (!qui::question(u"您的操作将禁用选中的所有商品，\r\n\r\n已禁用的商品将会解除禁用。\r\n\r\n确认吗？"_s)) return;
  const qdb::Query& q = F_DataModule->Q_Goods;
  {
    qdb::Transaction tx(F_DataModule->ADOConn);
    for (int r : rows) {
      // The built-in goods is skipped silently and the rest of the selection still changes.
      if (q.value(r, u"g_sn"_s).toString() == goods::kBuiltInGoods) continue;
      execSql(u"update jxc_goods set g_jy = case when ifnull(g_jy, 0) = 0 then 1 else 0 end where id = :id"_s,
              {{u"id"_s, q.value(r, u"id"_s).toLongLong()}});
    }
    tx.commit();
  }
  if (showDisabled_->isChecked())
    reloadGoods();
  else
    showDisabled_->setChecked(true);
}

// Remembers only the row id, not the values, so edits made before pasting are not lost from the
// stored row it points to.
void TF_Spxxgl::copyGoods() {
  if (currentSn().isEmpty()) return;
  copiedId_ = F_DataModule->Q_Goods.field(u"id"_s).asInteger();
  copied_ = true;
}

// openParam hands the copied id to the add dialog and must be empty again for a plain add. The
// copy is used up by one paste, even if nothing was saved.
void TF_Spxxgl::pasteGoods() {
  if (!copied_) return;
  openParam = QString::number(copiedId_);
  addGoods();
  openParam.clear();
  copied_ = false;
}

// passDjh works both ways: with three goods selected it goes in as "3", and whatever stands in it
// afterwards is taken as the class code. The dialog must therefore replace it or empty it, or the
// count itself would be used as a code.
void TF_Spxxgl::changeClass() {
  const QList<int> rows = selectedRows();
  if (rows.isEmpty()) return;
  QList<qint64> ids;
  // The row ids are collected before the dialog, so the later write does not depend on grid rows.
  for (int r : rows) ids.append(F_DataModule->Q_Goods.value(r, u"id"_s).toLongLong());
  passDjh = QString::number(ids.size());
  qui::runModal(*F_Spxxgl_Class());
  if (!passDjh.isEmpty()) goodsclass::setGoodsClass(ids, passDjh);
  passDjh.clear();
  reloadGoods();
}

// The class is handed over by row id, not by its tree key. An accepted move reloads the tree from
// the root and drops the class filter, while the search text stays in force.
void TF_Spxxgl::moveClass() {
  QTreeWidgetItem* item = tree_->currentItem();
  if (!item) {
    qui::info(u"请选择类别！"_s);
    return;
  }
  if (goodsclass::itemCode(item).isEmpty()) return;
  F_Spxxgl_Move()->setSource(goodsclass::itemRowId(item));
  if (qui::runModal(*F_Spxxgl_Move()) == QDialog::Accepted) {
    editor_->reload(goodsclass::kRootKey);
    filter_.classCode.clear();
    reloadGoods();
  }
}

void TF_Spxxgl::editShortCode() {
  if (currentSn().isEmpty()) return;
  // One dialog is created at first use and kept for later calls, so load must fill it each time.
  static TF_Spxxgl_JmModi* dialog = nullptr;
  if (!dialog) dialog = new TF_Spxxgl_JmModi;
  const qdb::Query& q = F_DataModule->Q_Goods;
  // Taken before the reload, which loses the current row; locate then returns to the same goods.
  const QString sn = currentSn();
  dialog->load(q.field(u"id"_s).asInteger(), q.field(u"g_name"_s).asText(), q.field(u"g_jm"_s).asText());
  qui::runModal(*dialog);
  reloadGoods();
  F_DataModule->Q_Goods.locate(u"g_sn"_s, sn);
}

// The current goods only supplies the class that the price dialog starts with.
void TF_Spxxgl::priceFormula() {
  if (currentSn().isEmpty()) return;
  const qdb::Query& q = F_DataModule->Q_Goods;
  F_Spxxgl_Pfj()->setCurrentClass(q.field(u"gc_sn"_s).asText(), q.field(u"gc_name"_s).asText());
  qui::runModal(*F_Spxxgl_Pfj());
  reloadGoods();
}

void TF_Spxxgl::printList() {
  QTreeWidgetItem* item = tree_->currentItem();
  qreport::Report report;
  report.load(qos::reportFile(u"spxxgl.fr3"_s));
  // Variables are printed as given: the class name alone, without the quotes of an expression.
  report.setVariable(u"goodsclass"_s, item ? item->text(0) : QString());
  // The report is bound to the open list query, so it prints the rows and order last loaded into
  // the list.
  report.bindDataset(u"frxDBDataset1"_s, &F_DataModule->Q_Goods);
  report.preview(this);
}

void TF_Spxxgl::viewPicture() {
  if (currentSn().isEmpty()) return;
  // The file name has the form that picturefiles uses, goods number plus ".jpg".
  passValue = currentSn() + u".jpg"_s;
  qui::runModal(*F_Spxxgl_Pic2());
  passValue.clear();
}

void TF_Spxxgl::exportGrid() { qui::exportGridWithDialog(*grid_); }

// Works in two steps: the first call enters layout mode, and a call while gridMsgOk is "1" saves
// the layout under the name that formActivate loads.
void TF_Spxxgl::defineLayout() {
  if (gridMsgOk == u"1")
    saveGridLayout(u"spxxgl"_s, grid_);
  else
    enterLayoutMode(grid_);
}

void TF_Spxxgl::openLabels() { qui::runModal(*F_Tmdy()); }

// With all false it prints the tag of the one current row, found by id. With all true it follows
// the list's filter, with search text taking precedence over the class and the result ordered by
// goods number.
void TF_Spxxgl::printPriceTags(bool all) {
  // The left join keeps goods whose class code matches no class; their class name is then null.
  QString sql =
      u"select g.*, c.gc_name, :company as company from jxc_goods g left join jxc_goodsclass c on c.gc_sn = g.gc_sn "_s;
  QVariantMap params{{u"company"_s, ownCompany().shortName}};
  if (!all) {
    if (currentSn().isEmpty()) return;
    sql += u"where g.id = :id"_s;
    params.insert(u"id"_s, F_DataModule->Q_Goods.field(u"id"_s).asInteger());
  } else {
    // Works on a copy, so filter_ stays as the list uses it. The search text is taken from the
    // field as it stands now, even if it has not been searched for yet.
    GoodsListFilter f = filter_;
    QVariantMap p;
    f.search = search_->text().trimmed();
    // Leaves out the built-in goods and also supplies the "where" that the conditions below extend
    // with "and".
    sql += u"where g.g_sn <> '00000000'"_s;
    if (!f.showDisabled) sql += u" and ifnull(g.g_jy, 0) = 0"_s;
    if (!f.search.isEmpty()) {
      sql +=
          u" and (g.g_name like :p escape '\\' or g.g_sn like :p escape '\\' or g.g_jm like :p escape '\\' "
          "or g.gg_name like :p escape '\\')"_s;
      // The pattern is bound once and used for name, number, short code and spec; it goes with the
      // backslash named as escape character in the SQL.
      params.insert(u"p"_s, qdb::containsPattern(f.search));
    } else if (!f.classCode.isEmpty()) {
      sql += u" and g.gc_sn = :cls"_s;
      params.insert(u"cls"_s, f.classCode);
    }
    sql += u" order by g.g_sn"_s;
  }
  // A query of its own keeps the list's rows and current position untouched. It is closed only
  // after the preview, which reads from it.
  qdb::Query& print = F_DataModule->Q_GoodsPrin;
  openQuery(print, sql, params);
  qreport::Report report;
  report.load(qos::reportFile(u"goodsprice.fr3"_s));
  report.bindDataset(u"frxDBDataset1"_s, &print);
  report.preview(this);
  print.close();
}
