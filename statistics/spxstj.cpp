/*
 * Shows sales statistics on three tabs: the sales themselves, by supplier and by customer.
 * Changing the tab, sub-tab or customer mode runs followView, which picks the grid the commands
 * act on, and then search(), which comes back through onSearch to runSearch and the method of the
 * page in view. That method reads the filter fields into terms, has a statement built and opens it
 * on a query of F_DataModule that a grid shows. Moving through suppliers or customers refills
 * their detail list through currentRowChanged. partnerSn_, filterRegion_ and filterType_ are
 * shared between pages, so the page-entering methods reset them.
 */
#include "statistics/spxstj.h"

#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postingsteps.h"
#include "core/sysparams.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/modal.h"
#include "queries/chartpart.h"
#include "queries/lowerpanel.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"
#include "queries/warehousebox.h"
#include "statistics/spxstjdialogs.h"
#include "statistics/spxstjfx.h"

using namespace Qt::StringLiterals;

namespace {

using queries::ColumnFormat;
using queries::Figure;
using queries::textColumn;

const QString kAllClasses = u"所有类别"_s;
// Doubles as a marker: salesTerms compares the text of comCk with it to decide whether to filter
// by warehouse, so the box must be filled with this same string.
const QString kAllWarehouses = u"所有仓库"_s;
const QString kEverySupplier = u"全部供货商"_s;
const QString kEveryCustomer = u"全部客户"_s;
// The values are tab indexes and must follow the order of the addTab calls in the constructor.
enum Page { SalesPage, SupplierPage, CustomerPage };
// Indexes of the tabs in subPage, in the order buildSalesPage adds them. ChartSub has no query of
// its own and draws the rows of ClassesSub.
enum SalesSub { LinesSub, GoodsSub, ClassesSub, ChartSub };

// The list of one page's partner chooser, with the tick for every partner.
const queries::PartyList& pageParties(bool customers) {
  // Starts from the common customer or supplier list and changes the names and captions for this
  // form. The two results are built once and handed out by reference, so later calls cost nothing.
  static const auto make = [](bool customers) {
    queries::PartyList l = customers ? queries::customerPartyList() : queries::supplierPartyList();
    l.panelName = customers ? u"RzPanel_Kh3"_s : u"RzPanel_Ghs2"_s;
    l.gridName = l.panelName + u"Grid"_s;
    l.allCaption = customers ? u"查询全部客户"_s : u"查询全部供货商"_s;
    l.allName = customers ? u"chkKhAll"_s : u"chkGhsAll"_s;
    // The same caption is written into the partner box when its page is entered, so the list has
    // to know it as standing for no particular partner.
    l.everyParty = {customers ? kEveryCustomer : kEverySupplier};
    return l;
  };
  static const queries::PartyList supplierList = make(false);
  static const queries::PartyList customerList = make(true);
  return customers ? customerList : supplierList;
}

// Like the other view functions here, called once to build the grid and again from applyRights, so
// a column changed here changes in both places.
queries::QueryView salesLinesView() {
  queries::QueryView v;
  v.columns = statistics::lineColumns(statistics::salesLineNames(), false);
  v.countColumn = u"gl_djh"_s;
  return v;
}

queries::QueryView salesGoodsView() {
  queries::QueryView v;
  v.columns = {textColumn(u"g_sn"_s, u"商品编号"_s), textColumn(u"gname"_s, u"商品名称"_s),
               textColumn(u"ghsname"_s, u"最近供货商名称"_s)};
  v.columns += statistics::sumColumns(statistics::saleSums());
  v.countColumn = u"g_sn"_s;
  return v;
}

queries::QueryView salesClassView() {
  queries::QueryView v;
  v.columns = {textColumn(u"gcname"_s, u"类别名称"_s)};
  v.columns += statistics::sumColumns(statistics::saleSums());
  // gc_sn comes with the rows to identify the class but is not shown.
  v.hidden = {u"gc_sn"_s};
  v.countColumn = u"gcname"_s;
  return v;
}

// Sets what was bought from a supplier beside what was sold of it. The amounts carry a Figure
// naming what they reveal (cost, sale price or profit); the margin rate counts as profit, while
// the completion rate is plain.
queries::QueryView supplierView() {
  queries::QueryView v;
  v.columns = {textColumn(u"ghs_name"_s, u"供货商名称"_s),
               queries::numberColumn(u"jhsl"_s, u"进货数量"_s, ColumnFormat::Quantity, true),
               queries::numberColumn(u"jhje"_s, u"进货金额"_s, ColumnFormat::Money, true, Figure::Cost),
               queries::numberColumn(u"xssl"_s, u"销售数量"_s, ColumnFormat::Quantity, true),
               queries::numberColumn(u"xsje"_s, u"销售金额"_s, ColumnFormat::Money, true, Figure::SalePrice),
               queries::maskedColumn(u"xswcl"_s, u"销售完成率(%)"_s, u"0.00;-0.00"_s, false, Figure::Plain, 2),
               queries::numberColumn(u"xslr"_s, u"销售毛利"_s, ColumnFormat::Money, true, Figure::Profit),
               queries::maskedColumn(u"lrl"_s, u"毛利率(%)"_s, u"0.00;-0.00"_s, false, Figure::Profit, 2)};
  // Hidden but needed: showSupplierLines reads ghs_sn from the current row to find the lines of
  // that supplier.
  v.hidden = {u"ghs_sn"_s};
  v.countColumn = u"ghs_name"_s;
  return v;
}

// Serves both the supplier's lines in cxGrid6 and the customer's lines in cxGrid7, so a change
// here shows on both pages. Three columns get captions of their own in place of the shared ones.
queries::QueryView partnerLinesView() {
  queries::QueryView v;
  v.columns = statistics::lineColumns(statistics::supplierLineNames(), false,
                                      {{u"gl_dj"_s, u"单价"_s}, {u"gl_sl"_s, u"数量"_s}, {u"ck_name"_s, u"仓库"_s}});
  v.hidden = {u"gl_flag"_s};
  v.countColumn = u"gl_djh"_s;
  return v;
}

// Works on a copy of the sums and changes just the caption of the total, so that customerView and
// customerClassView head that column alike.
statistics::LedgerSums pageCustomerSums() {
  statistics::LedgerSums s = statistics::customerSums();
  s.totalCaption = u"销售总额"_s;
  return s;
}

queries::QueryView customerView() {
  queries::QueryView v;
  v.columns = {textColumn(u"khname"_s, u"客户名称"_s)};
  v.columns += statistics::sumColumns(pageCustomerSums());
  // showCustomerPanel reads kh_sn from the current row, so it has to stay among the columns even
  // though it is not shown.
  v.hidden = {u"kh_sn"_s};
  v.countColumn = u"khname"_s;
  return v;
}

// One row per customer and goods class, hence the two hidden keys. The count still goes by the
// customer name column.
queries::QueryView customerClassView() {
  queries::QueryView v;
  v.columns = {textColumn(u"khname"_s, u"客户名称"_s), textColumn(u"gcname"_s, u"商品类别"_s)};
  v.columns += statistics::sumColumns(pageCustomerSums());
  v.hidden = {u"kh_sn"_s, u"gc_sn"_s};
  v.countColumn = u"khname"_s;
  return v;
}

// Shared by the goods summary of one customer and, through the same query, the pie chart: the
// chart takes its labels from gname and its values from the sum columns.
queries::QueryView customerGoodsView() {
  statistics::LedgerSums s = statistics::customerGoodsSums();
  s.totalCaption = u"销售总额"_s;
  queries::QueryView v;
  v.columns = {textColumn(u"g_sn"_s, u"商品编号"_s), textColumn(u"gname"_s, u"商品名称"_s),
               textColumn(u"ghsname"_s, u"供货商名称"_s)};
  v.columns += statistics::sumColumns(s);
  v.countColumn = u"g_sn"_s;
  return v;
}

// The sales, returns and exchanges the lines name.
const queries::DocumentView& salesDocuments() {
  static const queries::DocumentView view{{u"XS"_s, u"XT"_s, u"XH"_s}};
  return view;
}

bool hasRows(const qui::DataGrid* grid) { return qui::gridHasRows(grid); }

// A page whose filter row takes the frame's parts added until the next page.
struct SalesStatisticsPage {
  QWidget* page;
  QVBoxLayout* layout;
  QHBoxLayout* row;
};
// After this call the frame's add functions place their fields in the new row. The caller has to
// end with setFilterRow(nullptr), or parts added later would land in this page's row.
SalesStatisticsPage pageWithFilterRow(queries::QueryFrame& frame) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  frame.setFilterRow(row);
  return {page, layout, row};
}

}  // namespace

TF_Spxstj::TF_Spxstj(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Spxstj"_s);
  setWindowTitle(u"商品销售统计"_s);
  btn_Gl = addCommand(u"btn_Gl"_s, u"过滤"_s);
  btn_Ckdj = addCommand(u"btn_Ckdj"_s, u"查看单据"_s);
  btn_Dpfx = addCommand(u"btn_Dpfx"_s, u"单品分析"_s);

  // The pages are built before the signals below are connected. A QTabWidget emits currentChanged
  // when its first tab is added, and enterPage would then run on a form that is half built.
  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  cxPage->addTab(buildSalesPage(), u"商品销售统计表"_s);
  cxPage->addTab(buildSupplierPage(), u"按供货商统计"_s);
  cxPage->addTab(buildCustomerPage(), u"按客户统计"_s);
  body()->addWidget(cxPage, 1);

  onSearch = [this] { runSearch(); };
  onPrint = [this] { printView(); };
  // A picked customer is kept at once, because salesTerms filters by partnerSn_ as well. A picked
  // supplier is not stored; partnerTerms asks the picker for it when searching.
  onPartyPicked = [this](queries::PartyPicker& picker) {
    if (&picker == customerPicker) partnerSn_ = picker.pickedSn();
  };
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Spxstj::enterPage);
  connect(btn_Gl, &QPushButton::clicked, this, &TF_Spxstj::filterWithDialog);
  connect(btn_Ckdj, &QPushButton::clicked, this, &TF_Spxstj::viewDocument);
  connect(btn_Dpfx, &QPushButton::clicked, this, &TF_Spxstj::analyseGoods);
}

// Builds the filter row first and the four sub-tabs after it. The first three show a query each,
// and the chart redraws the class rows.
QWidget* TF_Spxstj::buildSalesPage() {
  const auto [page, layout, row] = pageWithFilterRow(*this);
  const qui::PeriodPicker period = addPeriod(u"查询日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu1"_s);
  tdate1 = period.from;
  tdate2 = period.to;
  classPicker1 = addClassField(u"商品类别："_s, u"tsplb"_s);
  comCk = addChoice(u"仓库："_s, u"comCk"_s);
  tname = addFilterField(u"商品名称或编号："_s, u"tname"_s, 110);
  addSearchButton(u"btnSearch1"_s);
  setFilterRow(nullptr);

  subPage = qui::named(new QTabWidget, u"subPage"_s);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Sptj1, salesLinesView());
  cxGrid1->setCountCaption(u"合计："_s);
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_Sptj2, salesGoodsView());
  cxGrid2->setCountCaption(u"品种合计："_s);
  cxGrid3 = queries::viewGrid(u"cxGrid3"_s, &F_DataModule->D_Sptj3, salesClassView());
  cxGrid3->setCountCaption(u"品种合计："_s);
  const queries::ChartPage classChart = queries::chartPage(u"chart1"_s, {}, {}, u"rBar"_s, u"rPie"_s);
  chart1 = classChart.view;
  rBar = classChart.bars;
  rPie = classChart.pie;
  subPage->addTab(cxGrid1, u"销售商品明细表"_s);
  subPage->addTab(cxGrid2, u"销售商品汇总表"_s);
  subPage->addTab(cxGrid3, u"销售商品分类统计表"_s);
  subPage->addTab(classChart.page, u"分类销售额图表显示"_s);
  layout->addWidget(subPage, 1);

  // Connected after the tabs are added, so building them starts no search. followView comes first
  // so that the commands already point at the new sub-tab when its rows arrive.
  connect(subPage, &QTabWidget::currentChanged, this, [this] {
    followView();
    search();
  });
  connect(comCk, &QComboBox::currentIndexChanged, this, [this] { search(); });
  // One connection covers both buttons: choosing the pie unchecks rBar, which toggles it too. The
  // rows are already loaded, so the chart is redrawn without a search.
  connect(rBar, &QRadioButton::toggled, this, [this] { drawClassChart(); });
  // These two lists have a goods on each row, which the analysis needs; the class list has none
  // and gets neither the menu nor the double click.
  for (qui::DataGrid* grid : {cxGrid1, cxGrid2}) {
    linesMenu(grid);
    connect(grid, &QAbstractItemView::doubleClicked, this, &TF_Spxstj::analyseGoods);
  }
  return page;
}

QWidget* TF_Spxstj::buildSupplierPage() {
  const auto [page, layout, row] = pageWithFilterRow(*this);
  const qui::PeriodPicker period = addPeriod(u"查询日期："_s, u"tdate3"_s, u"tdate4"_s, u"btnMenu2"_s);
  tdate3 = period.from;
  tdate4 = period.to;
  classPicker2 = addClassField(u"商品类别："_s, u"tsplb2"_s);
  supplierPicker = addPartyField(pageParties(false), u"供货商名称："_s, u"tGhs"_s, u"btnGhs"_s);
  // The box is looked up by the object name given to addPartyField, so the two names must stay
  // equal.
  tGhs = page->findChild<QLineEdit*>(u"tGhs"_s);
  addSearchButton(u"btnSearch2"_s);
  btnGjcx2 = addFilterCommand(u"btnGjcx2"_s, u"高级查询"_s);
  setFilterRow(nullptr);

  auto* note = new QLabel(u"说明：若某商品从多个供货商处进货，统计时，最后一次采购的供货商，将作为该商品的供货商。"_s);
  note->setStyleSheet(u"color: blue;"_s);
  layout->addWidget(note);
  cxGrid5 = queries::viewGrid(u"cxGrid5"_s, &F_DataModule->D_Sptj5, supplierView());
  cxGrid5->setCountCaption(u"供货商数："_s);
  layout->addWidget(cxGrid5, 1);
  // resizeEvent finds this panel by its object name; renaming it here alone would leave its height
  // unmanaged.
  auto* lower = qui::named(new QWidget, u"lowerPanel2"_s);
  auto* lowerLayout = new QVBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QHBoxLayout;
  caption->addWidget(new QLabel(u"供货商商品销售明细："_s));
  lblGhs = qui::namedLabel(nullptr, u"lblGhs"_s);
  caption->addWidget(lblGhs);
  caption->addStretch();
  btnExport6 = qui::namedButton(nullptr, u"btnExport6"_s, u"导出Excel"_s);
  btnExport6->setAutoDefault(false);
  caption->addWidget(btnExport6);
  lowerLayout->addLayout(caption);
  cxGrid6 = queries::viewGrid(u"cxGrid6"_s, &F_DataModule->D_Sptj6, partnerLinesView());
  lowerLayout->addWidget(cxGrid6, 1);
  layout->addWidget(lower);

  connect(btnGjcx2, &QPushButton::clicked, this, &TF_Spxstj::chooseRegionAndType);
  // The lower list is not the current grid on this page, which is cxGrid5, so it needs an export
  // of its own. An empty list opens no dialog.
  connect(btnExport6, &QPushButton::clicked, this, [this] {
    if (hasRows(cxGrid6)) qui::exportGridWithDialog(*cxGrid6);
  });
  // Keeps the lower list in step with the supplier the cursor stands on.
  connect(&F_DataModule->Q_Sptj5, &qdb::Query::currentRowChanged, this, &TF_Spxstj::showSupplierLines);
  connect(cxGrid6, &QAbstractItemView::doubleClicked, this, &TF_Spxstj::analyseGoods);
  exportOnRightClick(cxGrid5);
  return page;
}

// Two modes share this page. By customer, a list on the left drives a panel on the right with
// lines, goods summary or chart; by class, a single grid takes the whole width.
QWidget* TF_Spxstj::buildCustomerPage() {
  const auto [page, layout, row] = pageWithFilterRow(*this);
  const qui::PeriodPicker period = addPeriod(u"查询日期："_s, u"tdate5"_s, u"tdate6"_s, u"btnMenu3"_s);
  tdate5 = period.from;
  tdate6 = period.to;
  customerPicker = addPartyField(pageParties(true), u"客户名称："_s, u"tKh"_s, u"btnKh"_s);
  classPicker3 = addClassField(u"商品类别："_s, u"tsplb3"_s);
  addSearchButton(u"btnSearch3"_s);
  btnGjcx3 = addFilterCommand(u"btnGjcx3"_s, u"高级查询"_s);
  setFilterRow(nullptr);
  tKh = page->findChild<QLineEdit*>(u"tKh"_s);

  auto* modes = new QHBoxLayout;
  rKh = qui::named(new QRadioButton(u"按客户统计"_s), u"rKh"_s);
  rLb = qui::named(new QRadioButton(u"按商品分类统计"_s), u"rLb"_s);
  modes->addWidget(rKh);
  modes->addWidget(rLb);
  modes->addStretch();
  layout->addLayout(modes);

  // followView addresses this stack by number: 0 is the customer list with its panel, 1 the class
  // grid. The order of the addWidget calls must keep to that.
  customerModes = qui::named(new QStackedWidget, u"customerModes"_s);
  auto* split = new QSplitter(Qt::Horizontal);
  cxGrid4 = queries::viewGrid(u"cxGrid4"_s, &F_DataModule->D_Sptj4, customerView());
  cxGrid4->setCountCaption(u"客户数："_s);
  split->addWidget(cxGrid4);
  auto* side = qui::named(new QWidget, u"customerPanel"_s);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QHBoxLayout;
  caption->addWidget(new QLabel(u"客户销售商品："_s));
  lblKh = qui::namedLabel(nullptr, u"lblKh"_s);
  caption->addWidget(lblKh, 1);
  // These buttons end up as children of the side panel, while rKh and rLb belong to the page. Qt
  // makes radio buttons exclusive per parent, so the two groups do not disturb each other.
  rMx = qui::named(new QRadioButton(u"明细表"_s), u"rMx"_s);
  rHz = qui::named(new QRadioButton(u"汇总表"_s), u"rHz"_s);
  rTb = qui::named(new QRadioButton(u"图表"_s), u"rTb"_s);
  for (QRadioButton* r : {rMx, rHz, rTb}) caption->addWidget(r);
  sideLayout->addLayout(caption);
  customerViews = new QStackedWidget;
  cxGrid7 = queries::viewGrid(u"cxGrid7"_s, &F_DataModule->D_Sptj7, partnerLinesView());
  cxGrid8 = queries::viewGrid(u"cxGrid8"_s, &F_DataModule->D_Sptj8, customerGoodsView());
  cxGrid8->setCountCaption(u"品种合计："_s);
  // The order of the captions is tied to the column list in drawCustomerChart: amount, quantity,
  // profit.
  const queries::ChartPage goodsChart = queries::chartPage(u"chart2"_s, u"comNr"_s,
                                                           {u"销售金额"_s, u"销售数量"_s, u"销售毛利"_s});
  chart2 = goodsChart.view;
  comNr = goodsChart.measure;
  // Index 0 is the lines, 1 the summary and 2 the chart, as followView expects.
  customerViews->addWidget(cxGrid7);
  customerViews->addWidget(cxGrid8);
  customerViews->addWidget(goodsChart.page);
  sideLayout->addWidget(customerViews, 1);
  split->addWidget(side);
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);
  customerModes->addWidget(split);
  cxGrid9 = queries::viewGrid(u"cxGrid9"_s, &F_DataModule->D_GoodsPrice, customerClassView());
  customerModes->addWidget(cxGrid9);
  layout->addWidget(customerModes, 1);

  connect(btnGjcx3, &QPushButton::clicked, this, &TF_Spxstj::chooseRegionAndType);
  // toggled fires on rKh whichever of the two modes is chosen, so rLb needs no connection.
  connect(rKh, &QRadioButton::toggled, this, [this] {
    followView();
    search();
  });
  // Uses clicked, which setChecked does not emit. Code that resets rMx therefore opens no query
  // here, and the reset's own search does the loading.
  for (QRadioButton* r : {rMx, rHz, rTb})
    connect(r, &QRadioButton::clicked, this, [this] {
      followView();
      showCustomerPanel();
    });
  connect(comNr, &QComboBox::currentIndexChanged, this, [this] { drawCustomerChart(); });
  // A new current customer reloads the panel in whichever of its three views is chosen.
  connect(&F_DataModule->Q_Sptj4, &qdb::Query::currentRowChanged, this, &TF_Spxstj::showCustomerPanel);
  for (qui::DataGrid* grid : {cxGrid7, cxGrid8})
    connect(grid, &QAbstractItemView::doubleClicked, this, &TF_Spxstj::analyseGoods);
  for (qui::DataGrid* grid : {cxGrid4, cxGrid9}) exportOnRightClick(grid);
  return page;
}

// The action exports the frame's current grid and not the one passed in, so this suits grids that
// followView makes current while they are in view. The menu is a child of the grid and is deleted
// with it.
void TF_Spxstj::exportOnRightClick(qui::DataGrid* grid) {
  auto* menu = new QMenu(grid);
  connect(menu->addAction(u"导出Excel(&E)"_s), &QAction::triggered, this, &TF_Spxstj::exportCurrent);
  qui::popupOnRightClick(grid, menu);
}

// The actions work out their target from the page and sub-tab in view, so the menu needs no
// reference to the row that was clicked.
QMenu* TF_Spxstj::linesMenu(qui::DataGrid* grid) {
  auto* menu = new QMenu(grid);
  connect(menu->addAction(u"单品分析(&Y)"_s), &QAction::triggered, this, &TF_Spxstj::analyseGoods);
  connect(menu->addAction(u"查看单据(&Z)"_s), &QAction::triggered, this, &TF_Spxstj::viewDocument);
  connect(menu->addAction(u"导出Excel(&E)"_s), &QAction::triggered, this, &TF_Spxstj::exportCurrent);
  qui::popupOnRightClick(grid, menu);
  return menu;
}

void TF_Spxstj::formActivate() {
  // When takeShowing() returns false the form keeps its filters, tabs and rows as they are.
  if (!takeShowing()) return;
  {
    // Filling the boxes and moving the tabs fires the connected signals. The guard covers that
    // whole stretch, and the one search() comes after its scope has ended.
    LoadingGuard loading(*this);
    partnerSn_.clear();
    queries::setThisMonth(tdate1, tdate2);
    classPicker1->fill();
    classPicker1->box()->setText(kAllClasses);
    tname->clear();
    queries::fillWarehouseBox(comCk, kAllWarehouses);
    cxPage->setCurrentIndex(SalesPage);
    subPage->setCurrentIndex(LinesSub);
    rBar->setChecked(true);
    rKh->setChecked(true);
    rMx->setChecked(true);
    // Called explicitly because setChecked and setCurrentIndex emit nothing when the value is
    // already the wanted one.
    followView();
  }
  search();
  applyRights();
}

void TF_Spxstj::formClose() {
  // The queries belong to the data module and not to the form, so they would stay open after it
  // closes.
  for (qdb::Query* q : {&F_DataModule->Q_GClass5, &F_DataModule->Q_Sptj1, &F_DataModule->Q_Sptj2,
                        &F_DataModule->Q_Sptj3, &F_DataModule->Q_Sptj4, &F_DataModule->Q_Sptj5, &F_DataModule->Q_Sptj6,
                        &F_DataModule->Q_Sptj7, &F_DataModule->Q_Sptj8, &F_DataModule->Q_GoodsPrice})
    q->close();
}

void TF_Spxstj::resizeEvent(QResizeEvent* event) {
  queries::QueryFrame::resizeEvent(event);
  const int h = event->size().height();
  // Up to a height of 650 the lower panel takes 260; above that, half the height plus 40, so 800
  // gives 440.
  const int panel = h <= 650 ? 260 : h / 2 + 40;
  // A resize can arrive before the page has joined the form, and then nothing is found. Once the
  // panel is found cxGrid6 is set too, because it is created before the panel is added to the
  // page.
  if (QWidget* lower = findChild<QWidget*>(u"lowerPanel2"_s)) {
    lower->setFixedHeight(panel);
    // Leaves 36 pixels for the caption row: a panel of 260 gives a grid of 224.
    cxGrid6->setFixedHeight(panel - 36);
  }
}

// Applies the views again to all nine grids, so a new grid has to be added here as well. Printing
// needs both the cost and the price right, whichever page is in view.
void TF_Spxstj::applyRights() {
  queries::applyView(*cxGrid1, salesLinesView());
  queries::applyView(*cxGrid2, salesGoodsView());
  queries::applyView(*cxGrid3, salesClassView());
  queries::applyView(*cxGrid5, supplierView());
  queries::applyView(*cxGrid6, partnerLinesView());
  queries::applyView(*cxGrid4, customerView());
  queries::applyView(*cxGrid7, partnerLinesView());
  queries::applyView(*cxGrid8, customerGoodsView());
  queries::applyView(*cxGrid9, customerClassView());
  btn_Prin->setEnabled(canSeeCost && canSeePrice);
}

// The grid (or chart) the commands act on follows the page and view in view.
void TF_Spxstj::followView() {
  // Both stacks are set even when another page is in view, so they already match the radio buttons
  // when the customer page is opened.
  customerModes->setCurrentIndex(rLb->isChecked() ? 1 : 0);
  customerViews->setCurrentIndex(rHz->isChecked() ? 1 : rTb->isChecked() ? 2 : 0);
  const int page = cxPage->currentIndex();
  btn_Gl->setEnabled(page == SalesPage);
  btn_Dpfx->setVisible(page != SupplierPage);
  // The upper list is the current grid here, also while the cursor is in the supplier's lines
  // below.
  if (page == SupplierPage) return setCurrentGrid(cxGrid5);
  if (page == CustomerPage) return setCurrentGrid(rLb->isChecked() ? cxGrid9 : cxGrid4);
  switch (subPage->currentIndex()) {
    case LinesSub:
      return setCurrentGrid(cxGrid1);
    case GoodsSub:
      return setCurrentGrid(cxGrid2);
    case ClassesSub:
      return setCurrentGrid(cxGrid3);
    // The chart is drawn from the rows of cxGrid3, so that grid stays current next to the chart.
    // The file name is the one given along for the picture.
    default:
      setCurrentGrid(cxGrid3);
      return setCurrentChart(chart1, u"分类销售额.png"_s);
  }
}

// The supplier and customer pages start afresh each time they are entered, whereas the sales page
// keeps its fields. The search waits until the guard's scope has ended.
void TF_Spxstj::enterPage(int page) {
  {
    LoadingGuard loading(*this);
    followView();
    if (page == SupplierPage) enterSupplierPage();
    if (page == CustomerPage) enterCustomerPage();
  }
  search();
}

void TF_Spxstj::enterSupplierPage() {
  // Both partner pages use these two members, but the type is a name for suppliers and a key for
  // customers, so a value must not carry over from one page to the other.
  filterRegion_.clear();
  filterType_.clear();
  queries::setThisMonth(tdate3, tdate4);
  classPicker2->fill();
  classPicker2->box()->setText(kAllClasses);
  supplierPicker->clear();
  // Written after clear(), so that the box ends up showing the caption whatever clearing leaves in
  // it.
  tGhs->setText(kEverySupplier);
}

void TF_Spxstj::enterCustomerPage() {
  // partnerSn_ is also the customer filter of the sales page, so entering this page lifts it there
  // too.
  partnerSn_.clear();
  filterRegion_.clear();
  filterType_.clear();
  rMx->setChecked(true);
  // enterPage called followView before rMx was reset; without this second call the panel could
  // still show the summary or chart of the last visit.
  followView();
  queries::setThisMonth(tdate5, tdate6);
  classPicker3->fill();
  classPicker3->box()->setText(kAllClasses);
  customerPicker->clear();
  tKh->setText(kEveryCustomer);
}

void TF_Spxstj::runSearch() {
  switch (cxPage->currentIndex()) {
    case SalesPage:
      return searchSales();
    case SupplierPage:
      return searchSuppliers();
    default:
      return searchCustomers();
  }
}

// Joins three sources: the fields of the page, the customer in partnerSn_ and the values kept from
// the filter dialog. The warehouse of the page and that of the dialog go in as separate terms. A
// document kind other than the two captions leaves kind empty.
statistics::SalesTerms TF_Spxstj::salesTerms() const {
  statistics::SalesTerms t;
  const queries::PeriodBounds b = queries::periodBounds(tdate1, tdate2);
  t.from = b.from;
  t.to = b.to;
  // The class goes by its key from the picker and not by the text in the box.
  t.classSn = classPicker1->classSn();
  t.goodsText = queries::filterText(tname);
  if (comCk->currentText() != kAllWarehouses) t.warehouse = comCk->currentText();
  t.customerSn = partnerSn_;
  t.dialogWarehouse = filterWarehouse_;
  t.handler = filterHandler_;
  if (filterDocKind_ == u"销售单"_s) t.kind = u"xs"_s;
  if (filterDocKind_ == u"退货单"_s) t.kind = u"xt"_s;
  return t;
}

void TF_Spxstj::searchSales() {
  const int sub = subPage->currentIndex();
  // The sub-tabs for classes and chart both fall to the Classes view and so to Q_Sptj3.
  const statistics::SalesView view = sub == LinesSub   ? statistics::SalesView::Lines
                                     : sub == GoodsSub ? statistics::SalesView::Goods
                                                       : statistics::SalesView::Classes;
  qdb::Query& q = view == statistics::SalesView::Lines   ? F_DataModule->Q_Sptj1
                  : view == statistics::SalesView::Goods ? F_DataModule->Q_Sptj2
                                                         : F_DataModule->Q_Sptj3;
  QVariantMap params;
  const QString sql = statistics::salesStatement(view, salesTerms(), params);
  openQuery(q, sql, params);
  // Has to follow openQuery, since the chart reads the rows just loaded.
  if (sub == ChartSub) drawClassChart();
}

void TF_Spxstj::drawClassChart() {
  // The chart buttons can toggle while another sub-tab is in view, as in formActivate, when
  // Q_Sptj3 may hold no rows for the chart.
  if (subPage->currentIndex() != ChartSub) return;
  const queries::PeriodBounds b = queries::periodBounds(tdate1, tdate2);
  // The upper bound carries a time of day, "yyyy-MM-dd 23:59:59"; its first 10 characters leave
  // the bare date for the title.
  queries::ChartData data{u"分类销售额"_s, u"元"_s, b.from, b.to.left(10), u"gcname"_s, u"zje"_s};
  data.title = u"分类销售额("_s + data.from + u"至"_s + data.to + u") 统计仓库："_s + comCk->currentText();
  data.axisTitle = u"销售额(元)"_s;
  queries::showChart(chart1, rPie->isChecked() ? queries::ChartKind::Pie : queries::ChartKind::Bars,
                     F_DataModule->Q_Sptj3, data);
}

// Reads the fields of one partner page, chosen by the flag and not by the tab in view. The detail
// lists call it as well, so their lines keep to the same period, class, region and type as the
// list above or beside them.
statistics::PartnerTerms TF_Spxstj::partnerTerms(bool customers) const {
  statistics::PartnerTerms t;
  const queries::PeriodBounds b = customers ? queries::periodBounds(tdate5, tdate6)
                                            : queries::periodBounds(tdate3, tdate4);
  t.from = b.from;
  t.to = b.to;
  t.classSn = (customers ? classPicker3 : classPicker2)->classSn();
  const QLineEdit* box = customers ? tKh : tGhs;
  const queries::PartyPicker* picker = customers ? customerPicker : supplierPicker;
  // The picked key counts only while the text in the box yields a search key. Otherwise partnerSn
  // stays empty, even if the picker still holds an earlier choice.
  if (!queries::partySearchKey(pageParties(customers), box->text()).isEmpty()) t.partnerSn = picker->pickedSn();
  t.region = filterRegion_;
  t.type = filterType_;
  return t;
}

void TF_Spxstj::searchSuppliers() {
  QVariantMap params;
  const QString sql = statistics::supplierStatement(partnerTerms(false), params);
  openQuery(F_DataModule->Q_Sptj5, sql, params);
  // Called directly so that the label and lower list are also renewed when the result is empty and
  // there is no row to move to.
  showSupplierLines();
  if (cxPage->currentIndex() == SupplierPage) cxGrid5->setFocus();
}

void TF_Spxstj::showSupplierLines() {
  qdb::Query& suppliers = F_DataModule->Q_Sptj5;
  // With no supplier the label is blanked and the statement gets an empty key. The query is still
  // opened again, so the lines of the previous supplier do not stay behind.
  const bool any = suppliers.isOpen() && suppliers.recordCount() > 0;
  lblGhs->setText(any ? suppliers.field(u"ghs_name"_s).asText() : QString());
  QVariantMap params;
  const QString sql = statistics::supplierLinesStatement(
      partnerTerms(false), any ? suppliers.field(u"ghs_sn"_s).asText() : QString(), params);
  openQuery(F_DataModule->Q_Sptj6, sql, params);
}

void TF_Spxstj::searchCustomers() {
  const statistics::PartnerTerms terms = partnerTerms(true);
  // Stores the customer searched for here, or clears it, so that the sales page filters by the
  // same one.
  partnerSn_ = terms.partnerSn;
  QVariantMap params;
  if (rLb->isChecked()) {
    const QString sql = statistics::customerStatement(statistics::CustomerView::CustomerClasses, terms, params);
    openQuery(F_DataModule->Q_GoodsPrice, sql, params);
    // The class mode has no side panel, so there is nothing further to load.
    return;
  }
  const QString sql = statistics::customerStatement(statistics::CustomerView::Customers, terms, params);
  openQuery(F_DataModule->Q_Sptj4, sql, params);
  // Loads the panel for the first customer, or empties its label when none was found.
  showCustomerPanel();
  if (cxPage->currentIndex() == CustomerPage) cxGrid4->setFocus();
}

void TF_Spxstj::showCustomerPanel() {
  qdb::Query& customers = F_DataModule->Q_Sptj4;
  const bool any = customers.isOpen() && customers.recordCount() > 0;
  lblKh->setText(any ? customers.field(u"khname"_s).asText() : QString());
  const QString customer = any ? customers.field(u"kh_sn"_s).asText() : QString();
  QVariantMap params;
  // The lines have a query of their own; the summary and the chart share Q_Sptj8, so a single load
  // serves both.
  if (rMx->isChecked()) {
    const QString sql = statistics::customerLinesStatement(partnerTerms(true), customer, params);
    return openQuery(F_DataModule->Q_Sptj7, sql, params);
  }
  const QString sql = statistics::customerGoodsStatement(partnerTerms(true), customer, params);
  openQuery(F_DataModule->Q_Sptj8, sql, params);
  // Returns at once unless the chart is chosen, so the summary can make this call too.
  drawCustomerChart();
}

void TF_Spxstj::drawCustomerChart() {
  if (!rTb->isChecked()) return;
  // Indexed by the position in comNr: 0 is the amount, 1 the quantity, 2 the profit. With nothing
  // selected the index is -1, and value() then gives an empty string instead of reading out of
  // range.
  static const QStringList values{u"xsje"_s, u"xssl"_s, u"xslr"_s};
  const queries::PeriodBounds b = queries::periodBounds(tdate5, tdate6);
  queries::ChartData data{comNr->currentText(), {},         b.from,
                          b.to.left(10),        u"gname"_s, values.value(comNr->currentIndex())};
  queries::showChart(chart2, queries::ChartKind::Pie, F_DataModule->Q_Sptj8, data);
}

void TF_Spxstj::filterWithDialog() {
  TF_Spxstj_Cx& dialog = *F_Spxstj_Cx();
  const bool confirmed = runFilterDialog(dialog);
  // Opening the dialog let go of its customer; one picked there holds either way.
  partnerSn_ = dialog.pickedPartner();
  // On cancel the warehouse, document kind and handler from the last confirmed dialog stay in
  // force, and no search runs.
  if (!confirmed) return;
  filterWarehouse_ = dialog.warehouseName();
  filterDocKind_ = dialog.kindText();
  filterHandler_ = dialog.handlerName();
  {
    // comCk starts a search when its index changes; under the guard the box is set first, and the
    // one search below then sees all the new values. The index is the dialog's own, so both boxes
    // must list the warehouses in the same order.
    LoadingGuard loading(*this);
    comCk->setCurrentIndex(dialog.warehouseIndex());
  }
  search();
}

void TF_Spxstj::chooseRegionAndType() {
  const bool customers = cxPage->currentIndex() == CustomerPage;
  // The two dialogs are different classes, and the conditional operator needs one common type,
  // hence the casts to their base.
  statistics::RegionTypeDialog& dialog = customers ? static_cast<statistics::RegionTypeDialog&>(*F_Spxstj_Kh())
                                                   : static_cast<statistics::RegionTypeDialog&>(*F_Spxstj_Ghs());
  qui::runModal(dialog);
  filterRegion_ = dialog.region();
  // Customers are filtered by the key of the type, suppliers by its name. Swapping them would hand
  // the statement a value of the wrong sort.
  filterType_ = customers ? dialog.typeKey() : dialog.typeName();
  search();
}

void TF_Spxstj::viewDocument() {
  // Stays null where the view in front has no document per row, as with the summaries, class lists
  // and charts; the command then does nothing.
  const qui::DataGrid* grid = nullptr;
  qdb::Query* lines = nullptr;
  switch (cxPage->currentIndex()) {
    case SalesPage:
      if (subPage->currentIndex() == LinesSub) grid = cxGrid1, lines = &F_DataModule->Q_Sptj1;
      break;
    case SupplierPage:
      grid = cxGrid6, lines = &F_DataModule->Q_Sptj6;
      break;
    default:
      if (rKh->isChecked() && rMx->isChecked()) grid = cxGrid7, lines = &F_DataModule->Q_Sptj7;
  }
  if (!grid || !hasRows(grid)) return;
  // Takes the document number from the query's current row, which is the row the cursor of the
  // grid stands on.
  queries::previewDocument(lines->field(u"gl_djh"_s).asText(), salesDocuments(), this);
}

void TF_Spxstj::analyseGoods() {
  const qui::DataGrid* grid = nullptr;
  // The line lists call the goods name g_name, while the two summary lists call it gname, so the
  // column is chosen together with the grid.
  QString nameColumn = u"g_name"_s;
  switch (cxPage->currentIndex()) {
    case SalesPage:
      if (subPage->currentIndex() == LinesSub) grid = cxGrid1;
      if (subPage->currentIndex() == GoodsSub) grid = cxGrid2, nameColumn = u"gname"_s;
      break;
    case SupplierPage:
      grid = cxGrid6;
      break;
    default:
      // The class grid and the chart offer no goods row, so the grid stays null and the method
      // ends below.
      if (rLb->isChecked() || rTb->isChecked()) break;
      if (rMx->isChecked())
        grid = cxGrid7;
      else
        grid = cxGrid8, nameColumn = u"gname"_s;
  }
  if (!grid || !hasRows(grid)) return;
  const qdb::Query& rows = *grid->query();
  const QString goods = rows.field(u"g_sn"_s).asText();
  // The price-difference goods is a bookkeeping entry in the ledger, so it gets no analysis.
  if (goods == posting::kPriceDifferenceGoods) return;
  // The number travels through passDjh and the name through the setter; both are in place before
  // the dialog runs.
  passDjh = goods;
  TF_Spxstj_Fx& analysis = *F_Spxstj_Fx();
  analysis.setGoodsName(rows.field(nameColumn).asText());
  qui::runModal(analysis);
}

void TF_Spxstj::printView() {
  // Ties a report layout to the query that fills it and the date fields that head it, so that the
  // three pages share the code at the end.
  struct Print {
    const char* layout;
    qdb::Query* rows;
    const QDateEdit* from;
    const QDateEdit* to;
  };
  Print p{};
  switch (cxPage->currentIndex()) {
    case SalesPage: {
      const int sub = subPage->currentIndex();
      // The chart has no report layout, so printing ends here without a preview.
      if (sub == ChartSub) return;
      p = sub == LinesSub   ? Print{"spxstjmxb.fr3", &F_DataModule->Q_Sptj1, tdate1, tdate2}
          : sub == GoodsSub ? Print{"spxstjhzb.fr3", &F_DataModule->Q_Sptj2, tdate1, tdate2}
                            : Print{"spxstjflb.fr3", &F_DataModule->Q_Sptj3, tdate1, tdate2};
      break;
    }
    case SupplierPage:
      // Prints the list of suppliers and not the lines shown beneath it.
      p = {"spxstjghs.fr3", &F_DataModule->Q_Sptj5, tdate3, tdate4};
      break;
    default:
      p = rLb->isChecked() ? Print{"spxstjsplb.fr3", &F_DataModule->Q_GoodsPrice, tdate5, tdate6}
                           : Print{"spxstjkh.fr3", &F_DataModule->Q_Sptj4, tdate5, tdate6};
  }
  const queries::PeriodBounds b = queries::periodBounds(p.from, p.to);
  QVariantMap variables = queries::periodVariables(b.from, b.to);
  // The warehouse name is passed for the sales page alone, the other two having no warehouse box.
  if (cxPage->currentIndex() == SalesPage) variables.insert(u"ckName"_s, comCk->currentText().trimmed());
  coreui::previewTemplate(QString::fromLatin1(p.layout), p.rows, variables, this);
}

QUARROW_COMMAND_FORM(TF_Spxstj, F_Spxstj)
