/*
 * Ranks goods by their sales on five tab pages, each with its own filter row, grids and queries. A
 * search goes through onSearch to runSearch, which reads the page's filters with termsOf, has
 * rankStatement build the SQL and opens the query behind the visible grid; the charts draw from
 * those same rows. A floating goods panel opens under a page's goods box and, when a row is taken,
 * signals takeGoods, which reads that row from the shared Q_Goods6 and searches again. followView
 * keeps the current grid, the chart and the print button in step with the page and sub page in
 * view.
 */
#include "statistics/spxsph.h"

#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "queries/chartpart.h"
#include "queries/partypicker.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"
#include "queries/warehousebox.h"
#include "statistics/ledgersums.h"

using namespace Qt::StringLiterals;

namespace {

using queries::ColumnFormat;
using queries::textColumn;

// The values are both the tab indexes and the indexes into filters, so the addTab order in the
// constructor has to stay the same as this one.
enum RankPage { BasicRank, ClassRank, DetailRank, CustomerRank, SlowRank };

queries::ViewColumn stockColumn() {
  return queries::numberColumn(u"g_kc"_s, u"当前库存量"_s, ColumnFormat::Quantity, true);
}

statistics::LedgerSums goodsRankSums() {
  statistics::LedgerSums s = statistics::rankSums(false, true);
  s.totalCaption = u"总销售额"_s;
  s.profitCaption = u"毛利"_s;
  return s;
}

queries::QueryView basicRankView() {
  queries::QueryView v;
  v.columns = {textColumn(u"g_sn"_s, u"商品编号"_s), textColumn(u"g_name"_s, u"商品名称"_s), stockColumn()};
  v.columns += statistics::sumColumns(goodsRankSums());
  v.countColumn = u"g_sn"_s;
  return v;
}

queries::QueryView classRankView() {
  queries::QueryView v;
  v.columns = {textColumn(u"g_sn"_s, u"商品编号"_s), textColumn(u"g_name"_s, u"商品名称"_s),
               textColumn(u"gc_name"_s, u"商品分类"_s), stockColumn()};
  v.columns += statistics::sumColumns(goodsRankSums());
  v.countColumn = u"g_sn"_s;
  return v;
}

// The profit flag does two jobs: it adds the profit to the sums and picks the name column. The
// customer type and region grids pass false and both read kt_name; the customer name grid passes
// true and reads khname.
queries::QueryView customerGroupView(const QString& caption, bool profit) {
  queries::QueryView v;
  v.columns = {textColumn(profit ? u"khname"_s : u"kt_name"_s, caption)};
  v.columns += statistics::sumColumns(statistics::rankSums(false, profit));
  v.countColumn = v.columns.first().name;
  return v;
}

// These rows name their goods gsn and gname, not g_sn and g_name as the goods rankings do.
// drawCustomersChart depends on that difference for its labels.
queries::QueryView goodsCustomerView() {
  queries::QueryView v;
  v.columns = {textColumn(u"gsn"_s, u"商品编号"_s), textColumn(u"gname"_s, u"商品名称"_s),
               textColumn(u"khname"_s, u"客户名称"_s)};
  v.columns += statistics::sumColumns(statistics::rankSums(false, true));
  v.countColumn = u"gsn"_s;
  return v;
}

// Holds quantities, stock and a ratio but no money columns; followView relies on this when it
// leaves printing open on this page.
queries::QueryView slowSellerView() {
  queries::QueryView v;
  v.columns = {textColumn(u"g_sn"_s, u"商品编号"_s),
               textColumn(u"g_name"_s, u"商品名称"_s),
               queries::numberColumn(u"cgsl"_s, u"采购数量"_s, ColumnFormat::Quantity, true),
               queries::numberColumn(u"xssl"_s, u"销售数量"_s, ColumnFormat::Quantity, true),
               stockColumn(),
               queries::maskedColumn(u"zzbl"_s, u"周转比率"_s, u"0.00;-0.00"_s, false, queries::Figure::Plain, 2)};
  v.countColumn = u"g_sn"_s;
  return v;
}

queries::QueryView rankGoodsView() {
  queries::QueryView v;
  v.columns = {textColumn(u"g_sn"_s, u"商品编号"_s),    textColumn(u"g_name"_s, u"商品名称"_s),
               textColumn(u"gc_name"_s, u"商品类别"_s), textColumn(u"dw_name"_s, u"单位"_s),
               textColumn(u"gg_name"_s, u"规格型号"_s), textColumn(u"color_name"_s, u"颜色"_s),
               textColumn(u"g_bz"_s, u"备注"_s)};
  return v;
}

// The measures a chart offers and the columns they read.
const QStringList kRankMeasures{u"销售金额"_s, u"销售数量"_s, u"销售毛利"_s};
// Runs parallel to kRankMeasures: the measure box's index picks the column, so index 1, 销售数量,
// reads xssl. Both lists must keep the same order. value() yields an empty name for an index of
// -1.
const QStringList kRankMeasureColumns{u"xsje"_s, u"xssl"_s, u"xslr"_s};

}  // namespace

namespace statistics {

// The panel is a child widget of the form and not a window of its own, so it lies over the pages
// and needs a filled background to cover them. It stays hidden until showUnder places it.
RankGoodsPanel::RankGoodsPanel(QWidget* form) : QFrame(form) {
  setObjectName(u"RzPanel_Goods"_s);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  grid = queries::viewGrid(u"goodsGrid"_s, &F_DataModule->D_Goods6, rankGoodsView());
  grid->setParent(this);
  btnOK = qui::namedButton(this, u"btnGoodsOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnGoodsExit"_s, u"退出(Esc)"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(grid, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnExit);
  layout->addLayout(buttons);
  hide();
  connect(btnOK, &QPushButton::clicked, this, &RankGoodsPanel::take);
  connect(grid, &QAbstractItemView::doubleClicked, this, &RankGoodsPanel::take);
  connect(btnExit, &QPushButton::clicked, this, [this] {
    hide();
    // box_ is the goods box the panel was last opened for; the focus goes back there so that
    // typing can go on.
    if (box_) box_->setFocus();
  });
}

// Runs again for each edit of the goods box, reloading Q_Goods6 with the goods that fit the text
// so far. The chooser button passes an empty text instead of what the box holds.
void RankGoodsPanel::showUnder(QLineEdit* box, const QString& text) {
  box_ = box;
  QVariantMap params;
  const QString sql = rankGoodsStatement(safeName(text.trimmed()), params);
  openQuery(F_DataModule->Q_Goods6, sql, params);
  // The form's applyRights covers its seven ranking grids but not this one, so the view is applied
  // again here.
  queries::applyView(*grid, rankGoodsView());
  queries::placeUnder(this, box, 640, 140, 300);
  show();
  raise();
}

// On an empty list nothing happens and the panel stays open. The signal carries no data: the
// receiver reads the current row of Q_Goods6, so that row must not move before the signal has been
// handled.
void RankGoodsPanel::take() {
  if (F_DataModule->Q_Goods6.recordCount() == 0) return;
  hide();
  emit taken();
}

// Gives the panel the first chance at a key and returns true when it has used it. While hidden it
// takes none, so F5 and Escape keep whatever meaning they have for the form.
bool RankGoodsPanel::handleKey(QKeyEvent* event) {
  if (!isVisible()) return false;
  switch (event->key()) {
    case Qt::Key_F5:
      take();
      return true;
    case Qt::Key_Escape:
      hide();
      if (box_) box_->setFocus();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter takes the row when the list has the focus; pressed in the goods box it is passed on
      // to the form.
      if (window()->focusWidget() != grid) return false;
      take();
      return true;
    case Qt::Key_Down:
      // Down moves from the goods box into the list. Once the list has the focus the key is left
      // alone, so it can move the row there.
      if (window()->focusWidget() != box_) return false;
      grid->setFocus();
      return true;
    default:
      return false;
  }
}

}  // namespace statistics

// Builds the pages before connecting currentChanged, because adding the first tab already emits it
// and enterPage would then run on a half-built form. The pages' handlers use goodsPanel, which is
// created after them; that works because they look it up when they run, not when they are
// connected.
TF_Spxsph::TF_Spxsph(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Spxsph"_s);
  setWindowTitle(u"商品销售排行"_s);
  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  cxPage->addTab(buildGoodsPage(), u"商品基本排行"_s);
  cxPage->addTab(buildClassPage(), u"商品分类排行"_s);
  cxPage->addTab(buildGoodsDetailPage(), u"商品明细排行"_s);
  cxPage->addTab(buildCustomersPage(), u"商品销售客户排行"_s);
  cxPage->addTab(buildSlowPage(), u"滞销商品排行"_s);
  body()->addWidget(cxPage, 1);
  goodsPanel = new statistics::RankGoodsPanel(this);

  onSearch = [this] { runSearch(); };
  onPrint = [this] { printView(); };
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Spxsph::enterPage);
  connect(goodsPanel, &statistics::RankGoodsPanel::taken, this, &TF_Spxsph::takeGoods);
}

// A page with its own filter row: the period, the goods text with its panel button and, on
// the pages that filter by it, the warehouse.
QWidget* TF_Spxsph::filterPage(int page, bool warehouse, const QString& goodsCaption) {
  auto* widget = new QWidget;
  auto* layout = new QVBoxLayout(widget);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  // The add helpers below put their widgets into this row until setFilterRow(nullptr) ends it.
  // Forgetting that reset would leave the next additions aimed at this page.
  setFilterRow(row);
  // Object names count pages from 1: BasicRank is 0, so its dates are tdate11 and tdate12 and its
  // text is tname1, while ClassRank gets tdate21 and tdate22.
  const QString n = QString::number(page + 1);
  const qui::PeriodPicker period = addPeriod(u"查询日期："_s, u"tdate"_s + n + u"1"_s, u"tdate"_s + n + u"2"_s,
                                             u"btnMenu"_s + n);
  Filters& f = filters[page];
  f.from = period.from;
  f.to = period.to;
  f.goods = addFilterField(goodsCaption, u"tname"_s + n, 110);
  auto* pick = qui::chooserButton(nullptr, u"btnGoods"_s + n);
  row->addWidget(pick);
  if (warehouse) f.warehouse = addChoice(u"仓库："_s, u"comCk"_s + n);
  addSearchButton(u"btnSearch"_s + n);
  setFilterRow(nullptr);
  QLineEdit* goods = f.goods;
  connect(pick, &QPushButton::clicked, this, [this, goods] { goodsPanel->showUnder(goods, {}); });
  // textEdited fires for typing but not for setText, so the name takeGoods writes into the box
  // does not open the panel again.
  connect(goods, &QLineEdit::textEdited, this,
          [this, goods](const QString& text) { goodsPanel->showUnder(goods, text); });
  // Pages without a warehouse box have no pointer to connect, and termsOf, formActivate and
  // printView make the same test.
  if (f.warehouse) connect(f.warehouse, &QComboBox::currentIndexChanged, this, [this] { search(); });
  return widget;
}

QWidget* TF_Spxsph::buildGoodsPage() {
  QWidget* page = filterPage(BasicRank, true, u"商品名称："_s);
  auto* layout = static_cast<QVBoxLayout*>(page->layout());
  subPage1 = qui::named(new QTabWidget, u"subPage1"_s);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Xsph1, basicRankView());
  cxGrid1->setCountCaption(u"品种合计："_s);
  const queries::ChartPage goodsChart = queries::chartPage(u"chart1"_s, u"comNr1"_s, kRankMeasures, u"rBar1"_s,
                                                           u"rPie1"_s);
  chart1 = goodsChart.view;
  comNr1 = goodsChart.measure;
  rBar1 = goodsChart.bars;
  rPie1 = goodsChart.pie;
  subPage1->addTab(cxGrid1, u"表格显示"_s);
  subPage1->addTab(goodsChart.page, u"图表显示"_s);
  layout->addWidget(subPage1, 1);
  connect(subPage1, &QTabWidget::currentChanged, this, [this](int sub) {
    if (sub == 1) {
      // Each visit to the chart starts with bars and the first measure. The blockers keep these
      // two resets from drawing on their own, so the call below draws the chart once.
      const QSignalBlocker a(rBar1), b(comNr1);
      rBar1->setChecked(true);
      comNr1->setCurrentIndex(0);
    }
    followView();
    drawGoodsChart();
  });
  // Changing between bars and pie toggles rBar1 in both directions, so rPie1 needs no connection
  // of its own.
  connect(rBar1, &QRadioButton::toggled, this, &TF_Spxsph::drawGoodsChart);
  connect(comNr1, &QComboBox::currentIndexChanged, this, &TF_Spxsph::drawGoodsChart);
  return page;
}

QWidget* TF_Spxsph::buildClassPage() {
  QWidget* page = filterPage(ClassRank, true, u"商品名称："_s);
  auto* layout = static_cast<QVBoxLayout*>(page->layout());
  auto* split = new QSplitter(Qt::Horizontal);
  auto* treeBox = new QGroupBox(u"商品类别"_s);
  auto* treeLayout = new QVBoxLayout(treeBox);
  classTree = qui::named(new QTreeWidget, u"classTree"_s);
  classTree->setHeaderHidden(true);
  treeLayout->addWidget(classTree);
  split->addWidget(treeBox);
  auto* gridBox = new QGroupBox(u"商品排行"_s);
  auto* gridLayout = new QVBoxLayout(gridBox);
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_Xsph2, classRankView());
  cxGrid2->setCountCaption(u"品种合计："_s);
  cxGrid2->setCountNumberColumn(u"g_name"_s);
  gridLayout->addWidget(cxGrid2);
  split->addWidget(gridBox);
  split->setStretchFactor(1, 3);
  layout->addWidget(split, 1);
  // Choosing a class searches at once; termsOf reads the class number from the tree's current
  // item.
  connect(classTree, &QTreeWidget::currentItemChanged, this, [this] { search(); });
  return page;
}

QWidget* TF_Spxsph::buildGoodsDetailPage() {
  QWidget* page = filterPage(DetailRank, false, u"商品编号名称："_s);
  auto* layout = static_cast<QVBoxLayout*>(page->layout());
  auto* info = new QGroupBox(u"商品信息"_s);
  auto* grid = new QGridLayout(info);
  lblGsn = qui::namedLabel(nullptr, u"lblGsn"_s);
  lblGname = qui::namedLabel(nullptr, u"lblGname"_s);
  lblDw = qui::namedLabel(nullptr, u"lblDw"_s);
  lblGg = qui::namedLabel(nullptr, u"lblGg"_s);
  const std::pair<const char16_t*, QLabel*> labels[] = {
      {u"商品编号：", lblGsn}, {u"商品名称：", lblGname}, {u"单位：", lblDw}, {u"规格型号：", lblGg}};
  // Captions and values alternate along one row: captions take columns 0, 2, 4 and 6, their labels
  // 1, 3, 5 and 7.
  int column = 0;
  for (const auto& [caption, label] : labels) {
    grid->addWidget(new QLabel(QString::fromUtf16(caption)), 0, column++);
    grid->addWidget(label, 0, column++);
  }
  layout->addWidget(info);
  subPage3 = qui::named(new QTabWidget, u"subPage3"_s);
  // The three grids stand for sub page indexes 0, 1 and 2. followView, searchGoodsDetail and
  // printView each map those indexes again, so a changed tab order must be carried through all of
  // them.
  cxGrid3 = queries::viewGrid(u"cxGrid3"_s, &F_DataModule->D_Xsph3, customerGroupView(u"客户类型"_s, false));
  cxGrid4 = queries::viewGrid(u"cxGrid4"_s, &F_DataModule->D_Xsph4, customerGroupView(u"地区名称"_s, false));
  cxGrid5 = queries::viewGrid(u"cxGrid5"_s, &F_DataModule->D_Xsph5, customerGroupView(u"客户名称"_s, true));
  for (qui::DataGrid* g : {cxGrid3, cxGrid4, cxGrid5}) g->setCountCaption(u"合计："_s);
  subPage3->addTab(cxGrid3, u"该商品按客户类型排行"_s);
  subPage3->addTab(cxGrid4, u"该商品按客户地区排行"_s);
  subPage3->addTab(cxGrid5, u"该商品按客户名称排行"_s);
  layout->addWidget(subPage3, 1);
  // Each sub page has its own query and a search fills the visible one, so changing the sub page
  // has to search.
  connect(subPage3, &QTabWidget::currentChanged, this, [this] {
    followView();
    search();
  });
  return page;
}

QWidget* TF_Spxsph::buildCustomersPage() {
  QWidget* page = filterPage(CustomerRank, false, u"商品名称："_s);
  auto* layout = static_cast<QVBoxLayout*>(page->layout());
  subPage4 = qui::named(new QTabWidget, u"subPage4"_s);
  cxGrid6 = queries::viewGrid(u"cxGrid6"_s, &F_DataModule->D_Xsph6, goodsCustomerView());
  cxGrid6->setCountCaption(u"品种合计："_s);
  cxGrid6->setCountNumberColumn(u"gname"_s);
  const queries::ChartPage pairChart = queries::chartPage(u"chart4"_s, u"comNr4"_s, kRankMeasures);
  chart4 = pairChart.view;
  comNr4 = pairChart.measure;
  subPage4->addTab(cxGrid6, u"表格显示"_s);
  subPage4->addTab(pairChart.page, u"图表显示"_s);
  layout->addWidget(subPage4, 1);
  // The grid and the chart share Q_Xsph6, so changing between them redraws without running the
  // statement again.
  connect(subPage4, &QTabWidget::currentChanged, this, [this] {
    followView();
    drawCustomersChart();
  });
  connect(comNr4, &QComboBox::currentIndexChanged, this, &TF_Spxsph::drawCustomersChart);
  return page;
}

QWidget* TF_Spxsph::buildSlowPage() {
  QWidget* page = filterPage(SlowRank, true, u"商品名称："_s);
  cxGrid7 = queries::viewGrid(u"cxGrid7"_s, &F_DataModule->D_Xsph7, slowSellerView());
  cxGrid7->setCountCaption(u"品种合计："_s);
  static_cast<QVBoxLayout*>(page->layout())->addWidget(cxGrid7, 1);
  return page;
}

void TF_Spxsph::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    for (Filters& f : filters) {
      queries::setThisMonth(f.from, f.to);
      f.goods->clear();
      if (f.warehouse) queries::fillWarehouseBox(f.warehouse, u"所有仓库"_s);
    }
    QVariantMap params;
    const QString goods = statistics::rankGoodsStatement({}, params);
    // Fills the goods list before the panel has ever been opened, so that takeGoods finds a
    // current row when the detail page is entered first.
    openQuery(F_DataModule->Q_Goods6, goods, params);
    {
      // Filling the tree and choosing its first item would each fire currentItemChanged and with
      // it a search. An empty tree gives a null item, leaving no current class, which termsOf
      // allows for.
      const QSignalBlocker block(classTree);
      queries::fillClassTree(classTree, F_DataModule->Q_GClass5);
      classTree->setCurrentItem(classTree->topLevelItem(0));
    }
    {
      // When the form was left on another page, this change would run enterPage, although
      // everything it does for a page is already done here.
      const QSignalBlocker block(cxPage);
      cxPage->setCurrentIndex(BasicRank);
    }
    subPage1->setCurrentIndex(0);
    rBar1->setChecked(true);
    // Needed because the page signal was blocked above, so nothing else has set the grid and the
    // print button for the first page.
    followView();
  }
  search();
  applyRights();
}

void TF_Spxsph::formClose() {
  goodsPanel->hide();
  qdb::Query* queries[] = {&F_DataModule->Q_Goods6, &F_DataModule->Q_GClass5, &F_DataModule->Q_Xsph1,
                           &F_DataModule->Q_Xsph2,  &F_DataModule->Q_Xsph3,   &F_DataModule->Q_Xsph4,
                           &F_DataModule->Q_Xsph5,  &F_DataModule->Q_Xsph6,   &F_DataModule->Q_Xsph7};
  for (qdb::Query* q : queries) q->close();
}

// The panel goes first, since its keys would otherwise reach the frame's own handling while the
// panel is open.
bool TF_Spxsph::formKeyDown(QKeyEvent* event) {
  if (goodsPanel->handleKey(event)) return true;
  return queries::QueryFrame::formKeyDown(event);
}

// Repeats the views given when the grids were built, captions included, so a caption changed in a
// builder must be changed here too. followView comes last to set the print button by the same
// rights.
void TF_Spxsph::applyRights() {
  queries::applyView(*cxGrid1, basicRankView());
  queries::applyView(*cxGrid2, classRankView());
  queries::applyView(*cxGrid3, customerGroupView(u"客户类型"_s, false));
  queries::applyView(*cxGrid4, customerGroupView(u"地区名称"_s, false));
  queries::applyView(*cxGrid5, customerGroupView(u"客户名称"_s, true));
  queries::applyView(*cxGrid6, goodsCustomerView());
  queries::applyView(*cxGrid7, slowSellerView());
  followView();
}

void TF_Spxsph::followView() {
  const int page = cxPage->currentIndex();
  // The slow sellers are quantities only; the other pages print figures of both rights.
  btn_Prin->setEnabled(page == SlowRank || (canSeeCost && canSeePrice));
  switch (page) {
    case BasicRank:
      setCurrentGrid(cxGrid1);
      // The chart becomes current while its sub page is shown; the grid is set in both cases
      // because printing takes the current grid.
      if (subPage1->currentIndex() == 1) setCurrentChart(chart1, u"商品销售排行.png"_s);
      return;
    case ClassRank:
      return setCurrentGrid(cxGrid2);
    case DetailRank: {
      qui::DataGrid* grids[] = {cxGrid3, cxGrid4, cxGrid5};
      // A tab widget without pages reports index -1; the clamp keeps that inside the array.
      return setCurrentGrid(grids[std::clamp(subPage3->currentIndex(), 0, 2)]);
    }
    case CustomerRank:
      setCurrentGrid(cxGrid6);
      if (subPage4->currentIndex() == 1) setCurrentChart(chart4, u"商品销售客户排行.png"_s);
      return;
    default:
      return setCurrentGrid(cxGrid7);
  }
}

// Entering a page other than the first starts it afresh: the period returns to this month, and the
// goods text is cleared or, on the detail page, replaced by the panel's current goods. The
// warehouse choice is kept.
void TF_Spxsph::enterPage(int page) {
  {
    LoadingGuard loading(*this);
    goodsPanel->hide();
    followView();
    // The first page keeps its filters and the rows already in Q_Xsph1, so it returns without
    // searching.
    if (page == BasicRank) return;
    Filters& f = filters[page];
    queries::setThisMonth(f.from, f.to);
    if (page == DetailRank) {
      subPage3->setCurrentIndex(0);
    } else {
      f.goods->clear();
      if (page == CustomerRank) subPage4->setCurrentIndex(0);
    }
    // Called again because the sub page may have been set back to the first since the call above.
    followView();
  }
  // takeGoods ends with a search of its own, so falling through would run the statement twice.
  if (page == DetailRank) return takeGoods();
  search();
}

// The goods of the panel's current row: on the detail page into its labels and text, on the
// other pages into the page's goods text; then the page's search.
void TF_Spxsph::takeGoods() {
  const qdb::Query& goods = F_DataModule->Q_Goods6;
  const int page = cxPage->currentIndex();
  if (goods.isOpen() && goods.recordCount() > 0) {
    const QString name = goods.field(u"g_name"_s).asText();
    // The search works with this name from the box; the goods number goes to a label and from
    // there into the print.
    filters[page].goods->setText(name);
    if (page == DetailRank) {
      lblGsn->setText(goods.field(u"g_sn"_s).asText());
      lblGname->setText(name);
      lblDw->setText(goods.field(u"dw_name"_s).asText());
      lblGg->setText(goods.field(u"gg_name"_s).asText());
    }
  }
  // Runs even when the goods list is empty; the page is then searched with the text it already
  // holds.
  search();
}

// Collects one page's filters, leaving empty what the page does not offer: no warehouse on the
// detail and customer pages, and a class on the class page alone.
statistics::RankTerms TF_Spxsph::termsOf(int page) const {
  const Filters& f = filters[page];
  statistics::RankTerms t;
  const queries::PeriodBounds b = queries::periodBounds(f.from, f.to);
  t.from = b.from;
  t.to = b.to;
  t.goodsText = queries::filterText(f.goods);
  if (f.warehouse) t.warehouse = getComboSn(f.warehouse, f.warehouse->currentIndex());
  if (page == ClassRank && classTree->currentItem())
    t.classSn = classTree->currentItem()->data(0, Qt::UserRole).toString();
  return t;
}

void TF_Spxsph::runSearch() {
  const int page = cxPage->currentIndex();
  // The detail page picks its statement by sub page and needs a goods text, so it has a path of
  // its own.
  if (page == DetailRank) return searchGoodsDetail();
  struct Shown {
    statistics::RankView view;
    qdb::Query* rows;
  };
  const Shown shown = page == BasicRank      ? Shown{statistics::RankView::Goods, &F_DataModule->Q_Xsph1}
                      : page == ClassRank    ? Shown{statistics::RankView::ClassGoods, &F_DataModule->Q_Xsph2}
                      : page == CustomerRank ? Shown{statistics::RankView::GoodsCustomers, &F_DataModule->Q_Xsph6}
                                             : Shown{statistics::RankView::SlowSellers, &F_DataModule->Q_Xsph7};
  QVariantMap params;
  const QString sql = statistics::rankStatement(shown.view, termsOf(page), params);
  openQuery(*shown.rows, sql, params);
  // Drawn after the query is opened, since the chart reads its rows. Both draw methods return at
  // once when their chart is not in view.
  if (page == BasicRank) drawGoodsChart();
  if (page == CustomerRank) drawCustomersChart();
}

void TF_Spxsph::searchGoodsDetail() {
  const statistics::RankTerms terms = termsOf(DetailRank);
  // These rankings are about one chosen goods. With no text the labels are emptied, so they do not
  // name goods that are no longer asked for, and no statement is run.
  if (terms.goodsText.isEmpty()) {
    for (QLabel* label : {lblGsn, lblGname, lblDw, lblGg}) label->clear();
    return;
  }
  const int sub = subPage3->currentIndex();
  const statistics::RankView view = sub == 0   ? statistics::RankView::CustomerTypes
                                    : sub == 1 ? statistics::RankView::CustomerRegions
                                               : statistics::RankView::CustomerNames;
  // Must choose by the same sub page index as the view above, or the rows would land behind
  // another grid.
  qdb::Query& rows = sub == 0 ? F_DataModule->Q_Xsph3 : sub == 1 ? F_DataModule->Q_Xsph4 : F_DataModule->Q_Xsph5;
  QVariantMap params;
  const QString sql = statistics::rankStatement(view, terms, params);
  openQuery(rows, sql, params);
}

void TF_Spxsph::drawGoodsChart() {
  if (subPage1->currentIndex() != 1) return;
  const statistics::RankTerms t = termsOf(BasicRank);
  // The measure box gives both the title and the value column: index 2 shows 销售毛利 and reads xslr.
  // left(10) cuts the time from the period's end.
  queries::ChartData data{comNr1->currentText(), {},          t.from,
                          t.to.left(10),         u"g_name"_s, kRankMeasureColumns.value(comNr1->currentIndex())};
  queries::showChart(chart1, rPie1->isChecked() ? queries::ChartKind::Pie : queries::ChartKind::Bars,
                     F_DataModule->Q_Xsph1, data);
}

void TF_Spxsph::drawCustomersChart() {
  if (subPage4->currentIndex() != 1) return;
  const statistics::RankTerms t = termsOf(CustomerRank);
  queries::ChartData data{comNr4->currentText(), {},         t.from,
                          t.to.left(10),         u"gname"_s, kRankMeasureColumns.value(comNr4->currentIndex())};
  // This chart page was built without bar and pie buttons, so the kind is fixed to a pie.
  queries::showChart(chart4, queries::ChartKind::Pie, F_DataModule->Q_Xsph6, data);
}

void TF_Spxsph::printView() {
  const int page = cxPage->currentIndex();
  const statistics::RankTerms t = termsOf(page);
  QVariantMap variables = queries::periodVariables(t.from, t.to);
  const Filters& f = filters[page];
  // The print gets a warehouse name on the pages that filter by one; elsewhere the variable is
  // left out, not set empty.
  if (f.warehouse) variables.insert(u"ckName"_s, f.warehouse->currentText().trimmed());
  QString title;
  switch (page) {
    case BasicRank:
    case SlowRank:
      title = u"商品销售排行统计"_s;
      break;
    case ClassRank:
      title = u"商品销售统计排行"_s;
      break;
    case DetailRank: {
      const int sub = subPage3->currentIndex();
      title = sub == 0 ? u"按客户类型统计"_s : sub == 1 ? u"按所属地区统计"_s : u"按客户名称统计"_s;
      // The labels are filled from the goods row last taken in the panel and are the source of the
      // goods details in the print's heading variables.
      variables.insert(u"gSn"_s, lblGsn->text());
      variables.insert(u"gName"_s, lblGname->text());
      variables.insert(u"dwName"_s, lblDw->text());
      variables.insert(u"ggName"_s, lblGg->text());
      break;
    }
    default:
      title = u"商品销售客户排行统计"_s;
  }
  coreui::ListPrintShape shape;
  shape.period = true;
  shape.periodCaption = u"统计日期："_s;
  shape.printTimeCaption = u"打印日期："_s;
  // Prints the grid followView made current, so with a chart in view the print still lists the
  // rows behind it.
  coreui::previewGridList(*currentGrid(), title, variables, shape);
}

QUARROW_COMMAND_FORM(TF_Spxsph, F_Spxsph)
