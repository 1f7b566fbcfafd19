/*
 * Answers three stock questions on three tabs: the current stock list, the stock at a past day,
 * and the goods by class. Each tab gathers its filters into a terms struct, has a stock:: function
 * turn that into SQL with bound parameters, and opens its own query in F_DataModule behind its
 * grid. lastTerms_ keeps the terms the list last ran with, so that header sorting and the average
 * cost dialog can repeat them. settingControls_ silences the change handlers while code sets the
 * filters itself; the code that raises it runs the query once afterwards.
 */
#include "stock/kccx.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/stocktools/stockcheck.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/listprint.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "queries/queryview.h"
#include "queries/warehousebox.h"
#include "stock/kccxcx.h"
#include "stock/kccxjj.h"

using namespace Qt::StringLiterals;

namespace {

using queries::ColumnFormat;
using queries::Figure;

// Doubles as caption and marker: formActivate and showAll write it into the class boxes, and the
// term builders compare against it to decide whether a class filter applies.
const QString kAllClasses = u"所有类别"_s;
// The forms this one opens, built with the stock check, the average cost and the statistics.
const QString kStockCheckForm = u"TF_kccx_Hd"_s;
// Serves only to test that the form is registered; changeAverageCost opens the dialog through
// F_Kccx_Jj().
const QString kAverageCostForm = u"TF_Kccx_Jj"_s;
const QString kStatisticsForm = u"TF_Jxctj"_s;

queries::QueryView listView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"g_sn"_s, u"商品编号"_s),
               queries::textColumn(u"g_name"_s, u"商品名称"_s),
               queries::textColumn(u"gc_name"_s, u"商品类别"_s),
               queries::numberColumn(u"kcsl"_s, u"当前库存"_s, ColumnFormat::Quantity, true),
               queries::numberColumn(u"kczsl"_s, u"帐面库存"_s, ColumnFormat::Quantity, true),
               queries::numberColumn(u"xssl"_s, u"销售总数"_s, ColumnFormat::Quantity, true),
               queries::numberColumn(u"g_scjj"_s, u"上次进价"_s, ColumnFormat::Money, false, Figure::Cost),
               queries::numberColumn(u"cbjj"_s, u"成本均价"_s, ColumnFormat::Money, false, Figure::Cost),
               queries::numberColumn(u"g_sj"_s, u"预设售价"_s, ColumnFormat::Money, false, Figure::SalePrice),
               queries::numberColumn(u"xszje"_s, u"售价总值"_s, ColumnFormat::Money, true, Figure::SalePrice),
               queries::numberColumn(u"kczje"_s, u"库存总值"_s, ColumnFormat::Money, true, Figure::Cost),
               queries::textColumn(u"dw_name"_s, u"单位"_s),
               queries::textColumn(u"gg_name"_s, u"规格型号"_s),
               queries::textColumn(u"color_name"_s, u"颜色"_s),
               queries::textColumn(u"g_sccs"_s, u"生产厂商"_s),
               queries::textColumn(u"g_jy"_s, u"禁用"_s),
               queries::textColumn(u"g_bz"_s, u"备注"_s)};
  // g_zdkc has no column of its own, yet the red-row test in buildListTab reads it, so the list
  // statement must keep returning it.
  v.hidden = {u"g_sccs"_s, u"g_jm"_s, u"g_sptm"_s, u"g_zdkc"_s, u"g_pjjj"_s, u"ghs_sn"_s, u"gc_sn"_s};
  v.countColumn = u"g_sn"_s;
  // The same name is passed to setCurrentGrid for this grid in formActivate and enterTab; change
  // them together.
  v.layoutName = u"kccx"_s;
  return v;
}

// Sets no layoutName, and enterTab likewise passes none when it makes this grid current.
queries::QueryView historyView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"g_sn"_s, u"商品编号"_s),
               queries::textColumn(u"g_name"_s, u"商品名称"_s),
               queries::textColumn(u"gc_name"_s, u"商品类别"_s),
               queries::textColumn(u"dw_name"_s, u"单位"_s),
               queries::textColumn(u"gg_name"_s, u"规格型号"_s),
               queries::textColumn(u"color_name"_s, u"颜色"_s),
               queries::numberColumn(u"gl_pjjj"_s, u"商品均价"_s, ColumnFormat::Money, false, Figure::Cost),
               queries::numberColumn(u"gl_kc"_s, u"库存数量"_s, ColumnFormat::Quantity, true),
               queries::numberColumn(u"gl_kczje"_s, u"库存总值"_s, ColumnFormat::Money, true, Figure::Cost)};
  v.hidden = {u"g_pjjj"_s, u"kc_sl"_s, u"kc_zsl"_s, u"ck_sn"_s, u"ck_name"_s};
  v.countColumn = u"g_sn"_s;
  return v;
}

queries::QueryView goodsView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"g_sn"_s, u"商品编号"_s),
               queries::textColumn(u"g_name"_s, u"商品名称"_s),
               queries::textColumn(u"gc_name"_s, u"所属分类"_s),
               queries::textColumn(u"dw_name"_s, u"单位"_s),
               queries::textColumn(u"gg_name"_s, u"规格型号"_s),
               queries::textColumn(u"color_name"_s, u"颜色"_s),
               queries::numberColumn(u"g_jj"_s, u"预设进价"_s, ColumnFormat::Money, false, Figure::Cost),
               queries::numberColumn(u"g_sj"_s, u"预设售价"_s, ColumnFormat::Money, false, Figure::SalePrice),
               queries::textColumn(u"g_jy"_s, u"禁用"_s),
               queries::textColumn(u"g_bz"_s, u"备注"_s)};
  v.hidden = {u"gc_sn"_s, u"g_jm"_s};
  v.countColumn = u"g_sn"_s;
  return v;
}

QCheckBox* namedCheck(const QString& name, const QString& caption) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(name);
  return box;
}

// Ascending on the first click of a column, then turn about.
void toggleSort(QString& column, bool& descending, const QString& clicked) {
  // The test needs the previous column, so it runs before the assignment. From g_sn ascending, a
  // click on g_sn gives descending, another gives ascending again, and a click on kcsl then starts
  // kcsl ascending.
  descending = column == clicked && !descending;
  column = clicked;
}

}  // namespace

TF_Kccx::TF_Kccx(QWidget* parent) : queries::QueryFrame(parent) {
  setWindowTitle(u"当前库存查询"_s);
  btn_Cz = addCommand(u"btn_Cz"_s, u"查找"_s);
  btn_All = addCommand(u"btn_All"_s, u"全部"_s);
  btn_Ckmx = addCommand(u"btn_Ckmx"_s, u"查看明细"_s);
  btnKchd = addCommand(u"btnKchd"_s, u"库存核对"_s);
  btn_Xgjj = addCommand(u"btn_Xgjj"_s, u"修改均价"_s);

  cxPage = new QTabWidget;
  cxPage->setObjectName(u"cxPage"_s);
  // The list tab must be built first: buildHistoryTab sets btnSearch back to btnCx1, which
  // buildListTab creates.
  cxPage->addTab(buildListTab(), u"库存变动情况"_s);
  cxPage->addTab(buildHistoryTab(), u"历史库存查询"_s);
  cxPage->addTab(buildGoodsTab(), u"商品信息查询"_s);
  cxPage->widget(0)->setObjectName(u"cxTab1"_s);
  cxPage->widget(1)->setObjectName(u"cxTab2"_s);
  cxPage->widget(2)->setObjectName(u"cxTab3"_s);
  body()->addWidget(cxPage, 1);

  // The goods tab has no search button and falls to the default; its filters call runGoodsInfo
  // directly.
  onSearch = [this] {
    switch (cxPage->currentIndex()) {
      case 0:
        return runList();
      case 1:
        return runHistory();
      default:
        return;
    }
  };
  onPrint = [this] { printList(); };
  // Connected after the tabs are added, since adding the first one emits currentChanged and would
  // run enterTab during construction.
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Kccx::enterTab);
  connect(btn_Cz, &QPushButton::clicked, this, &TF_Kccx::searchWithDialog);
  connect(btn_All, &QPushButton::clicked, this, &TF_Kccx::showAll);
  connect(btn_Ckmx, &QPushButton::clicked, this, &TF_Kccx::showDetails);
  // The list is read again when the stock check returns, from the filters as they now stand, so
  // changed stock figures show.
  connect(btnKchd, &QPushButton::clicked, this, [this] {
    showCommandForm(kStockCheckForm);
    runList();
  });
  connect(btn_Xgjj, &QPushButton::clicked, this, &TF_Kccx::changeAverageCost);
}

QWidget* TF_Kccx::buildListTab() {
  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  // Sends the fields added next into this tab's own row; the nullptr call further down ends that.
  setFilterRow(row);
  comCk = addChoice(u"仓库："_s, u"comCk"_s);
  classPicker1 = addClassField(u"类别："_s, u"tsplb"_s);
  tsplb = classPicker1->box();
  tsplb->setMinimumWidth(90);
  tkey = addFilterField(u"查找："_s, u"tkey"_s, 110);
  chk0 = namedCheck(u"chk0"_s, u"不显示库存为零的商品"_s);
  chkJy = namedCheck(u"chkJy"_s, u"显示禁用商品"_s);
  row->addWidget(chk0);
  row->addWidget(chkJy);
  addSearchButton(u"btnCx1"_s);
  // The history tab's addSearchButton will overwrite btnSearch, so this button is kept in its own
  // member for enterTab to restore.
  btnCx1 = btnSearch;
  setFilterRow(nullptr);

  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Kccx1, listView());
  cxGrid1->setCountCaption(u"合计："_s);
  cxGrid1->setCountNumberColumn(u"g_name"_s);
  // The comparison is strict: stock 4 with a limit of 5 turns red, stock 5 does not. It reads row
  // r, not the current record.
  cxGrid1->setRedRows(
      [](const qdb::Query& q, int r) { return q.value(r, u"kcsl"_s).toDouble() < q.value(r, u"g_zdkc"_s).toDouble(); });
  cxGrid1->setToolTip(u"红色代表当前库存小于最低库存"_s);
  layout->addWidget(cxGrid1, 1);
  auto* hint = new QLabel(u"红色代表当前库存小于最低库存"_s);
  hint->setStyleSheet(u"color: red;"_s);
  layout->addWidget(hint);

  listMenu = gridMenu(cxGrid1);
  // New items are inserted before the first action gridMenu supplied, so they appear on top in the
  // order written below. On an empty menu value(0) is null and insertAction appends instead.
  QAction* layoutItem = listMenu->actions().value(0);
  auto item = [this, layoutItem](const QString& caption, auto slot) {
    auto* action = new QAction(caption, listMenu);
    listMenu->insertAction(layoutItem, action);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  // Goes through the button because click() does nothing while the button is disabled, so the menu
  // cannot pass round the right.
  mnuXgjj = item(u"修改成本均价(&W)"_s, [this] { btn_Xgjj->click(); });
  mnuCkmx = item(u"查看该商品变动情况(&X)"_s, [this] { showDetails(); });
  mnuCopyName = item(u"复制商品名称(&Y)"_s, [this] {
    if (qui::gridHasRows(cxGrid1))
      QGuiApplication::clipboard()->setText(F_DataModule->Q_Kccx1.field(u"g_name"_s).asText());
  });
  mnuCopySn = item(u"复制商品编号(&Z)"_s, [this] {
    if (qui::gridHasRows(cxGrid1))
      QGuiApplication::clipboard()->setText(F_DataModule->Q_Kccx1.field(u"g_sn"_s).asText());
  });
  mnuExport = item(u"导出为Excel(&E)"_s, [this] { exportCurrent(); });

  // currentIndexChanged also fires when code fills or resets the box, hence the settingControls_
  // test; without it, opening the form would run the list while the filters are half set.
  connect(comCk, &QComboBox::currentIndexChanged, this, [this] {
    if (!settingControls_) runList();
  });
  for (QCheckBox* box : {chk0, chkJy})
    connect(box, &QCheckBox::clicked, this, [this] {
      if (!settingControls_) runList();
    });
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Kccx::showDetails);
  connect(cxGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { sortListBy(cxGrid1->columnName(section)); });
  return tab;
}

QWidget* TF_Kccx::buildHistoryTab() {
  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  setFilterRow(row);
  comCk2 = addChoice(u"仓库："_s, u"comCk2"_s);
  classPicker2 = addClassField(u"类别："_s, u"tsplb2"_s);
  tsplb2 = classPicker2->box();
  tName = addFilterField(u"查找："_s, u"tName"_s, 110);
  row->addWidget(new QLabel(u"截止日期："_s));
  tdate1 = qui::dateEdit(u"tdate1"_s);
  row->addWidget(tdate1);
  addSearchButton(u"btnSearch1"_s);
  btnSearch1 = btnSearch;
  // The list tab is the one shown first, so its button becomes the active search button again.
  btnSearch = btnCx1;
  setFilterRow(nullptr);
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_Kccx2, historyView());
  layout->addWidget(cxGrid2, 1);
  connect(comCk2, &QComboBox::currentIndexChanged, this, [this] {
    if (!settingControls_) runHistory();
  });
  return tab;
}

QWidget* TF_Kccx::buildGoodsTab() {
  auto* tab = new QWidget;
  auto* layout = new QHBoxLayout(tab);
  auto* splitter = new QSplitter;
  classTree3 = new QTreeWidget;
  classTree3->setObjectName(u"classTree3"_s);
  classTree3->setHeaderHidden(true);
  splitter->addWidget(classTree3);
  auto* right = new QWidget;
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(u"类别名称："_s));
  tlb = queries::filterEdit(u"tlb"_s);
  row->addWidget(tlb);
  row->addWidget(new QLabel(u"查找："_s));
  tbm = queries::filterEdit(u"tbm"_s);
  row->addWidget(tbm);
  chkDisp = namedCheck(u"chkDisp"_s, u"显示禁用商品"_s);
  row->addWidget(chkDisp);
  row->addStretch();
  rightLayout->addLayout(row);
  cxGrid3 = queries::viewGrid(u"cxGrid3"_s, &F_DataModule->D_Goods4, goodsView());
  cxGrid3->setCountCaption(u"商品合计："_s);
  rightLayout->addWidget(cxGrid3, 1);
  splitter->addWidget(right);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({180, 800});
  layout->addWidget(splitter);

  // A click on the class that is already current emits no currentItemChanged, so itemClicked is
  // what refreshes then. The second connection covers keyboard moves and the selection made by
  // lookUpClass.
  connect(classTree3, &QTreeWidget::itemClicked, this, [this] { runGoodsInfo(); });
  connect(classTree3, &QTreeWidget::currentItemChanged, this, [this] {
    if (!settingControls_) runGoodsInfo();
  });
  // textEdited reports typing only, so the clear() calls in enterTab do not start a query here or
  // a class lookup below.
  connect(tbm, &QLineEdit::textEdited, this, [this] { runGoodsInfo(); });
  connect(tlb, &QLineEdit::textEdited, this, &TF_Kccx::lookUpClass);
  connect(chkDisp, &QCheckBox::clicked, this, [this] { runGoodsInfo(); });
  connect(cxGrid3->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const QString column = cxGrid3->columnName(section);
    // Clicks on columns outside the allowed list are dropped before the stored sort is touched.
    if (!stock::goodsInfoSortColumns().contains(column)) return;
    toggleSort(goodsSortColumn_, goodsSortDescending_, column);
    runGoodsInfo();
  });
  return tab;
}

void TF_Kccx::applyViews() {
  queries::applyView(*cxGrid1, listView());
  // Set after applyView so that it has the last word: the book stock column shows only in
  // two-stock mode.
  cxGrid1->setColumnWithheld(u"kczsl"_s, !stocktools::twoStockMode());
  queries::applyView(*cxGrid2, historyView());
  queries::applyView(*cxGrid3, goodsView());
}

void TF_Kccx::setButtonRights() {
  // The stock check, the average cost and the movement statistics open only once their forms
  // are registered.
  btnKchd->setEnabled(hasCommandForm(kStockCheckForm) && checkRight(u"kcgl"_s, 16));
  // Both conditions count: the dialog must be registered and the operator must hold the right. The
  // button and its menu item get the same answer.
  const bool averageCost = hasCommandForm(kAverageCostForm) && checkRight(u"kcgl"_s, 17);
  btn_Xgjj->setEnabled(averageCost);
  mnuXgjj->setEnabled(averageCost);
  btn_Ckmx->setEnabled(hasCommandForm(kStatisticsForm) && checkRight(u"tjgl"_s, 12));
  mnuCkmx->setEnabled(btn_Ckmx->isEnabled());
}

void TF_Kccx::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    // Raised before the first control changes and dropped after the last, so that filling the
    // boxes leads to a single runList at the end. chk0 and chkJy are not reset and keep their
    // earlier state.
    settingControls_ = true;
    // If another tab was left open this fires enterTab, which sets the buttons and then returns at
    // its settingControls_ test.
    cxPage->setCurrentIndex(0);
    queries::fillWarehouseBox(comCk, u"所有仓库"_s);
    queries::fillWarehouseBox(comCk2);
    setButtonRights();
    classPicker1->fill();
    classPicker2->fill();
    // Written after fill(), so that the boxes start on the no-filter caption.
    tsplb->setText(kAllClasses);
    tsplb2->setText(kAllClasses);
    tkey->clear();
    tdate1->setDate(qos::Clock::today());
    setCurrentGrid(cxGrid1, u"kccx"_s);
    loadLayout();
    stock::ensureStockListIndex();
    // Follows loadLayout, so the column withholding is applied after the layout has been loaded.
    applyViews();
    // The list shows both cost and sale price columns, so printing asks for both rights.
    btn_Prin->setEnabled(canSeeCost && canSeePrice);
    settingControls_ = false;
  }
  runList();
}

void TF_Kccx::formClose() {
  // These queries live in the shared data module and outlive a closed form, so their rows are
  // released here.
  for (qdb::Query* q :
       {&F_DataModule->Q_Kccx1, &F_DataModule->Q_Kccx2, &F_DataModule->Q_GClass7, &F_DataModule->Q_Goods4})
    q->close();
}

// The button states are set on each call, even during formActivate. Only the part after the
// settingControls_ test changes the current grid and runs a query.
void TF_Kccx::enterTab(int index) {
  const bool list = index == 0;
  for (QPushButton* b : {btn_Cz, btn_All}) b->setEnabled(list);
  if (list) {
    setButtonRights();
  } else {
    for (QPushButton* b : {btn_Ckmx, btnKchd, btn_Xgjj}) b->setEnabled(false);
  }
  btn_Prin->setEnabled(list && canSeeCost && canSeePrice);
  // Exporting is open on the list and history tabs but not on the goods tab.
  btn_Export->setEnabled(index != 2);
  if (settingControls_) return;
  if (index == 0) {
    btnSearch = btnCx1;
    setCurrentGrid(cxGrid1, u"kccx"_s);
  } else if (index == 1) {
    btnSearch = btnSearch1;
    setCurrentGrid(cxGrid2);
    tName->clear();
    runHistory();
  } else {
    setCurrentGrid(cxGrid3);
    // Filling the tree and moving its current item would each trigger runGoodsInfo; with the flag
    // up, only the call at the end runs.
    settingControls_ = true;
    tlb->clear();
    tbm->clear();
    chkDisp->setChecked(false);
    queries::fillClassTree(classTree3, F_DataModule->Q_GClass7);
    // The first leaf, then the root: the root ends current and lists every goods.
    QTreeWidgetItemIterator leaf(classTree3, QTreeWidgetItemIterator::NoChildren);
    // With an empty tree both steps are skipped, and runGoodsInfo then runs without a class.
    if (*leaf) classTree3->setCurrentItem(*leaf);
    if (QTreeWidgetItem* root = classTree3->topLevelItem(0)) classTree3->setCurrentItem(root);
    settingControls_ = false;
    runGoodsInfo();
  }
}

// Leaves the sort fields at their defaults, so a new search drops the order picked by a header
// click: sort by kcsl, press search, and the default order is back.
stock::StockListTerms TF_Kccx::listTermsFromFilters() const {
  stock::StockListTerms t;
  t.warehouse = getComboSn(comCk, comCk->currentIndex());
  if (tsplb->text() != kAllClasses) t.classSn = classPicker1->classSn();
  t.key = queries::filterText(tkey);
  t.hideZero = chk0->isChecked();
  t.showDisabled = chkJy->isChecked();
  t.priceDecimals = moneyDecimals;
  t.valueDecimals = stockValueDecimals();
  return t;
}

void TF_Kccx::runList() { runListWith(listTermsFromFilters()); }

void TF_Kccx::runListWith(const stock::StockListTerms& terms) {
  // Remembered on every run, whether the terms came from the filters, the search dialog or a
  // header click.
  lastTerms_ = terms;
  QVariantMap params;
  const QString sql = stock::stockListStatement(terms, params);
  openQuery(F_DataModule->Q_Kccx1, sql, params);
}

void TF_Kccx::sortListBy(const QString& column) {
  if (!stock::stockListSortColumns().contains(column)) return;
  // Sorts the search last run, not what the filters now say: a key typed but not yet searched has
  // no effect, and conditions from the search dialog stay in force.
  stock::StockListTerms terms = lastTerms_;
  toggleSort(terms.sortColumn, terms.descending, column);
  runListWith(terms);
}

void TF_Kccx::searchWithDialog() {
  TF_Kccx_Cx* dialog = F_Kccx_Cx();
  // A cancelled dialog leaves the filters and the list as they were.
  if (!runFilterDialog(*dialog)) return;
  {
    // Without the blocker, changing the warehouse would run the list once before the dialog's
    // conditions are added.
    const QSignalBlocker block(comCk);
    comCk->setCurrentIndex(dialog->warehouseIndex());
  }
  // Read after the box is set, so the dialog's warehouse is included; applyTo then puts the
  // remaining conditions on top.
  stock::StockListTerms terms = listTermsFromFilters();
  dialog->applyTo(terms);
  runListWith(terms);
}

// Resets warehouse, class and search key with the handlers silenced, then queries once. The two
// check boxes are left alone, so hidden zero stock stays hidden.
void TF_Kccx::showAll() {
  settingControls_ = true;
  comCk->setCurrentIndex(0);
  tsplb->setText(kAllClasses);
  tkey->clear();
  btnKchd->setEnabled(hasCommandForm(kStockCheckForm) && checkRight(u"kcgl"_s, 16));
  settingControls_ = false;
  runList();
}

void TF_Kccx::showDetails() {
  // Also reached by double-click, which ignores the button's state, so the right is tested here
  // again through the button.
  if (!btn_Ckmx->isEnabled() || !qui::gridHasRows(cxGrid1)) return;
  QDialog* statistics = commandForm(kStatisticsForm);
  if (!statistics) return;
  const qdb::Query& q = F_DataModule->Q_Kccx1;
  // The goods number is handed over in a global: it must be set before the modal run, and is
  // cleared afterwards so that a later opening does not pick it up.
  passGoodsSn = q.field(u"g_sn"_s).asText();
  statistics->setWindowTitle(u"商品库存明细表("_s + q.field(u"g_name"_s).asText() + u")"_s);
  qui::runModal(*statistics);
  passGoodsSn.clear();
}

void TF_Kccx::changeAverageCost() {
  if (!btn_Xgjj->isEnabled() || !qui::gridHasRows(cxGrid1)) return;
  qdb::Query& q = F_DataModule->Q_Kccx1;
  // Copied out before the list is reopened, because the current record is lost then and locate
  // needs the number to return to the same goods.
  const QString goods = q.field(u"g_sn"_s).asText();
  TF_Kccx_Jj* dialog = F_Kccx_Jj();
  dialog->handOver(goods, q.field(u"g_name"_s).asText(), comCk->currentText(), q.field(u"cbjj"_s).asText(),
                   getComboSn(comCk, comCk->currentIndex()));
  qui::runModal(*dialog);
  // Repeats the last terms instead of reading the filters, so the same rows and order come back.
  // It runs however the dialog was closed.
  runListWith(lastTerms_);
  q.locate(u"g_sn"_s, goods);
}

void TF_Kccx::printList() {
  // Only the list has a print template here; on the other tabs the call does nothing.
  if (cxPage->currentIndex() != 0) return;
  coreui::previewTemplate(u"kccx.fr3"_s, &F_DataModule->Q_Kccx1, {{u"ckName"_s, comCk->currentText()}}, this);
}

void TF_Kccx::runHistory() {
  stock::HistoryTerms t;
  t.warehouse = getComboSn(comCk2, comCk2->currentIndex());
  // The list passes the box's value on as it is, while the history terms mark all warehouses with
  // an empty string.
  if (t.warehouse == u"-1"_s) t.warehouse.clear();
  if (tsplb2->text() != kAllClasses) t.classSn = classPicker2->classSn();
  t.key = queries::filterText(tName);
  t.day = tdate1->date().toString(u"yyyy-MM-dd"_s);
  // Must run before the statement below is opened, and both calls need the same terms and operator
  // name, or the query would not match the rows just collected.
  stock::collectHistoryRows(t, curOperatorName);
  QVariantMap params;
  const QString sql = stock::historyStatement(t, curOperatorName, params);
  openQuery(F_DataModule->Q_Kccx2, sql, params);
}

void TF_Kccx::runGoodsInfo() {
  stock::GoodsInfoTerms t;
  // With no current item the class stays empty.
  if (QTreeWidgetItem* item = classTree3->currentItem()) t.classSn = item->data(0, Qt::UserRole).toString();
  // Typed text is upper-cased before the search, so ab12 is looked up as AB12.
  t.text = queries::filterText(tbm).toUpper();
  t.showDisabled = chkDisp->isChecked();
  t.sortColumn = goodsSortColumn_;
  t.descending = goodsSortDescending_;
  QVariantMap params;
  const QString sql = stock::goodsInfoStatement(t, params);
  openQuery(F_DataModule->Q_Goods4, sql, params);
}

void TF_Kccx::lookUpClass() {
  const QString text = tlb->text().trimmed();
  // An empty prefix would match every class, so clearing the field keeps the current selection.
  if (text.isEmpty()) return;
  const QString pattern = qdb::startsWithPattern(text);
  // One pattern is tried against both the short code and the name, and the lowest gc_key wins when
  // several classes match. Rows with an empty gc_sn are left out. The escape character must agree
  // with the one startsWithPattern writes.
  const QString name = queryValue(
      u"select gc_name from jxc_goodsclass where gc_sn <> '' and (gc_jm like :p escape '\\' or gc_name like :p "
      "escape '\\') order by gc_key limit 1"_s,
      {{u"p"_s, pattern}});
  if (name.isEmpty()) return;
  for (QTreeWidgetItemIterator it(classTree3); *it; ++it)
    if ((*it)->text(0) == name) {
      // Changing the current item fires currentItemChanged, and that handler runs the goods query.
      // If the class is already current there is no signal and no new query.
      classTree3->setCurrentItem(*it);
      (*it)->setExpanded(true);
      // Stops at the first item with that name, so of two classes named alike the upper one in the
      // tree is chosen.
      return;
    }
}

QUARROW_COMMAND_FORM(TF_Kccx, F_Kccx)
