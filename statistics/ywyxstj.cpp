/*
 * Shows what the sales staff sold in a period and the commission they earn on it. The sales tab is
 * described by the record salesSide() builds and is run by the base class, while the commission
 * tab, with its summary and detail grids, is built and queried here. Both tabs share the search,
 * print and filter commands, so a change of tab or view has to go through followView(), which
 * re-aims the current grid and the buttons. On opening, formActivate() resets the controls under a
 * LoadingGuard, searches, and then drops passValue and applies the operator's rights.
 */
#include "statistics/ywyxstj.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "queries/searchterms.h"
#include "statistics/ledgersums.h"

using namespace Qt::StringLiterals;

namespace {

using queries::ColumnFormat;
using queries::Figure;
using queries::maskedColumn;
using queries::numberColumn;
using queries::textColumn;

// The values are tab indexes. The constructor adds the sales tab first and the commission tab
// second, and commissionShown() compares currentIndex() with them, so a tab moved there must move
// here too.
enum OuterPage { SalesPage, CommissionPage };
// The order is that of s.pages in salesSide(): currentPage() is compared with these values and
// also picks the entry of grids in followView().
enum SalesPages { DocumentsPage, GoodsPage, LinesPage };

// The part after the semicolon writes negative values. The commission rates need the four
// decimals: 0.0125 stays 0.0125, where two decimals would round it to 0.01.
const QString kTaxMask = u"0.0000;-0.0000"_s;

// The amounts are marked as sale price figures and the profit and margin as profit figures, which
// ties them to the operator's rights. The djh column is also the key by which the lower panel
// finds the document's lines.
queries::QueryView salesDocumentsView() {
  queries::QueryView v;
  v.columns = {textColumn(u"djh"_s, u"单据号"_s, true),
               textColumn(u"rq"_s, u"开单日期"_s, true),
               textColumn(u"uname"_s, u"业务员"_s),
               textColumn(u"ckname"_s, u"仓库名称"_s),
               textColumn(u"fktype"_s, u"单据说明"_s),
               numberColumn(u"yfje"_s, u"应付金额"_s, ColumnFormat::Money, true, Figure::SalePrice),
               numberColumn(u"sfje"_s, u"实付金额"_s, ColumnFormat::Money, true, Figure::SalePrice),
               numberColumn(u"lr"_s, u"毛利"_s, ColumnFormat::Money, true, Figure::Profit),
               maskedColumn(u"lrl"_s, u"毛利率(%)"_s, statistics::kShareMask, false, Figure::Profit, 2),
               textColumn(u"aname"_s, u"操作员"_s),
               textColumn(u"khname"_s, u"客户名称"_s),
               textColumn(u"dnote"_s, u"备注"_s)};
  v.hidden = {u"khsn"_s};
  v.countColumn = u"djh"_s;
  return v;
}

// g_sn is hidden from the operator, yet the query must deliver it, because the lower panel looks
// up the current goods' sales lines by it.
queries::QueryView goodsView() {
  queries::QueryView v;
  v.columns = {textColumn(u"g_name"_s, u"商品名称"_s),
               textColumn(u"dw_name"_s, u"单位"_s, true),
               numberColumn(u"sl"_s, u"销售数量"_s, ColumnFormat::Quantity, true),
               numberColumn(u"je"_s, u"金额"_s, ColumnFormat::Money, true, Figure::SaleTax),
               numberColumn(u"taxje"_s, u"税额"_s, ColumnFormat::Money, true, Figure::SaleTax),
               numberColumn(u"zje"_s, u"销售总金额"_s, ColumnFormat::Money, true, Figure::SalePrice),
               numberColumn(u"lr"_s, u"毛利"_s, ColumnFormat::Money, true, Figure::Profit),
               numberColumn(u"g_kc"_s, u"库存数量"_s, ColumnFormat::Quantity, true),
               textColumn(u"gg_name"_s, u"规格型号"_s),
               textColumn(u"color_name"_s, u"颜色"_s, true),
               textColumn(u"g_bz"_s, u"备注"_s)};
  v.hidden = {u"g_sn"_s, u"g_sccs"_s};
  v.countColumn = u"g_name"_s;
  return v;
}

queries::QueryView goodsLinesView() {
  queries::QueryView v;
  v.columns = statistics::lineColumns(
      statistics::salesmanGoodsLineNames(), false,
      {{u"gl_kdrq"_s, u"开单日期"_s}, {u"gl_dj"_s, u"单价"_s}, {u"gl_sl"_s, u"数量"_s}});
  v.countColumn = u"gl_djh"_s;
  return v;
}

queries::QueryView salesLinesView() {
  queries::QueryView v;
  v.columns = statistics::lineColumns(statistics::salesmanSalesLineNames(), false,
                                      {{u"gl_dj"_s, u"单价"_s}, {u"gl_sl"_s, u"数量"_s}});
  v.hidden = {u"color_name"_s};
  v.countColumn = u"gl_djh"_s;
  return v;
}

// The hz_ field names do not describe what they hold here, so go by the captions: hz_kc is the
// sales amount, hz_rksl the gross profit and hz_ckzje the commission. Both profit columns are
// marked as cost figures, since a profit next to its sales amount gives the cost away.
queries::QueryView summaryView() {
  queries::QueryView v;
  v.columns = {textColumn(u"g_sn"_s, u"业务员编号"_s, true),
               textColumn(u"hz_txt1"_s, u"业务员姓名"_s),
               textColumn(u"hz_txt2"_s, u"统计类别"_s),
               numberColumn(u"hz_kc"_s, u"销售金额"_s, ColumnFormat::Money, true),
               numberColumn(u"hz_kczje"_s, u"可提成金额"_s, ColumnFormat::Money, true),
               numberColumn(u"hz_rksl"_s, u"销售毛利"_s, ColumnFormat::Money, true, Figure::Cost),
               numberColumn(u"hz_rkzje"_s, u"可提成毛利"_s, ColumnFormat::Money, true, Figure::Cost),
               numberColumn(u"hz_cksl"_s, u"提成数量"_s, ColumnFormat::Quantity, true),
               maskedColumn(u"hz_glkczje"_s, u"提成比例"_s, kTaxMask, false, Figure::Plain, 4),
               numberColumn(u"hz_glkc"_s, u"最低提成毛利"_s, ColumnFormat::Money, false),
               numberColumn(u"hz_ckzje"_s, u"提成金额"_s, ColumnFormat::Money, true)};
  v.hidden = {u"hz_flag"_s};
  v.countColumn = u"g_sn"_s;
  return v;
}

// One row is one sales line with the commission it earns. The rate and the minimum profit stand
// beside the profit, so a commission can be followed on its own row; the profit is a cost figure
// here as in the summary.
queries::QueryView detailView() {
  queries::QueryView v;
  v.columns = {textColumn(u"u_sn"_s, u"业务员编号"_s, true),
               textColumn(u"u_name"_s, u"业务员姓名"_s),
               textColumn(u"tcfs"_s, u"提成方式"_s),
               textColumn(u"gl_kdrq"_s, u"开单日期"_s, true),
               textColumn(u"gl_djh"_s, u"单据号"_s, true),
               maskedColumn(u"gl_sl"_s, u"销售数量"_s, statistics::kShareMask, true, Figure::Plain, 2),
               numberColumn(u"gl_zje"_s, u"销售金额"_s, ColumnFormat::Money, true),
               numberColumn(u"gl_lr"_s, u"提成毛利"_s, ColumnFormat::Money, true, Figure::Cost),
               maskedColumn(u"u_tc"_s, u"提成比例"_s, kTaxMask, false, Figure::Plain, 4),
               numberColumn(u"u_zdlr"_s, u"最低提成毛利"_s, ColumnFormat::Money, false),
               numberColumn(u"tcje"_s, u"提成金额"_s, ColumnFormat::Money, true),
               textColumn(u"g_sn"_s, u"商品编号"_s, true),
               textColumn(u"g_name"_s, u"商品名称"_s),
               textColumn(u"dw_name"_s, u"单位"_s, true),
               textColumn(u"gg_name"_s, u"规格型号"_s),
               textColumn(u"ghs_name"_s, u"客户名称"_s),
               numberColumn(u"gl_taxdj"_s, u"单价"_s, ColumnFormat::Money, false)};
  v.hidden = {u"gl_taxdj"_s, u"dsort"_s, u"color_name"_s, u"ghs_sn"_s, u"gl_cbj"_s, u"gl_zcb"_s, u"sid"_s};

  v.countColumn = u"u_sn"_s;
  return v;
}

QString salesDocumentLabel(const qdb::Query& d) {
  return d.field(u"djh"_s).asText() + u"  "_s + d.field(u"uname"_s).asText() + u"  "_s + d.field(u"khname"_s).asText();
}

// The record is built on the first call and the same object is returned afterwards, to the
// constructor and to followView() alike. What depends on the operator must therefore be a function
// in it, not a value.
const statistics::SalesmanSide& salesSide() {
  static const statistics::SalesmanSide side = [] {
    using namespace statistics;
    SalesmanSide s;
    s.periodCaption = u"统计日期："_s;
    s.staffCaption = u"业务员："_s;
    s.staffFlag = u"u_xs"_s;
    s.staffAll = u"所有员工"_s;
    s.dialogCommand = u"查询"_s;
    s.goodsCaption = u"商品相关信息："_s;
    // This is page index 2, the list of sales lines, and not GoodsPage, which is the summary by
    // goods.
    s.goodsPage = LinesPage;
    s.documents = {{u"XS"_s, u"XT"_s, u"XH"_s}};
    s.titleAfterStaff = true;
    // A lambda reads the two rights at each call. A plain bool would keep the rights that held
    // when the record was first built.
    s.mayPrint = [] { return canSeeCost && canSeePrice; };

    SalesmanPage documents{
        u"销售单据表"_s,         u"cxGrid1"_s, &TF_DataModule::Q_Xstj, &TF_DataModule::D_Xstj, salesDocumentsView(),
        salesDocumentsStatement, u"djh"_s,     u"ywyxsdjb.fr3"_s,      u"销售明细单据表"_s};
    // The lower panel follows the current document by its djh. A document number is enough to find
    // its lines, so the lambda leaves the statistic's terms unused and merely adapts the
    // signature.
    documents.lower = SalesmanLower{u"单据的详细信息："_s,
                                    u"cxGrid11"_s,
                                    &TF_DataModule::Q_Xstj1,
                                    &TF_DataModule::D_Xstj1,
                                    statistics::documentLinesView(false),
                                    u"djh"_s,
                                    salesDocumentLabel,
                                    [](const SalesmanTerms&, const QString& docNo, QVariantMap& params) {
                                      return ledgerDocumentLinesStatement(docNo, params);
                                    }};
    SalesmanPage goods{u"销售商品汇总"_s,   u"cxGrid2"_s, &TF_DataModule::Q_Xstj2, &TF_DataModule::D_Xstj2, goodsView(),
                       salesGoodsStatement, {},           u"ywyxshzb.fr3"_s,       u"商品销售汇总表"_s};
    // Unlike a document's lines, the lines of one goods depend on the search, so the statement
    // function is passed directly and receives the terms along with g_sn.
    goods.lower = SalesmanLower{u"商品销售明细："_s,
                                u"cxGrid21"_s,
                                &TF_DataModule::Q_Xstj3,
                                &TF_DataModule::D_Xstj3,
                                goodsLinesView(),
                                u"g_sn"_s,
                                [](const qdb::Query& g) { return g.field(u"g_name"_s).asText(); },
                                salesGoodsLinesStatement,
                                u"gl_djh"_s};
    goods.lower->exportMenu = true;
    SalesmanPage lines{
        u"销售商品明细"_s,   u"cxGrid3"_s, &TF_DataModule::Q_Xstj4, &TF_DataModule::D_Xstj4, salesLinesView(),
        salesLinesStatement, u"gl_djh"_s,  u"ywyxsmxb.fr3"_s,       u"商品销售明细表"_s};
    // Must stay in the order of SalesPages. The lines page has no lower panel, as its rows are
    // already single lines.
    s.pages = {documents, goods, lines};
    return s;
  }();
  return side;
}

}  // namespace

// filterWithDialog() compares the chosen kind with these very texts, so a kind reworded here must
// be reworded there as well, or it would silently select every kind.
TF_Ywyxstj_Cx::TF_Ywyxstj_Cx(QWidget* parent)
    : statistics::LedgerFilterDialog({u"查询"_s,
                                      {u"所有单据"_s, u"销售单"_s, u"退货单"_s},
                                      {},
                                      {},
                                      true,
                                      u"客户名称："_s,
                                      u"tKh"_s,
                                      u"仓库名称："_s,
                                      u"单据类型："_s,
                                      {}},
                                     parent) {}

TF_Ywyxstj::TF_Ywyxstj(QWidget* parent) : statistics::SalesmanStatistics(salesSide(), parent) {
  setObjectName(u"F_Ywyxstj"_s);
  setWindowTitle(u"业务员销售统计"_s);
  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  cxPage->addTab(salesmanBlock(), u"业务员销售明细"_s);
  cxPage->addTab(buildCommissionPage(), u"业务员业绩统计"_s);
  body()->addWidget(cxPage, 1);

  onSearch = [this] { commissionShown() ? runCommission() : runStatistic(); };
  onPrint = [this] { printView(); };
  // Connected after both tabs are in place: adding the first tab to a QTabWidget already emits
  // currentChanged, and enterOuterPage() would then use commission widgets that do not exist yet.
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Ywyxstj::enterOuterPage);
}

// The period, the choices, the radio buttons and the search button go into the filter row that
// beginFilteredPage() opens, so they must be added before setFilterRow(nullptr) closes it. Both
// grids share the space below, and followView() shows one of them.
QWidget* TF_Ywyxstj::buildCommissionPage() {
  QVBoxLayout* layout = beginFilteredPage(u"commissionPage"_s);
  layout->setContentsMargins(0, 0, 0, 0);
  const qui::PeriodPicker period = addPeriod(u"统计日期："_s, u"tdate3"_s, u"tdate4"_s, u"btnMenu2"_s);
  tdate3 = period.from;
  tdate4 = period.to;
  comUser1 = addChoice(u"业务员："_s, u"comUser1"_s);
  comTcfs = addChoice(u"提成方式："_s, u"comTcfs"_s);
  // The order is that of statistics::CommissionKind, because commissionTerms() casts the index to
  // it. An entry added or moved here needs the same change in the enum.
  comTcfs->addItems({u"全部类别"_s, u"业务员按销售额提成"_s, u"业务员按毛利提成"_s, u"商品按件数提成"_s,
                     u"商品按销售额提成"_s, u"商品按毛利提成"_s});
  rBg = qui::named(new QRadioButton(u"汇总表"_s), u"rBg"_s);
  rLr = qui::named(new QRadioButton(u"明细表"_s), u"rLr"_s);
  filterRow()->addWidget(rBg);
  filterRow()->addWidget(rLr);
  btnSearch2 = qui::namedButton(nullptr, u"btnSearch2"_s, u"统计(F2)"_s);
  btnSearch2->setAutoDefault(false);
  filterRow()->addWidget(btnSearch2);
  filterRow()->addStretch();
  setFilterRow(nullptr);

  cxGrid4 = queries::viewGrid(u"cxGrid4"_s, &F_DataModule->D_Xstj5, summaryView());
  cxGrid4->setCountCaption(u"记录数:"_s);
  // The detail runs on Q_Ckjth1, not on a further Q_Xstj query. runCommission(), printView() and
  // formClose() name the same query and must change together with this grid.
  cxGrid41 = queries::viewGrid(u"cxGrid41"_s, &F_DataModule->D_Ckjth1, detailView());
  layout->addWidget(cxGrid4, 1);
  layout->addWidget(cxGrid41, 1);

  statistics::exportOnRightClick(cxGrid4);
  connect(btnSearch2, &QPushButton::clicked, this, &TF_Ywyxstj::search);
  // clicked comes from the operator alone, whereas toggled would also fire when formActivate() or
  // enterCommissionPage() checks rBg in code. followView() goes first, so the new view's grid is
  // current when its search runs.
  for (QRadioButton* view : {rBg, rLr})
    connect(view, &QRadioButton::clicked, this, [this] {
      followView();
      search();
    });
  return layout->parentWidget();
}

// On the commission page "查看单据" brings the sales documents into view.
void TF_Ywyxstj::documentCommand() {
  if (!commissionShown()) return viewDocument();
  // Leaving the commission tab triggers enterOuterPage(), which points the commands back at the
  // sales grids. The page inside it is chosen after that.
  cxPage->setCurrentIndex(SalesPage);
  pages->setCurrentIndex(DocumentsPage);
}

bool TF_Ywyxstj::commissionShown() const { return cxPage->currentIndex() == CommissionPage; }

// Runs its body when takeShowing() grants it. The search waits until the guarded block has ended,
// and passValue is cleared after the search, so the salesman handed over is available until then
// and does not carry into the next opening.
void TF_Ywyxstj::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    partnerSn_.clear();
    cxPage->setCurrentIndex(SalesPage);
    openOnFirstPage();
    rBg->setChecked(true);
    // Called directly because setCurrentIndex() emits nothing when the sales tab is already in
    // front, and checking rBg in code emits no clicked.
    followView();
  }
  search();
  passValue.clear();
  applyRights();
}

void TF_Ywyxstj::formClose() {
  closeQueries();
  for (qdb::Query* q :
       {&F_DataModule->Q_Xstj5, &F_DataModule->Q_Xstj6, &F_DataModule->Q_Ckjth1, &F_DataModule->Q_Ckjth2})
    q->close();
}

void TF_Ywyxstj::resizeEvent(QResizeEvent* event) {
  statistics::SalesmanStatistics::resizeEvent(event);
  fitLowerPanels(event->size().height());
}

// The views are applied anew because the rights decide which columns may be seen. followView()
// comes last, as the print button depends on the same rights.
void TF_Ywyxstj::applyRights() {
  applyViews();
  queries::applyView(*cxGrid4, summaryView());
  queries::applyView(*cxGrid41, detailView());
  followView();
}

// Entering the commission tab resets and searches it; coming back to the sales tab keeps its
// results and just updates the buttons and the current grid. pageChanged() is needed there because
// followView() does not turn btn_Cx on again.
void TF_Ywyxstj::enterOuterPage() {
  if (commissionShown()) return enterCommissionPage();
  pageChanged();
  followView();
}

// Each entry starts with this month, the first staff entry and the summary, while the chosen
// commission kind stays as it was.
void TF_Ywyxstj::enterCommissionPage() {
  {
    LoadingGuard loading(*this);
    queries::setThisMonth(tdate3, tdate4);
    fillStaffCombo(comUser1, u"u_xs"_s, u"所有员工"_s);
    // An empty list gets no selection, and commissionTerms() turns that into an empty key.
    comUser1->setCurrentIndex(comUser1->count() > 0 ? 0 : -1);
    rBg->setChecked(true);
    followView();
  }
  search();
}

// The goods page takes no dialog filter, so its button is off; filterWithDialog() tests the same
// condition for calls that come another way.
void TF_Ywyxstj::pageChanged() {
  const int page = currentPage();
  btn_Cx->setEnabled(!commissionShown() && page != GoodsPage);
}

// The grid the commands act on: the shown view's on the commission page, the page's otherwise.
void TF_Ywyxstj::followView() {
  cxGrid4->setVisible(rBg->isChecked());
  cxGrid41->setVisible(!rBg->isChecked());
  if (commissionShown()) {
    setCurrentGrid(rBg->isChecked() ? cxGrid4 : cxGrid41);
    btn_Cx->setEnabled(false);
    // The commission's prints show profits.
    btn_Prin->setEnabled(canSeeCost);
  } else {
    setCurrentGrid(grids.value(currentPage()));
    btn_Prin->setEnabled(salesSide().mayPrint());
  }
}

// Translates the controls into terms. The entry for all staff has the key -1 and leaves staffSn
// empty, as does a box without a selection; another key, say 12, is passed on as it is.
statistics::CommissionTerms TF_Ywyxstj::commissionTerms() const {
  statistics::CommissionTerms t;
  const queries::PeriodBounds b = queries::periodBounds(tdate3, tdate4);
  t.from = b.from;
  t.to = b.to;
  const int chosen = comUser1->currentIndex();
  const QString key = chosen >= 0 ? getComboSn(comUser1, chosen) : QString();
  if (key != u"-1"_s) t.staffSn = key;
  // A box without a selection has index -1, which max() lifts to 0, the entry for all kinds. Index
  // 3 becomes CommissionKind(3), commission by number of pieces.
  t.kind = statistics::CommissionKind(std::max(0, comTcfs->currentIndex()));
  return t;
}

void TF_Ywyxstj::runCommission() {
  const statistics::CommissionTerms terms = commissionTerms();
  QVariantMap params;
  if (rBg->isChecked()) {
    // The summary takes two steps: the rows are first collected under the operator's name, then
    // read back by the same name. Both calls must use the same name and keep this order, or the
    // grid would show rows of an earlier run.
    statistics::collectCommissionSummary(terms, curOperatorName);
    openQuery(F_DataModule->Q_Xstj5, statistics::commissionSummaryStatement(curOperatorName, params), params);
    return;
  }
  const QString sql = statistics::commissionDetailStatement(terms, params);
  openQuery(F_DataModule->Q_Ckjth1, sql, params);
}

// Cancelling keeps the warehouse and kind of the last confirmed filter and starts no search, but
// the customer is taken over in both cases.
void TF_Ywyxstj::filterWithDialog() {
  if (commissionShown() || currentPage() == GoodsPage) return;
  TF_Ywyxstj_Cx& dialog = *F_Ywyxstj_Cx();
  const bool confirmed = runFilterDialog(dialog);
  // Opening the dialog let go of its customer; one picked there holds either way.
  partnerSn_ = dialog.pickedPartner();
  if (!confirmed) return;
  dialogTerms_.warehouse = dialog.warehouseName();
  const QString kind = dialog.kindText();
  // The return entry becomes xt and the sales entry xs; the entry for all documents matches
  // neither and gives an empty kind, which means no restriction.
  dialogTerms_.kind = kind == u"销售单"_s ? u"xs"_s : kind == u"退货单"_s ? u"xt"_s : QString();
  search();
}

void TF_Ywyxstj::printView() {
  if (!commissionShown()) {
    // The flag stays set, so the statistic is run again for the first print of the documents and
    // later prints use the list as it stands.
    if (currentPage() == DocumentsPage && !dialogTerms_.bySalesman) {
      // The documents print by salesman, and the list stays in that order.
      dialogTerms_.bySalesman = true;
      runStatistic();
    }
    return printPage();
  }
  const queries::PeriodBounds b = queries::periodBounds(tdate3, tdate4);
  // One flag picks both the template and the query, so that they match: the detail view prints
  // ywylrtc.fr3 from Q_Ckjth1.
  const bool summary = rBg->isChecked();
  coreui::previewTemplate(summary ? u"ywyxstc.fr3"_s : u"ywylrtc.fr3"_s,
                          summary ? &F_DataModule->Q_Xstj5 : &F_DataModule->Q_Ckjth1,
                          queries::periodVariables(b.from, b.to), this);
}

QUARROW_COMMAND_FORM(TF_Ywyxstj_Cx, F_Ywyxstj_Cx)
QUARROW_COMMAND_FORM(TF_Ywyxstj, F_Ywyxstj)
