/*
 * Shows purchase figures on four tab pages fed by three shared queries of F_DataModule; the class
 * grid and the chart read the same one. A search or a page change leads through onSearch to
 * runStatistic, which gathers the terms from the controls, has purchaseStatement build the SQL
 * with its bound values and opens the query behind the page. The filter dialog's answers wait in
 * once_ until a statistic takes and empties them. On a page change followPage runs before the
 * search, so the current grid and the buttons fit the new page.
 */
#include "statistics/spcgtj.h"

#include <QChartView>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sysparams.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "queries/chartpart.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace {

using queries::textColumn;

// The values are the tab indexes, so their order must match the addTab calls in the constructor.
// followPage and findWithDialog also rely on the lines and goods pages coming first when they
// compare with PurchaseGoodsPage.
enum PurchasePage { PurchaseLinesPage, PurchaseGoodsPage, PurchaseClassesPage, PurchaseChartPage };

queries::QueryView purchaseLinesView() {
  queries::QueryView v;
  v.columns = statistics::lineColumns(statistics::purchaseLineNames(), true,
                                      {{u"gl_djh"_s, u"单号"_s}, {u"ck_name"_s, u"仓库"_s}});
  v.countColumn = u"gl_djh"_s;
  return v;
}

queries::QueryView purchaseClassView() {
  statistics::LedgerSums sums = statistics::purchaseSums();
  sums.qtyCaption = u"采购数量"_s;
  sums.totalCaption = u"总采购额"_s;
  queries::QueryView v;
  v.columns = {textColumn(u"gcname"_s, u"类别名称"_s)};
  v.columns += statistics::sumColumns(sums);
  v.hidden = {u"gc_sn"_s};
  return v;
}

// The receipts and returns the lines name.
const queries::DocumentView& purchaseDocuments() {
  static const queries::DocumentView view{{u"CJ"_s, u"CT"_s}};
  return view;
}

}  // namespace

// The column names have to equal the aliases in purchaseGoodsGrouping(), for example gname for
// max(a.g_name).
queries::QueryView statistics::purchaseGoodsView() {
  queries::QueryView v;
  v.columns = {textColumn(u"g_sn"_s, u"商品编号"_s),  textColumn(u"gname"_s, u"商品名称"_s),
               textColumn(u"dwname"_s, u"单位"_s),    textColumn(u"ggname"_s, u"规格型号"_s),
               textColumn(u"colorname"_s, u"颜色"_s), textColumn(u"ghsname"_s, u"供货商名称"_s)};
  v.columns += statistics::sumColumns(statistics::purchaseSums());
  v.countColumn = u"g_sn"_s;
  return v;
}

// findWithDialog compares the chosen kind with the captions 进货单 and 退货单 given here. A caption
// changed in one place alone would no longer match and would count as both kinds.
TF_Spcgtj_Cx::TF_Spcgtj_Cx(QWidget* parent)
    : statistics::LedgerFilterDialog({u"查找"_s,
                                      {u"所有单据"_s, u"进货单"_s, u"退货单"_s},
                                      u"u_cg"_s,
                                      u"所有业务员"_s,
                                      false,
                                      u"供 货 商："_s,
                                      u"tGhs"_s},
                                     parent) {}

TF_Spcgtj::TF_Spcgtj(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Spcgtj"_s);
  setWindowTitle(u"商品采购统计"_s);
  btn_Gjcz = addCommand(u"btn_Gjcz"_s, u"高级查找"_s);
  btn_Ckdj = addCommand(u"btn_Ckdj"_s, u"查看单据"_s);
  const qui::PeriodPicker period = addPeriod(u"采购时间："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
  tdate1 = period.from;
  tdate2 = period.to;
  tName = addFilterField(u"商品名称或编号："_s, u"tName"_s, 120);
  classPicker = addClassField(u"商品类别："_s, u"tsplb"_s);
  tsplb = classPicker->box();
  addSearchButton(u"btnSearch1"_s);
  btnSearch->setText(u"统计(F2)"_s);

  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_GList10, purchaseLinesView());
  cxGrid1->setCountCaption(u"合计数："_s);
  cxGrid1->setCountNumberColumn(u"gl_kdrq"_s);
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_GHZ, statistics::purchaseGoodsView());
  cxGrid2->setCountCaption(u"品种合计："_s);
  cxGrid2->setCountNumberColumn(u"gname"_s);
  cxGrid3 = queries::viewGrid(u"cxGrid3"_s, &F_DataModule->D_GHZ2, purchaseClassView());
  const queries::ChartPage classChart = queries::chartPage(u"chart"_s, {}, {}, u"rBar"_s, u"rPie"_s);
  chart = classChart.view;
  rBar = classChart.bars;
  rPie = classChart.pie;
  cxPage->addTab(cxGrid1, u"商品采购明细表"_s);
  cxPage->addTab(cxGrid2, u"商品采购汇总表"_s);
  cxPage->addTab(cxGrid3, u"商品采购分类统计表"_s);
  cxPage->addTab(classChart.page, u"商品采购额分类图表显示"_s);
  body()->addWidget(cxPage, 1);

  onSearch = [this] { runStatistic(); };
  onPrint = [this] { printView(); };
  // Connected after the tabs are added: QTabWidget emits currentChanged when its first tab goes
  // in, and that must not start a statistic while the form is still being built.
  connect(cxPage, &QTabWidget::currentChanged, this, [this] {
    followPage();
    search();
  });
  connect(rBar, &QRadioButton::toggled, this, [this] { drawChart(); });
  connect(btn_Gjcz, &QPushButton::clicked, this, &TF_Spcgtj::findWithDialog);
  connect(btn_Ckdj, &QPushButton::clicked, this, &TF_Spcgtj::viewDocument);
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Spcgtj::viewDocument);
  for (qui::DataGrid* grid : {cxGrid1, cxGrid2, cxGrid3}) {
    auto* menu = new QMenu(grid);
    connect(menu->addAction(u"导出为Excel(&E)"_s), &QAction::triggered, this, &TF_Spcgtj::exportCurrent);
    qui::popupOnRightClick(grid, menu);
  }
}

void TF_Spcgtj::formActivate() {
  if (!takeShowing()) return;
  {
    // The resets below can fire the page and chart handlers. They run inside the guard, and the
    // search for the new showing follows once its scope has ended.
    LoadingGuard loading(*this);
    once_ = {};
    cxPage->setCurrentIndex(PurchaseLinesPage);
    queries::setThisMonth(tdate1, tdate2);
    tName->clear();
    classPicker->fill();
    tsplb->setText(u"所有类别"_s);
    rBar->setChecked(true);
    // setCurrentIndex emits nothing when the lines page is already current, so the grid and button
    // state are set here explicitly.
    followPage();
  }
  search();
  applyRights();
}

void TF_Spcgtj::formClose() {
  for (qdb::Query* q :
       {&F_DataModule->Q_GClass5, &F_DataModule->Q_GList10, &F_DataModule->Q_GHZ, &F_DataModule->Q_GHZ2})
    q->close();
}

void TF_Spcgtj::applyRights() {
  queries::applyView(*cxGrid1, purchaseLinesView());
  queries::applyView(*cxGrid2, statistics::purchaseGoodsView());
  queries::applyView(*cxGrid3, purchaseClassView());
  btn_Prin->setEnabled(canSeeCost);
}

void TF_Spcgtj::followPage() {
  const int page = cxPage->currentIndex();
  // The Classes statement ignores the dialog's filters, so the dialog is offered on the lines and
  // goods pages alone.
  btn_Gjcz->setEnabled(page <= PurchaseGoodsPage);
  if (page == PurchaseChartPage) {
    setCurrentGrid(cxGrid3);
    setCurrentChart(chart, u"分类采购额.png"_s);
    return;
  }
  setCurrentGrid(page == PurchaseLinesPage ? cxGrid1 : page == PurchaseGoodsPage ? cxGrid2 : cxGrid3);
}

// Starts from the dialog's waiting filters and lays the visible controls over them. once_ itself
// stays unchanged, so reading the terms does not spend it.
statistics::PurchaseTerms TF_Spcgtj::currentTerms() const {
  statistics::PurchaseTerms t = once_;
  const queries::PeriodBounds b = queries::periodBounds(tdate1, tdate2);
  t.from = b.from;
  t.to = b.to;
  t.classSn = classPicker->classSn();
  t.goodsText = queries::filterText(tName);
  return t;
}

void TF_Spcgtj::runStatistic() {
  const int page = cxPage->currentIndex();
  const statistics::PurchaseView view = page == PurchaseLinesPage   ? statistics::PurchaseView::Lines
                                        : page == PurchaseGoodsPage ? statistics::PurchaseView::Goods
                                                                    : statistics::PurchaseView::Classes;
  qdb::Query& q = view == statistics::PurchaseView::Lines   ? F_DataModule->Q_GList10
                  : view == statistics::PurchaseView::Goods ? F_DataModule->Q_GHZ
                                                            : F_DataModule->Q_GHZ2;
  QVariantMap params;
  const QString sql = statistics::purchaseStatement(view, currentTerms(), params);
  // Emptied after currentTerms() has read it. A warehouse chosen in the dialog narrows this
  // statement, while pressing F2 again runs without it. A change to the class page spends a
  // waiting supplier too, though its statement takes none.
  once_ = {};
  openQuery(q, sql, params);
  if (page == PurchaseChartPage) drawChart();
}

void TF_Spcgtj::findWithDialog() {
  if (cxPage->currentIndex() > PurchaseGoodsPage) return;
  TF_Spcgtj_Cx& dialog = *F_Spcgtj_Cx();
  const bool confirmed = runFilterDialog(dialog);
  // A supplier picked in the panel holds for the next statistic, whether or not the dialog
  // was confirmed.
  once_ = {};
  once_.supplierSn = dialog.pickedPartner();
  if (!confirmed) return;
  once_.supplierText = dialog.partnerText();
  once_.handler = dialog.handlerName();
  const QString kind = dialog.kindText();
  // 所有单据 matches neither caption and becomes an empty kind, which purchaseRows turns into cj and
  // ct together.
  once_.kind = kind == u"进货单"_s ? u"cj"_s : kind == u"退货单"_s ? u"ct"_s : QString();
  once_.warehouse = dialog.warehouseKey();
  search();
}

void TF_Spcgtj::drawChart() {
  // formActivate can toggle the bars button while the lines page is in view, when Q_GHZ2 need not
  // hold current rows.
  if (cxPage->currentIndex() != PurchaseChartPage) return;
  const queries::PeriodBounds b = queries::periodBounds(tdate1, tdate2);
  // The period's end carries a time of 23:59:59; left(10) keeps the ten characters of yyyy-MM-dd
  // for the chart.
  queries::ChartData data{u"分类采购额"_s, u"元"_s, b.from, b.to.left(10), u"gcname"_s, u"zje"_s};
  data.axisTitle = u"采购额(元)"_s;
  queries::showChart(chart, rPie->isChecked() ? queries::ChartKind::Pie : queries::ChartKind::Bars,
                     F_DataModule->Q_GHZ2, data);
}

void TF_Spcgtj::viewDocument() {
  // A row of the lines page belongs to one document, while the other pages show sums over many. An
  // empty grid has no current row to read a number from.
  if (cxPage->currentIndex() != PurchaseLinesPage || !qui::gridHasRows(cxGrid1)) return;
  queries::previewDocument(F_DataModule->Q_GList10.field(u"gl_djh"_s).asText(), purchaseDocuments(), this);
}

void TF_Spcgtj::printView() {
  const queries::PeriodBounds b = queries::periodBounds(tdate1, tdate2);
  const int page = cxPage->currentIndex();
  coreui::ListPrintShape shape;
  shape.period = true;
  shape.periodCaption = page == PurchaseLinesPage ? u"采购日期："_s : u"统计日期："_s;
  shape.printTimeCaption = u"打印日期："_s;
  static const QString titles[] = {u"商品采购统计"_s, u"商品采购汇总表"_s, u"商品采购分类汇总表"_s};
  // Three titles serve four pages: the chart page has index 3, and min(3, 2) = 2 gives it the
  // class title, matching the class grid that followPage makes current for it.
  coreui::previewGridList(*currentGrid(), titles[std::min(page, 2)], queries::periodVariables(b.from, b.to), shape);
}

QUARROW_COMMAND_FORM(TF_Spcgtj_Cx, F_Spcgtj_Cx)
QUARROW_COMMAND_FORM(TF_Spcgtj, F_Spcgtj)
