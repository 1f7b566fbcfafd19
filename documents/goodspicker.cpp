/*
 * Runs the window in which goods are picked for a document: goods lists on the left, the
 * operator's staged rows on the right. Goods are staged directly through stageRow() or by a line
 * dialog, reopenStaged() shows the result, and copyStaged() passes the rows on to the current pick
 * target. Search text, tab, options and sorting meet in refillGoods(), which keeps one whole list
 * per tab and filters it in memory where it can. openOnce() prepares a showing and formClose()
 * undoes it. The dialogs opened from here exchange their data with the picker through openMode and
 * passDjh.
 */
#include "documents/goodspicker.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/columns.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "documents/entrystate.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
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

// The columns a header click may sort a goods list by; anything else is ignored.
const QStringList kSortableColumns{u"g_sn"_s,       u"g_name"_s, u"dw_name"_s, u"gg_name"_s,
                                   u"color_name"_s, u"g_jj"_s,   u"g_sj"_s,    u"kc_sl"_s};

qui::DataGrid* goodsGrid(QWidget* parent, const QString& name, qdb::QueryModel& model) {
  auto* grid = new qui::DataGrid(parent);
  grid->setObjectName(name);
  grid->setQueryModel(&model);
  // Several rows can be selected at once; addSelected() then stages them in one go.
  grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  return grid;
}

// Half a window at 1024×768 shows a picker's price and quantity columns beside the goods:
// short columns as wide as their texts, and the names and specifications cut short first.
void fitPickerColumns(qui::DataGrid& grid, const QStringList& shortColumns) {
  for (const QString& column : shortColumns) grid.setColumnFitsContents(column);
  grid.setColumnsYieldWidth({u"g_name"_s, u"gg_name"_s});
}

void captionGoodsGrid(qui::DataGrid& grid, const ListPrice& price) {
  grid.setCaption(u"g_sn"_s, u"商品编号"_s);
  grid.setCaption(u"g_name"_s, u"商品名称"_s);
  grid.setCaption(u"dw_name"_s, u"单位"_s);
  grid.setCaption(u"gg_name"_s, u"规格型号"_s);
  grid.setCaption(u"color_name"_s, u"颜色"_s);
  grid.setCaption(price.column, price.caption);
  grid.setCaption(u"kc_sl"_s, u"库存数"_s);
  // Both columns are selected only because the quick filter searches them, so they are hidden
  // rather than left out of the statement.
  for (const char* hidden : {"g_jm", "g_sptm"}) grid.setColumnHidden(QString::fromLatin1(hidden), true);
  setMoneyColumnFormat(grid, price.column);
  setQtyColumnFormat(grid, u"kc_sl"_s);
  grid.setColumnHidden(price.column, !needsMet(price.needs));
  fitPickerColumns(grid, {u"g_sn"_s, u"dw_name"_s, u"color_name"_s, price.column, u"kc_sl"_s});
}

// The row of the grid's current cell, else the row given.
int currentRowOr(const qui::DataGrid* grid, int row) {
  return grid->currentIndex().isValid() ? grid->currentIndex().row() : row;
}

}  // namespace

GoodsPicker::GoodsPicker(const PickerKind& kind, QWidget* parent) : StagingPicker(parent), kind_(kind) {
  setWindowTitle(kind_.caption);
  // Each tab gets a query and a model of its own for its whole list, so keeping that list does not
  // disturb the data module's queries, which hold the filtered rows.
  for (WholeList& whole : wholeLists_) {
    whole.query = new qdb::Query(&F_DataModule->ADOConn, this);
    whole.model = new qdb::QueryModel(whole.query, this);
  }
  auto* layout = new QHBoxLayout(this);

  auto* left = new QVBoxLayout;
  Label1 = new QLabel(this);
  left->addWidget(Label1);
  tkey = new QLineEdit(this);
  tkey->setObjectName(u"tkey"_s);
  qui::markCodeBox(tkey);
  tkey->setPlaceholderText(u"可以输入商品编号、商品名称、名称简码进行查询"_s);
  qui::refuseReservedPunctuation(tkey);
  // Enter has its own meaning here: the returnPressed handler below refills the list and chooses
  // the grid that gets the focus.
  qui::BaseForm::setEnterMovesFocus(tkey, false);
  left->addWidget(tkey);
  cxPageControl = new QTabWidget(this);
  cxPageControl->setObjectName(u"cxPageControl"_s);
  cxGrid1 = goodsGrid(cxPageControl, u"cxGrid1"_s, F_DataModule->D_GoodsJh);
  cxGrid2 = goodsGrid(cxPageControl, u"cxGrid2"_s, F_DataModule->D_Goods2);
  DBTreeView = addPickerTabs(cxPageControl, cxGrid1, cxGrid2);
  captionGoodsGrid(*cxGrid1, kind_.listPrice);
  captionGoodsGrid(*cxGrid2, kind_.listPrice);
  cxGrid1->setCountCaption(kind_.listCountCaption);
  cxGrid2->setCountCaption(kind_.classCountCaption);
  left->addWidget(cxPageControl, 1);
  auto* options = new QHBoxLayout;
  options_ = options;
  auto* qtyLabel = new QLabel(u"默认添加数量："_s, this);
  options->addWidget(qtyLabel);
  tsl = new QDoubleSpinBox(this);
  tsl->setObjectName(u"tsl"_s);
  // Zero and negative numbers can be entered; for kinds with a default quantity, addSelected() and
  // autoSelect() refuse them before rows are staged with it.
  tsl->setRange(-999999999, 999999999);
  tsl->setDecimals(qtyDecimals);
  tsl->setButtonSymbols(QAbstractSpinBox::NoButtons);
  options->addWidget(tsl);
  chkCk = new QCheckBox(u"只显示所选仓库的商品信息"_s, this);
  chkCk->setObjectName(u"chkCk"_s);
  chkGhs = new QCheckBox(u"只显示当前供货商的商品信息"_s, this);
  chkGhs->setObjectName(u"chkGhs"_s);
  options->addStretch();
  left->addLayout(options);
  // The options on a row of their own: beside the quantity they made the goods half wider
  // than the staged one.
  auto* filters = new QHBoxLayout;
  filters->addWidget(chkCk);
  filters->addWidget(chkGhs);
  filters->addStretch();
  left->addLayout(filters);
  auto* leftButtons = new QHBoxLayout;
  btnSele = qui::namedButton(this, u"btnSele"_s, u"加入所选商品"_s);
  btnAdd = qui::namedButton(this, u"btnAdd"_s, u"添加新商品"_s);
  leftButtons->addWidget(btnSele);
  leftButtons->addWidget(btnAdd);
  leftButtons->addStretch();
  left->addLayout(leftButtons);
  for (QWidget* w : {static_cast<QWidget*>(qtyLabel), static_cast<QWidget*>(tsl), static_cast<QWidget*>(chkCk),
                     static_cast<QWidget*>(chkGhs), static_cast<QWidget*>(btnAdd)})
    w->setVisible(kind_.defaultQuantity);
  // Without a table of earlier lines goodsStatement() has nothing to look the supplier up in, so
  // the option is not offered. This has to follow the loop above, which may have just shown the
  // box.
  if (kind_.history.lines.isEmpty()) chkGhs->setVisible(false);
  // Set before the box is connected below, so no refill starts during construction. For a kind
  // that keeps the choice openOnce() leaves the box alone, and the operator's setting lasts from
  // one showing to the next.
  chkCk->setChecked(kind_.keepsWarehouseChoice);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(u"所选商品"_s, this));
  cxGrid3 = new qui::DataGrid(this);
  cxGrid3->setObjectName(u"cxGrid3"_s);
  cxGrid3->setQueryModel(&F_DataModule->D_Tempspxf);
  setStaging(cxGrid3, kind_.texts.closeQuestion);
  cxGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid3->setCaption(u"g_name"_s, u"商品名称"_s);
  cxGrid3->setCaption(u"dw_name"_s, u"单位"_s);
  cxGrid3->setCaption(u"gg_name"_s, u"规格型号"_s);
  cxGrid3->setCaption(u"color_name"_s, u"颜色"_s);
  cxGrid3->setCaption(u"ts_dj"_s, u"进价"_s);
  cxGrid3->setCaption(u"ts_dzl"_s, u"打折率"_s);
  cxGrid3->setCaption(u"g_sj"_s, u"折后价"_s);
  cxGrid3->setCaption(u"ts_tax"_s, u"税率"_s);
  cxGrid3->setCaption(u"ts_taxdj"_s, u"含税单价"_s);
  cxGrid3->setCaption(u"ts_sl"_s, u"数量"_s);
  cxGrid3->setCaption(u"ts_zje"_s, u"总金额"_s);
  cxGrid3->setCaption(u"ts_lsj"_s, u"售价"_s);
  // The staged sale price shows only in a picker whose kind stages it (the transfer's).
  for (const char* hidden : {"id", "g_sn", "ts_lsj"}) cxGrid3->setColumnHidden(QString::fromLatin1(hidden), true);
  fitPickerColumns(*cxGrid3, {u"dw_name"_s, u"color_name"_s, u"ts_dj"_s, u"ts_dzl"_s, u"g_sj"_s, u"ts_tax"_s,
                              u"ts_taxdj"_s, u"ts_sl"_s, u"ts_zje"_s, u"ts_lsj"_s});
  right->addWidget(cxGrid3, 1);
  auto* rightButtons = new QHBoxLayout;
  btnModi = qui::namedButton(this, u"btnModi"_s, u"修改(F9)"_s);
  btnDel = qui::namedButton(this, u"btnDel"_s, u"删除(Del)"_s);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"取消(Esc)"_s);
  for (QPushButton* b : {btnModi, btnDel, btnOK, btnCancel}) rightButtons->addWidget(b);
  right->addLayout(rightButtons);
  auto* rightBox = new QWidget(this);
  rightBox->setLayout(right);
  // The goods and the staged half share the window's width, on any screen.
  layout->addWidget(rightBox, 1);

  connect(tkey, &QLineEdit::textChanged, this, [this] {
    // With csHcj set the list waits for Enter; otherwise it follows each change of the text.
    if (!strToBool(csHcj)) refillGoods();
  });
  // returnPressed comes when the key goes down, so the release of the same key lands in the grid
  // that has just taken the focus. enterPending_ lets eventFilter() tell that release from a new
  // Enter.
  connect(tkey, &QLineEdit::returnPressed, this, [this] {
    refillGoods();
    // Typed or scanned, Enter takes the operator to the list, where the next Enter adds.
    enterPending_ = true;
    activeGrid()->setFocus();
  });
  connect(cxPageControl, &QTabWidget::currentChanged, this, [this] { refillGoods(); });
  connect(chkCk, &QCheckBox::toggled, this, [this] { refillGoods(); });
  connect(chkGhs, &QCheckBox::toggled, this, [this] { refillGoods(); });
  connect(DBTreeView, &QTreeWidget::currentItemChanged, this, [this] {
    // The first tab is not narrowed by class, so a change of class matters only on the second;
    // switching to that tab refills it anyway.
    if (cxPageControl->currentIndex() == 1) refillGoods();
  });
  for (qui::DataGrid* grid : {cxGrid1, cxGrid2}) {
    grid->horizontalHeader()->setSectionsClickable(true);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &GoodsPicker::sortBy);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
      // With csTmzdsc set a double-click stages the row at once, unless the kind wants its dialog
      // for every line. Otherwise addSelected() decides, and opens the line dialog for a single
      // row.
      if (strToBool(csTmzdsc) && !kind_.dialogForEveryLine)
        autoSelect();
      else
        addSelected();
    });
  }
  connect(cxGrid3, &QAbstractItemView::doubleClicked, this, &GoodsPicker::modifyStaged);
  const auto menuItem = [this](QWidget* owner, const QString& name, const QString& caption,
                               void (GoodsPicker::*slot)()) {
    auto* item = new QAction(caption, owner);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, slot);
    owner->addAction(item);
  };
  for (qui::DataGrid* grid : {cxGrid1, cxGrid2}) {
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    menuItem(grid, u"mnuAddSelected"_s, u"加入选中商品(&Z)"_s, &GoodsPicker::addSelected);
    grid->installEventFilter(this);
  }
  if (kind_.defaultQuantity || kind_.dialogForEveryLine || kind_.stagedMenu) {
    cxGrid3->setContextMenuPolicy(Qt::ActionsContextMenu);
    menuItem(cxGrid3, u"mnuModify"_s, u"修改(&X)"_s, &GoodsPicker::modifyStaged);
    menuItem(cxGrid3, u"mnuDelete"_s, u"删除(&Y)"_s, &GoodsPicker::deleteStaged);
    menuItem(cxGrid3, u"mnuDeleteAll"_s, u"删除全部(&Z)"_s, &GoodsPicker::deleteAllStaged);
  }
  connect(btnSele, &QPushButton::clicked, this, &GoodsPicker::addSelected);
  connect(btnAdd, &QPushButton::clicked, this, &GoodsPicker::addNewGoods);
  connect(btnModi, &QPushButton::clicked, this, &GoodsPicker::modifyStaged);
  connect(btnDel, &QPushButton::clicked, this, &GoodsPicker::deleteStaged);
  connect(btnOK, &QPushButton::clicked, this, &GoodsPicker::confirmStaging);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The form may be activated again when a dialog opened from it closes. opened_ keeps that from
// clearing the search text and the staged rows; formClose() resets it.
void GoodsPicker::formActivate() {
  if (!opened_) openOnce();
}

// Signals are blocked while the boxes, the text and the tab are reset, because each handler would
// refill the list on its own. The single refillGoods() further down then works on the final state.
void GoodsPicker::openOnce() {
  opened_ = true;
  for (QCheckBox* box : {chkCk, chkGhs}) {
    if (box == chkCk && kind_.keepsWarehouseChoice) continue;
    const QSignalBlocker block(box);
    box->setChecked(false);
  }
  {
    const QSignalBlocker block(tkey);
    tkey->clear();
  }
  tkey->setFocus();
  Label1->setText(strToBool(csHcj) ? u"输入商品编号或名称,回车查询："_s : u"输入商品编号或名称查询商品："_s);
  sortColumn_.clear();
  forgetWholeLists();  // goods may have changed since the last opening
  fillClassTree();
  {
    const QSignalBlocker block(cxPageControl);
    cxPageControl->setCurrentIndex(0);
  }
  // The constructor set this too, but the picker can be shown many times, so the operator's right
  // to the price is tested at every opening.
  for (qui::DataGrid* grid : {cxGrid1, cxGrid2})
    grid->setColumnHidden(kind_.listPrice.column, !needsMet(kind_.listPrice.needs));
  refillGoods();
  // The staging is emptied before the staged grid is read, so a showing does not begin with rows
  // from an earlier one.
  clearStaging();
  reopenStaged();
  btnAdd->setVisible(kind_.defaultQuantity && checkRight(u"qtcz"_s, 1));
  tsl->setDecimals(qtyDecimals);
  tsl->setValue(1);
  for (const char* c : {"ts_dj", "g_sj", "ts_zje", "ts_taxdj", "ts_lsj"})
    setMoneyColumnFormat(*cxGrid3, QString::fromLatin1(c));
  setQtyColumnFormat(*cxGrid3, u"ts_sl"_s);
  setQtySummaryFormat(*cxGrid3, u"ts_sl"_s);
  setMoneySummaryFormat(*cxGrid3, u"ts_zje"_s);
  applyColumnRights(*cxGrid3, kind_.stagedRights, KindGrid::PickerStaged);
  // A picker without a default quantity stages at the price as it stands: no price after
  // discount.
  cxGrid3->setColumnHidden(u"g_sj"_s, !kind_.defaultQuantity);
  // A kind with captions of its own shows exactly the columns it captions; ts_lsj, for one,
  // appears only if it is among them. The column names come from the open query, so reopenStaged()
  // has to run first.
  if (!kind_.stagedCaptions.isEmpty()) {
    for (const QString& column : F_DataModule->Q_Tempspxf.columnNames())
      cxGrid3->setColumnHidden(column, std::none_of(kind_.stagedCaptions.begin(), kind_.stagedCaptions.end(),
                                                    [&](const auto& shown) { return shown.first == column; }));
    for (const auto& [column, caption] : kind_.stagedCaptions) cxGrid3->setCaption(column, caption);
  } else {
    cxGrid3->setColumnHidden(u"ts_lsj"_s, true);
  }
}

// The order of the pages matters: the picker takes page 0 for the whole list and page 1 for the
// list by class. The tree is returned so that the caller can fill it and watch its current item.
QTreeWidget* addPickerTabs(QTabWidget* tabs, QWidget* list, QWidget* classList) {
  auto* tab1 = new QWidget(tabs);
  tab1->setObjectName(u"cxTab1"_s);
  (new QVBoxLayout(tab1))->addWidget(list);
  tabs->addTab(tab1, u"商品清单"_s);
  auto* tab2 = new QWidget(tabs);
  tab2->setObjectName(u"cxTab2"_s);
  auto* tab2Layout = new QHBoxLayout(tab2);
  auto* tree = new QTreeWidget(tab2);
  tree->setObjectName(u"DBTreeView"_s);
  tree->setHeaderHidden(true);
  tree->setMaximumWidth(180);
  // The chosen class shows by its red bold text, not by a selection bar over it.
  QPalette palette = tree->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Highlight, palette.color(group, QPalette::Base));
    palette.setColor(group, QPalette::HighlightedText, Qt::red);
  }
  tree->setPalette(palette);
  QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, &markPickerClass);
  tab2Layout->addWidget(tree);
  tab2Layout->addWidget(classList, 1);
  tabs->addTab(tab2, u"商品列表"_s);
  return tree;
}

// Either item may be null, as there is no previous one at the first choice. An item that belongs
// to no tree falls back to the application's default font.
void markPickerClass(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  // The chosen class in red bold, every other in black regular.
  if (previous) {
    previous->setForeground(0, QBrush(Qt::black));
    previous->setFont(0, previous->treeWidget() ? previous->treeWidget()->font() : QFont());
  }
  if (current) {
    QFont bold = current->treeWidget() ? current->treeWidget()->font() : QFont();
    bold.setBold(true);
    current->setForeground(0, QBrush(Qt::red));
    current->setFont(0, bold);
  }
}

// Works in two passes, first making an item for each class and then hanging it under its parent,
// so a child read before its parent still finds it. A class whose parent is not among the rows
// goes to the top level. With class 1 left out for its gc_pid of 0, class 2 under 1 becomes a top
// item and class 3 under 2 its child.
void fillPickerClassTree(QTreeWidget* tree) {
  // Keeps the rebuilding from starting refills through currentItemChanged. It silences the
  // connection to markPickerClass() as well, which is why that is called by hand at the end.
  const QSignalBlocker block(tree);
  tree->clear();
  QHash<int, QTreeWidgetItem*> byKey;
  QList<std::pair<int, QTreeWidgetItem*>> pending;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, u"select gc_key, gc_pid, gc_name, gc_sn from jxc_goodsclass where gc_pid <> 0 order by gc_key"_s);
  for (; !q.eof(); q.next()) {
    auto* item = new QTreeWidgetItem(QStringList{q.field(2).value().toString()});
    // The class number travels in the item's user data, where pickerClassSn() reads it back.
    item->setData(0, Qt::UserRole, q.field(3).value());
    byKey.insert(q.field(0).value().toInt(), item);
    pending.append({q.field(1).value().toInt(), item});
  }
  for (const auto& [parentKey, item] : pending) {
    if (QTreeWidgetItem* parent = byKey.value(parentKey))
      parent->addChild(item);
    else
      tree->addTopLevelItem(item);
  }
  tree->expandAll();
  const QIcon leaf = tree->style()->standardIcon(QStyle::SP_FileIcon);
  const QIcon branch = tree->style()->standardIcon(QStyle::SP_DirIcon);
  for (QTreeWidgetItemIterator it(tree); *it; ++it) (*it)->setIcon(0, (*it)->childCount() == 0 ? leaf : branch);
  // The first class without sub-classes, in tree order, is the one chosen.
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->childCount() == 0) {
      tree->setCurrentItem(*it);
      markPickerClass(*it, nullptr);
      break;
    }
}

// Gives a null string when the tree has no current item, which the goods statements read as no
// narrowing by class.
QString pickerClassSn(const QTreeWidget* tree) {
  QTreeWidgetItem* item = tree->currentItem();
  return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void GoodsPicker::fillClassTree() { fillPickerClassTree(DBTreeView); }

QString GoodsPicker::selectedClassSn() const { return pickerClassSn(DBTreeView); }

qui::DataGrid* GoodsPicker::activeGrid() const { return cxPageControl->currentIndex() == 1 ? cxGrid2 : cxGrid1; }

// Goes through the grid because refillGoods() switches the grid between the kept whole list and
// the filtered query. A row number of the grid is valid only for the query it shows at that
// moment.
qdb::Query& GoodsPicker::activeQuery() const { return *activeGrid()->query(); }

// Lists the goods of the target's warehouse with the stock held there. The inner join drops goods
// without a stock row for that warehouse, and a null g_jy counts as 0, so such goods stay listed.
// No price column is selected.
GoodsStatement warehouseGoodsStatement(const QString& classSn) {
  GoodsStatement s;
  s.prefix = u"a."_s;
  s.stockColumn = u"b.kc_sl"_s;
  s.select =
      u"select a.g_sn, a.g_name, a.dw_name, a.gg_name, a.color_name, b.kc_sl as kc_sl, a.g_jm, a.g_sptm "
      "from jxc_goods a join jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :ck "
      "where ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000'"_s;
  s.params.insert(u"ck"_s, currentPickTarget().warehouseSn);
  if (!classSn.isNull()) {
    s.select += u" and a.gc_sn = :gc"_s;
    s.params.insert(u"gc"_s, classSn);
  }
  return s;
}

// Builds the statement up to the end of its where clause; refillGoods() appends the search
// condition and the order. Every branch must therefore end inside a where clause, and
// s.stockColumn must name the real source of kc_sl, by which the list is sorted.
GoodsStatement GoodsPicker::goodsStatement(const QString& classSn) const {
  const PickTarget& target = currentPickTarget();
  const PartyHistory& h = kind_.history;
  const bool warehouse = chkCk->isChecked(), supplier = chkGhs->isChecked();
  GoodsStatement s;
  s.prefix = u"a."_s;
  // Filled with the stock source as %1 and the kind's price column as %2. For the price g_jj and a
  // chosen warehouse the end reads "a.[g_jj], b.kc_sl as kc_sl, a.g_jm, a.g_sptm".
  const QString columns =
      u"a.g_sn, a.g_name, a.dw_name, a.gg_name, a.color_name, a.[%2], %1 as kc_sl, a.g_jm, a.g_sptm "_s;
  // With the warehouse option the stock is that of the one warehouse, and goods without a stock
  // row there drop out; without it the stock is the g_kc of the goods row itself.
  if (warehouse) {
    s.stockColumn = u"b.kc_sl"_s;
    s.select =
        u"select "_s + columns.arg(s.stockColumn, plainName(kind_.listPrice.column)) +
        u"from jxc_goods a join jxc_kcsp b on b.g_sn = a.g_sn and b.ck_sn = :ck where ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000'"_s;
    s.params.insert(u"ck"_s, target.warehouseSn);
  } else {
    s.stockColumn = u"a.g_kc"_s;
    s.select = u"select "_s + columns.arg(s.stockColumn, plainName(kind_.listPrice.column)) +
               u"from jxc_goods a where ifnull(a.g_jy, 0) = 0 and a.g_sn <> '00000000'"_s;
  }
  // Keeps the goods that occur in lines of this party's documents whose status is 1. Lines and
  // headers are joined by a number column that has the same name in both tables. With the
  // warehouse option on, only documents of that warehouse count, through the :ck already bound
  // above.
  if (supplier && !h.lines.isEmpty()) {
    s.select +=
        u" and a.g_sn in (select l.g_sn from [%1] l join [%2] d on d.[%3] = l.[%3] where d.[%4] = 1 "
        "and d.[%5] = :ghs%6)"_s.arg(plainName(h.lines), plainName(h.header), plainName(h.number), plainName(h.status),
                                     plainName(h.party),
                                     warehouse ? u" and d.[%1] = :ck"_s.arg(plainName(h.warehouse)) : QString());
    s.params.insert(u"ghs"_s, target.partySn);
  }
  // The test is for null, not for empty: an empty but non-null class number still narrows the
  // list.
  if (!classSn.isNull()) {
    s.select += u" and a.gc_sn = :gc"_s;
    s.params.insert(u"gc"_s, classSn);
  }
  return s;
}

namespace {

// The quick filter scans every goods at each keystroke; an index holding just the listed and
// searched columns, led by the list's order, is far smaller to read (and decrypt) than the
// goods table. Each kind's list (its order and price columns) has its own, created once per
// database file; the purchase lists' keeps its first name.
void ensurePickerIndex(const PickerKind& kind, const QString& listOrder) {
  // Lives as long as the program, so the statement runs once for each database file and index
  // name; an index left by an earlier run is covered by "if not exists".
  static QSet<QString> made;
  const QString order = plainName(listOrder), price = plainName(kind.listPrice.column);
  // The order g_cgpl with the price g_sj, for example, gives jxc_goods_picker_g_cgpl_g_sj. Two
  // kinds with the same order and price share one index.
  const QString name = order == u"g_cgpl" && price == u"g_jj" ? u"jxc_goods_picker"_s
                                                              : u"jxc_goods_picker_%1_%2"_s.arg(order, price);
  const QString key = F_DataModule->ADOConn.path() + u'|' + name;
  if (made.contains(key)) return;
  execSql(
      u"create index if not exists [%1] on jxc_goods "
      "(g_jy, [%2], g_sn, g_name, g_jm, g_sptm, gg_name, color_name, dw_name, [%3], g_kc, gc_sn)"_s.arg(name, order,
                                                                                                        price));
  made.insert(key);
}

// The columns the quick filter searches, as the filtered statement names them.
const char* const kSearchedColumns[] = {"g_name", "g_jm", "g_sn", "g_sptm", "gg_name", "color_name"};

// True when the UTF-8 text holds the key, ASCII letters of either case alike: what
// `like '%' || key || '%'` finds (the engine folds only ASCII letters). The key's letters are
// capitals.
bool holdsKey(QByteArrayView text, QByteArrayView key) {
  // Only the bytes A to Z change. The bytes of a multi-byte UTF-8 character are all outside that
  // range and are compared as they stand.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; };
  const qsizetype n = key.size();
  // The key must not be empty; refillGoods() returns before the search when it is.
  const char first = key.front(), firstLower = lower(first);
  // A text shorter than the key never enters the loop. With the key "AB" and the text "xab",
  // position 0 is skipped, at position 1 the "a" equals the lowered first letter and the "b"
  // matches next, so i reaches 2 and the key is found.
  for (qsizetype at = 0; at + n <= text.size(); ++at) {
    if (text[at] != first && text[at] != firstLower) continue;
    qsizetype i = 1;
    while (i < n && lower(text[at + i]) == lower(key[i])) ++i;
    if (i == n) return true;
  }
  return false;
}

// The rows of the list whose searched columns hold the key, in the list's order; nullopt when
// the list lacks a searched column or holds a value that is neither text nor an integer, for
// which the statement must decide.
std::optional<QList<int>> rowsHolding(const qdb::Query& list, const QString& key) {
  QList<int> columns;
  for (const char* name : kSearchedColumns) {
    const int c = list.columnIndex(QString::fromLatin1(name));
    if (c < 0) return std::nullopt;
    columns << c;
  }
  const QByteArray keyBytes = key.toUtf8();
  QList<int> rows;
  for (int r = 0; r < list.recordCount(); ++r) {
    for (const int c : columns) {
      if (const std::optional<QByteArrayView> text = list.textBytes(r, c)) {
        if (!holdsKey(*text, keyBytes)) continue;
      } else {
        // What is not available as text is judged by its type. Null holds no key, and an integer
        // is searched by its decimal digits, so 6901 holds "90". For other types the text the
        // engine would compare is not known here, and the whole search is given up to the
        // statement.
        const QVariant v = list.value(r, c);
        if (v.isNull()) continue;
        if (v.typeId() != QMetaType::LongLong) return std::nullopt;
        if (!holdsKey(QByteArray::number(v.toLongLong()), keyBytes)) continue;
      }
      // The first column holding the key settles the row; going on would list the row once for
      // each matching column.
      rows << r;
      break;
    }
  }
  return rows;
}

}  // namespace

// Shows the active tab's goods for the present options, class, sorting and search text. Without
// text the grid gets the kept whole list; with text it gets the data module's query, filled from
// that list or, failing that, by the database.
void GoodsPicker::refillGoods() {
  ensurePickerIndex(kind_, listOrder());
  const int tab = cxPageControl->currentIndex() == 1 ? 1 : 0;
  qui::DataGrid* grid = tab == 1 ? cxGrid2 : cxGrid1;
  GoodsStatement s = goodsStatement(tab == 1 ? selectedClassSn() : QString());
  if (tab == 1 && s.params.value(u"gc"_s).isNull()) s.params.insert(u"gc"_s, QString());
  // kc_sl is only an alias, so the list is sorted by the column behind it, a.g_kc or b.kc_sl. The
  // price uses a column of the statement's own when it names one, and the rest take the prefix:
  // g_name becomes a.g_name. The result is unused while no sort column is chosen.
  const QString sortedBy = sortColumn_ == u"kc_sl"                                             ? s.stockColumn
                           : sortColumn_ == kind_.listPrice.column && !s.priceColumn.isEmpty() ? s.priceColumn
                                                                                               : s.prefix + sortColumn_;
  // Goods with equal values in the list's own order are told apart by g_sn, so their places do not
  // change from one refill to the next.
  const QString order = !sortColumn_.isEmpty()
                            ? u" order by "_s + sortedBy + (sortDescending_ ? u" desc"_s : QString())
                            : u" order by a.[%1]%2, a.g_sn"_s.arg(plainName(listOrder()),
                                                                  kind_.listOrderDescending ? u" desc"_s : QString());
  // holdsKey() counts on capitals: a key beginning with "a" would pass over an "A" in the text.
  // Only a to z are raised, since the engine's like folds no other letters, and raising those
  // would change the result.
  QString key = tkey->text().trimmed();
  for (QChar& c : key)
    if (c >= u'a' && c <= u'z') c = c.toUpper();
  // A member's own order of its list stands unless the operator sorted by a column.
  const QString listed = sortColumn_.isEmpty() && !s.order.isEmpty() ? u" order by "_s + s.order : order;
  if (key.isEmpty()) {
    // The whole list is kept once opened: emptying the search box shows it again at once.
    WholeList& whole = wholeLists_[tab];
    const QString sql = s.select + listed;
    // Statement and values together identify a list, so another option, class, warehouse or
    // sorting reads it anew, while an unchanged one is shown without touching the database.
    // Changed goods do not show in this test; forgetWholeLists() is there for them.
    if (!whole.query->isOpen() || whole.sql != sql || whole.params != s.params) {
      openQuery(*whole.query, sql, s.params);
      whole.sql = sql;
      whole.params = s.params;
    }
    // The grid may still be on the filtered query from a search that has just been emptied.
    if (grid->queryModel() != whole.model) grid->setQueryModel(whole.model);
    return;
  }
  s.params.insert(u"p"_s, qdb::containsPattern(key));
  // The statement of the filtered list: the text is matched in a subquery the picker index
  // covers, and only the goods found are read from the table (read whole, the list's columns
  // outside the searched ones would make the engine walk the goods table itself).
  const QString filteredSql =
      s.select +
      u" and a.id in (select id from jxc_goods where g_name like :p escape '\\' or g_jm like :p escape '\\' "
      "or g_sn like :p escape '\\' or g_sptm like :p escape '\\' or gg_name like :p escape '\\' "
      "or color_name like :p escape '\\')"_s +
      listed;
  qdb::Query& filteredQuery = tab == 1 ? F_DataModule->Q_Goods2 : F_DataModule->Q_GoodsJh;
  // Its rows are those of the tab's whole list that hold the text, in the list's order: they
  // are taken from the list kept since the picker opened, without reading the goods again.
  WholeList& whole = wholeLists_[tab];
  // The kept list was opened without the search pattern. Left in, it would make the parameters
  // differ at every keystroke and the whole list would be read each time.
  const QVariantMap wholeParams = [&] {
    QVariantMap p = s.params;
    p.remove(u"p"_s);
    return p;
  }();
  // With text in the box the whole list can be missing or out of step, for instance after another
  // class was chosen, and is then read before it is searched.
  if (!whole.query->isOpen() || whole.sql != s.select + listed || whole.params != wholeParams) {
    openQuery(*whole.query, s.select + listed, wholeParams);
    whole.sql = s.select + listed;
    whole.params = wholeParams;
  }
  // An empty list of rows is still an answer and shows no goods; only nullopt sends the search to
  // the database.
  if (const std::optional<QList<int>> rows = rowsHolding(*whole.query, key))
    filteredQuery.openRowsOf(*whole.query, *rows, filteredSql, s.params);
  else
    openQuery(filteredQuery, filteredSql, s.params);
  qdb::QueryModel* filtered = tab == 1 ? &F_DataModule->D_Goods2 : &F_DataModule->D_GoodsJh;
  if (grid->queryModel() != filtered) grid->setQueryModel(filtered);
}

// Needed wherever goods may have changed, because refillGoods() compares statements and values,
// not data. The next refill of each tab then reads its list again.
void GoodsPicker::forgetWholeLists() {
  for (WholeList& whole : wholeLists_) {
    whole.query->close();
    whole.sql.clear();
    whole.params.clear();
  }
}

void GoodsPicker::sortBy(int section) {
  const QString column = activeGrid()->columnName(section);
  // A click on another column leaves the sorting as it is. The check also limits sortColumn_ to
  // known names, which matters because refillGoods() writes it into the SQL text, where it cannot
  // be bound.
  if (!kSortableColumns.contains(column)) return;
  // Ascending, descending, then the list's own order again.
  if (sortColumn_ != column) {
    sortColumn_ = column;
    sortDescending_ = false;
  } else if (!sortDescending_) {
    sortDescending_ = true;
  } else {
    sortColumn_.clear();
  }
  refillGoods();
}

// Both widgets go in at position 0, the field first, so the caption ends up to its left. An option
// added later stands to the left of the earlier ones.
void GoodsPicker::addListOption(const QString& caption, QWidget* field) {
  field->setParent(this);
  options_->insertWidget(0, field);
  options_->insertWidget(0, new QLabel(caption, this));
}

// g_sj is computed here as the price after discount, not read from the goods: 100 at a rate of
// 0.85 gives 85. Rows with a zero or null rate are left out, the newest row comes first, and the
// left join keeps a staged row whose goods no longer exist.
QString GoodsPicker::stagedStatement() const {
  return u"select t.id, t.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, t.ts_dj, t.ts_dzl, "
         "t.ts_dj * t.ts_dzl as g_sj, t.ts_tax, t.ts_taxdj, t.ts_sl, t.ts_lsj, t.ts_zje "
         "from jxc_tempspxf t left join jxc_goods g on g.g_sn = t.g_sn "
         "where t.a_name = :op and t.ts_dzl > 0 order by t.id desc"_s;
}

// The grid shows the rows as last read, so this has to follow each change to the staging.
void GoodsPicker::reopenStaged() {
  openQuery(F_DataModule->Q_Tempspxf, stagedStatement(), {{u"op"_s, curOperatorName}});
}

// Stages one row without the line dialog. A row that fails a check is skipped unless the AddAction
// admits it; callers pass the same AddAction for all rows of one adding.
void GoodsPicker::stageRow(AddAction& action, qdb::Query& q, int row) {
  const QString goods = q.value(row, u"g_sn"_s).toString();
  if (kind_.repeatCheck && alreadyAdded(kind_, currentPickTarget(), goods) && !action.admitRepeat(kind_)) return;
  // Stock below 1 counts as short: 0.5 does, and so does a null stock, which reads as 0.
  if (kind_.shortageCheck && q.value(row, u"kc_sl"_s).toDouble() < 1 && !action.admitShortage(kind_.texts)) return;
  stageDefaultLine(kind_, goods, kind_.stockInQuantity ? 1 : tsl->value());
}

// One selected row opens the line dialog, while two or more are staged directly with the default
// quantity. A kind that wants its dialog for every line is brought back to a single row first.
void GoodsPicker::addSelected() {
  qui::DataGrid* grid = activeGrid();
  qdb::Query& q = activeQuery();
  if (!q.isOpen() || q.recordCount() == 0) return;
  QList<int> rows;
  for (const QModelIndex& index : grid->selectionModel()->selectedRows()) rows << index.row();
  // The selection does not come in list order; sorting makes the goods go into the staging as they
  // stand in the list.
  std::sort(rows.begin(), rows.end());
  if (rows.isEmpty()) rows << (grid->currentIndex().isValid() ? grid->currentIndex().row() : 0);
  AddAction action;
  // With rows 2, 5 and 7 selected and the current cell in row 5, only row 5 remains.
  if (rows.size() >= 2 && kind_.dialogForEveryLine) rows = {currentRowOr(grid, rows.first())};
  if (rows.size() >= 2) {
    // Refused before the loop, so no row of the selection has been staged yet.
    if (kind_.defaultQuantity && tsl->value() <= 0) return qui::info(u"默认添加数量必须大于0！"_s);
    for (int row : rows) stageRow(action, q, row);
    reopenStaged();
    passDjh.clear();
    return;
  }
  const QString goods = q.value(rows.first(), u"g_sn"_s).toString();
  if (kind_.repeatCheck && alreadyAdded(kind_, currentPickTarget(), goods) && !action.admitRepeat(kind_)) return;
  showLineDialog(kind_.addMode, goods);
}

// Stages the current row without a dialog, through the same checks as an adding of several rows.
void GoodsPicker::autoSelect() {
  qdb::Query& q = activeQuery();
  if (!q.isOpen() || q.recordCount() == 0) return;
  if (kind_.defaultQuantity && tsl->value() <= 0) return qui::info(u"默认添加数量必须大于0！"_s);
  AddAction action;
  stageRow(action, q, activeGrid()->currentIndex().isValid() ? activeGrid()->currentIndex().row() : 0);
  reopenStaged();
  passDjh.clear();
}

// The mode and the goods number are handed over in openMode and passDjh and cleared afterwards, so
// that they do not reach the next form opened. addNewGoods() passes passDjh itself as goodsSn, so
// goodsSn must not be read once passDjh is cleared.
void GoodsPicker::showLineDialog(const QString& mode, const QString& goodsSn) {
  openMode = mode;
  passDjh = goodsSn;
  if (QDialog* dialog = commandForm(kind_.lineDialog)) qui::runModal(*dialog);
  reopenStaged();
  openMode.clear();
  passDjh.clear();
  tkey->setFocus();
}

void GoodsPicker::modifyStaged() {
  qdb::Query& q = F_DataModule->Q_Tempspxf;
  if (!q.isOpen() || q.recordCount() == 0) return;
  const int row = cxGrid3->currentIndex().isValid() ? cxGrid3->currentIndex().row() : 0;
  // The cursor of the shared query is put on the chosen row before the dialog runs, as the goods
  // number alone would not tell two staged rows of the same goods apart.
  q.moveTo(row);
  showLineDialog(kind_.modifyMode, q.value(row, u"g_sn"_s).toString());
}

void GoodsPicker::deleteAllStaged() {
  qdb::Query& q = F_DataModule->Q_Tempspxf;
  if (!q.isOpen() || q.recordCount() == 0) return;
  if (!qui::question(u"您确定要删除当前全部商品吗！"_s)) return;
  clearStaging();
  reopenStaged();
}

void GoodsPicker::addNewGoods() {
  QDialog* goodsForm = commandForm(u"TF_Spxxgl_Add"_s);
  if (!goodsForm) return;
  // The goods form answers through passDjh. A number left there from before would be taken for
  // newly added goods and open the line dialog for it.
  passDjh.clear();
  qui::runModal(*goodsForm);
  if (!passDjh.isEmpty()) showLineDialog(kind_.addMode, passDjh);
  // The statement is the same as before the goods form ran, so without dropping the kept lists the
  // refill would show them without the new goods.
  forgetWholeLists();
  refillGoods();
}

// Used both by the confirm button and by closing with Yes, so the two ways hand over the staged
// rows alike.
void GoodsPicker::copyStaged() { confirmStaged(kind_, currentPickTarget()); }

void GoodsPicker::confirmStaging() {
  copyStaged();
  // The staged grid is read again before accept(), so that closing meets its state after the
  // copying.
  reopenStaged();
  accept();
}

bool GoodsPicker::formKeyDown(QKeyEvent* event) {
  // From the search box the down arrow goes on into the list, as Enter does.
  if (event->key() == Qt::Key_Down && tkey->hasFocus()) {
    activeGrid()->setFocus();
    return true;
  }
  return StagingPicker::formKeyDown(event);
}

bool GoodsPicker::eventFilter(QObject* watched, QEvent* event) {
  // Enter released in a goods list adds the goods, except the release of the Enter that
  // moved the focus there from the search box.
  if (event->type() == QEvent::KeyRelease && (watched == cxGrid1 || watched == cxGrid2)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The flag is spent by the next key release in either list, whatever the key, and that release
    // goes on to the base class. Only a later Enter adds goods.
    if (enterPending_) {
      enterPending_ = false;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      addSelected();
      return true;
    }
  }
  return StagingPicker::eventFilter(watched, event);
}

// Closing with rows staged and Yes: they become lines of the target document.
void GoodsPicker::takeStaged() { copyStaged(); }

// Clearing opened_ makes the next activation run openOnce() again. The three queries belong to the
// data module and would stay open after the picker is gone.
void GoodsPicker::formClose() {
  opened_ = false;
  for (qdb::Query* q : {&F_DataModule->Q_GoodsJh, &F_DataModule->Q_Goods2, &F_DataModule->Q_Tempspxf}) q->close();
  forgetWholeLists();
  dialogFlag.clear();
}

}  // namespace docs
