/*
 * Shows the stock ledger of a period either movement by movement or summed per goods, in two grids
 * stacked on one place. The radio buttons choose the grid, and showView keeps the stack, the
 * current grid and the options in step with them. A search reads the filters into one
 * MovementTerms value; the detail list opens straight from a statement, while the summary first
 * has to be collected into rows kept under the operator's name and is then read back. Preview,
 * un-audit and cost sync work from the detail list only. Cost and price rights are applied anew at
 * each showing that takterms effect.
 */
#include "statistics/jxctj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/uncheck.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"
#include "coreui/listprint.h"
#include "coreui/verdictprompt.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"
#include "queries/warehousebox.h"
#include "statistics/jxctjtb.h"

using namespace Qt::StringLiterals;

namespace {

using queries::ColumnFormat;
using queries::Figure;
using queries::numberColumn;
using queries::textColumn;

const QString kCaption = u"进销存统计"_s;

queries::QueryView detailView() {
  queries::QueryView v;
  // A row fills one side and has 0 on the other: a sale with gl_sl 3 shows cksl 3 and rksl 0,
  // while one with gl_sl -3 counts as a customer return and shows rksl 3 and cksl 0.
  v.columns = {textColumn(u"gl_djh"_s, u"单据号"_s, true),
               textColumn(u"gl_kdrq"_s, u"开单日期"_s, true),
               textColumn(u"ghs_name"_s, u"相关单位"_s),
               textColumn(u"g_sn"_s, u"商品编号"_s),
               textColumn(u"g_name"_s, u"商品名称"_s),
               textColumn(u"gc_name"_s, u"商品类别"_s),
               textColumn(u"dw_name"_s, u"单位"_s),
               textColumn(u"gg_name"_s, u"规格型号"_s),
               textColumn(u"dnote"_s, u"单据类型"_s),
               textColumn(u"ck_name"_s, u"仓库"_s),
               numberColumn(u"gl_sqsl"_s, u"数量"_s, ColumnFormat::Quantity, false),
               numberColumn(u"gl_sqje"_s, u"金额"_s, ColumnFormat::Money, false, Figure::Cost),
               numberColumn(u"rkdj"_s, u"单价"_s, ColumnFormat::Money, false, Figure::Cost),
               numberColumn(u"rksl"_s, u"数量"_s, ColumnFormat::Quantity, true),
               numberColumn(u"rkje"_s, u"金额"_s, ColumnFormat::Money, true, Figure::Cost),
               numberColumn(u"ckdj"_s, u"单价"_s, ColumnFormat::Money, false, Figure::SalePrice),
               numberColumn(u"cksl"_s, u"数量"_s, ColumnFormat::Quantity, true),
               numberColumn(u"ckje"_s, u"金额"_s, ColumnFormat::Money, true, Figure::SalePrice),
               numberColumn(u"gl_kc"_s, u"数量"_s, ColumnFormat::Quantity, false),
               numberColumn(u"gl_pjjj"_s, u"单价"_s, ColumnFormat::Money, false, Figure::Cost),
               numberColumn(u"gl_kczje"_s, u"金额"_s, ColumnFormat::Money, false, Figure::Cost),
               textColumn(u"gl_chkrq"_s, u"审核日期"_s, true),
               textColumn(u"a_name"_s, u"操作员"_s),
               textColumn(u"gl_checker"_s, u"审核人"_s),
               textColumn(u"gl_note"_s, u"备注"_s)};
  v.hidden = {u"id"_s, u"gl_flag"_s, u"color_name"_s};
  v.countColumn = u"gl_djh"_s;
  // Headings repeat, 数量 and 金额 four times each, and only the band above tells them apart. Each
  // visible column stands in one band, and the bands follow the order of the columns.
  v.bands = {{u"商品信息"_s,
              {u"gl_djh"_s, u"gl_kdrq"_s, u"ghs_name"_s, u"g_sn"_s, u"g_name"_s, u"gc_name"_s, u"dw_name"_s,
               u"gg_name"_s, u"dnote"_s, u"ck_name"_s}},
             {u"上期"_s, {u"gl_sqsl"_s, u"gl_sqje"_s}},
             {u"入库"_s, {u"rkdj"_s, u"rksl"_s, u"rkje"_s}},
             {u"出库"_s, {u"ckdj"_s, u"cksl"_s, u"ckje"_s}},
             {u"结存"_s, {u"gl_kc"_s, u"gl_pjjj"_s, u"gl_kczje"_s}},
             {u"其他信息"_s, {u"gl_chkrq"_s, u"a_name"_s, u"gl_checker"_s, u"gl_note"_s}}};
  return v;
}

queries::QueryView summaryView() {
  queries::QueryView v;
  // Here gl_kc and gl_kczje are the opening balance and glkc and glkczje the closing one, as
  // movementSummaryStatement names them. In the detail view gl_kc is the balance held on the
  // ledger row itself.
  v.columns = {textColumn(u"g_sn"_s, u"商品编号"_s),
               textColumn(u"gc_name"_s, u"类别名称"_s),
               textColumn(u"g_name"_s, u"商品名称"_s),
               textColumn(u"dw_name"_s, u"单位"_s),
               textColumn(u"gg_name"_s, u"规格型号"_s),
               textColumn(u"color_name"_s, u"颜色"_s),
               numberColumn(u"gl_kc"_s, u"数量"_s, ColumnFormat::Quantity, true),
               numberColumn(u"gl_kczje"_s, u"金额"_s, ColumnFormat::Money, true, Figure::Cost),
               numberColumn(u"rksl"_s, u"数量"_s, ColumnFormat::Quantity, true),
               numberColumn(u"rkzje"_s, u"金额"_s, ColumnFormat::Money, true, Figure::Cost),
               numberColumn(u"cksl"_s, u"数量"_s, ColumnFormat::Quantity, true),
               numberColumn(u"ckzje"_s, u"金额"_s, ColumnFormat::Money, true, Figure::SalePrice),
               numberColumn(u"glkc"_s, u"数量"_s, ColumnFormat::Quantity, true),
               numberColumn(u"glkczje"_s, u"金额"_s, ColumnFormat::Money, true, Figure::Cost)};
  v.countColumn = u"g_sn"_s;
  v.bands = {{u"商品信息"_s, {u"g_sn"_s, u"gc_name"_s, u"g_name"_s, u"dw_name"_s, u"gg_name"_s, u"color_name"_s}},
             {u"上期结存"_s, {u"gl_kc"_s, u"gl_kczje"_s}},
             {u"本期入库"_s, {u"rksl"_s, u"rkzje"_s}},
             {u"本期出库"_s, {u"cksl"_s, u"ckzje"_s}},
             {u"期末存量"_s, {u"glkc"_s, u"glkczje"_s}}};
  return v;
}

// Every prefix of the ledger's documents that has a print.
const queries::DocumentView& ledgerDocuments() {
  static const queries::DocumentView view{{u"XS"_s, u"XT"_s, u"XH"_s, u"CJ"_s, u"CT"_s, u"DB"_s, u"BS"_s, u"BY"_s,
                                           u"CF"_s, u"KB"_s, u"PD"_s, u"JH"_s, u"HH"_s}};
  return view;
}

// Short texts in narrow columns, so the figures of a row stand in view.
void narrowColumns(qui::DataGrid& grid) {
  // One list serves both grids though neither has every column: glkc is only in the summary,
  // gl_pjjj only in the detail list. setColumnWidth therefore has to put up with names a grid
  // lacks.
  const std::pair<const char16_t*, int> widths[] = {
      {u"ghs_name", 90},   {u"g_sn", 80},  {u"g_name", 110}, {u"gc_name", 70}, {u"dw_name", 40}, {u"gg_name", 70},
      {u"color_name", 50}, {u"dnote", 90}, {u"ck_name", 70}, {u"gl_sqsl", 60}, {u"rksl", 60},    {u"cksl", 60},
      {u"gl_kc", 60},      {u"glkc", 60},  {u"rkdj", 70},    {u"ckdj", 70},    {u"gl_pjjj", 70}};
  for (const auto& [column, width] : widths) grid.setColumnWidth(QString::fromUtf16(column), width);
}

QCheckBox* namedCheck(const QString& name, const QString& caption) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(name);
  return box;
}

QRadioButton* namedRadio(const QString& name, const QString& caption) {
  auto* button = new QRadioButton(caption);
  button->setObjectName(name);
  return button;
}

}  // namespace

TF_Jxctj::TF_Jxctj(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Jxctj"_s);
  setWindowTitle(kCaption);
  btn_Ckdj = addCommand(u"btn_Ckdj"_s, u"查看单据"_s);
  btn_UnChk = addCommand(u"btn_UnChk"_s, u"取消审核"_s);
  btn_Jghd = addCommand(u"btn_Jghd"_s, u"价格核对"_s);

  const qui::PeriodPicker period = addPeriod(u"日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
  tdate1 = period.from;
  tdate2 = period.to;
  classPicker = addClassField(u"商品类别："_s, u"tsplb"_s);
  tsplb = classPicker->box();
  tname = addFilterField(u"商品相关信息："_s, u"tname"_s, 120);
  chkJq = namedCheck(u"chkJq"_s, u"精确查询"_s);
  filterRow()->addWidget(chkJq);
  comCk = addChoice(u"仓库："_s, u"comCk"_s);
  addSearchButton(u"btnSearch"_s);

  auto* options = new QHBoxLayout;
  rMxb = namedRadio(u"rMxb"_s, u"明细表"_s);
  rHzb = namedRadio(u"rHzb"_s, u"汇总表"_s);
  chkBq = namedCheck(u"chkBq"_s, u"统计本期"_s);
  chkCbj = namedCheck(u"chkCbj"_s, u"按成本价统计"_s);
  // The list's type is spelled out because radio buttons and check boxes share only a base class,
  // from which it could not be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{rMxb, rHzb, chkBq, chkCbj}) options->addWidget(w);
  options->addStretch();
  body()->addLayout(options);

  views = new QStackedWidget;
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Jxcmx, detailView());
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_Jxchz, summaryView());
  cxGrid2->setCountNumberColumn(u"g_name"_s);
  narrowColumns(*cxGrid1);
  narrowColumns(*cxGrid2);
  views->addWidget(cxGrid1);
  views->addWidget(cxGrid2);
  body()->addWidget(views, 1);

  onSearch = [this] { runSearch(); };
  onPrint = [this] { printView(); };
  // Watching rMxb alone is enough: the two buttons exclude each other, so it toggles on a switch
  // in either direction. A second connection on rHzb would search twice per switch.
  connect(rMxb, &QRadioButton::toggled, this, [this] {
    showView();
    search();
  });
  // clicked, unlike toggled, is not emitted by setChecked, so the resets in formActivate do not
  // start searches through these boxes. chkJq is not connected and takes effect with the next
  // search.
  for (QCheckBox* box : {chkBq, chkCbj}) connect(box, &QCheckBox::clicked, this, [this] { search(); });
  connect(btn_Ckdj, &QPushButton::clicked, this, &TF_Jxctj::viewDocument);
  connect(btn_UnChk, &QPushButton::clicked, this, &TF_Jxctj::unauditDocument);
  connect(btn_Jghd, &QPushButton::clicked, this, &TF_Jxctj::syncCosts);
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Jxctj::viewDocument);
}

bool TF_Jxctj::showsDetail() const { return rMxb->isChecked(); }

void TF_Jxctj::showView() {
  const bool detail = showsDetail();
  views->setCurrentWidget(detail ? cxGrid1 : cxGrid2);
  setCurrentGrid(detail ? cxGrid1 : cxGrid2);
  // The option bears on the summary's balances only; the detail statement does not read it.
  chkBq->setVisible(!detail);
}

void TF_Jxctj::applyRights() {
  queries::applyView(*cxGrid1, detailView());
  queries::applyView(*cxGrid2, summaryView());
  chkCbj->setVisible(canSeeCost);
  // The preview and the printed list need both rights, cost and sale price; either one alone
  // leaves the two buttons disabled.
  btn_Ckdj->setEnabled(canSeeCost && canSeePrice);
  btn_Prin->setEnabled(canSeeCost && canSeePrice);
}

void TF_Jxctj::formActivate() {
  if (!takeShowing()) return;
  {
    // Ends before search() below, so the changes to filters and radio buttons lead to one search
    // on the finished set.
    LoadingGuard loading(*this);
    tname->clear();
    chkJq->setChecked(false);
    // A goods number handed over by the opener is used once and cleared, so the next plain opening
    // starts without it. In that case the caption is left alone, as the opener may have set its
    // own; a plain opening puts the usual one back.
    if (!passGoodsSn.isEmpty()) {
      tname->setText(passGoodsSn);
      chkJq->setChecked(true);
      passGoodsSn.clear();
    } else {
      setWindowTitle(kCaption);
    }
    queries::setThisMonth(tdate1, tdate2);
    queries::fillWarehouseBox(comCk, u"所有仓库"_s);
    classPicker->fill();
    rMxb->setChecked(true);
    chkBq->setChecked(true);
    chkCbj->setChecked(false);
    // Needed although setting rMxb can call it through toggled: if the button was already checked
    // there is no signal, and the grid would not be set.
    showView();
  }
  search();
  applyRights();
}

void TF_Jxctj::formClose() {
  for (qdb::Query* q : {&F_DataModule->Q_GClass5, &F_DataModule->Q_Jxcmx, &F_DataModule->Q_Jxchz}) q->close();
}

statistics::MovementTerms TF_Jxctj::currentTerms() const {
  statistics::MovementTerms t;
  const queries::PeriodBounds bounds = queries::periodBounds(tdate1, tdate2);
  t.from = bounds.from;
  t.to = bounds.to;
  // The statements take an empty number or "-1" as all warehouses.
  t.warehouse = getComboSn(comCk, comCk->currentIndex());
  t.classSn = classPicker->classSn();
  t.goodsText = queries::filterText(tname);
  t.exact = chkJq->isChecked();
  // The right is tested here as well as in applyRights, which only hides the box. At cost, a sale
  // shows gl_cbj and gl_zcb in place of gl_dj and gl_je.
  t.atCost = canSeeCost && chkCbj->isChecked();
  // When set, the summary leaves out goods without movement in the period. A goods with 5 in stock
  // and no ledger row in the period has no line; with the option off it shows 5 as opening and 5
  // as closing balance.
  t.periodBalances = chkBq->isChecked();
  return t;
}

void TF_Jxctj::runSearch() {
  // Read once, so that collecting the summary and reading it back work on the same filters.
  const statistics::MovementTerms terms = currentTerms();
  QVariantMap params;
  if (showsDetail()) {
    const QString sql = statistics::movementDetailStatement(terms, params);
    openQuery(F_DataModule->Q_Jxcmx, sql, params);
    return;
  }
  // Has to come before the statement below is opened: it replaces this operator's rows in
  // jxc_jxchz, and the statement sums whatever rows stand there. Both calls must get the same
  // operator name, since the rows are found by it.
  statistics::collectMovementSummary(terms, curOperatorName);
  const QString sql = statistics::movementSummaryStatement(terms, curOperatorName, params);
  openQuery(F_DataModule->Q_Jxchz, sql, params);
}

void TF_Jxctj::viewDocument() {
  // A double click on the grid gets here without passing the button, so the button's enabled state
  // is tested to hold it to the same rights.
  if (!btn_Ckdj->isEnabled() || !showsDetail() || !qui::gridHasRows(cxGrid1)) return;
  queries::previewDocument(F_DataModule->Q_Jxcmx.field(u"gl_djh"_s).asText(), ledgerDocuments(), this);
}

void TF_Jxctj::unauditDocument() {
  // The summary has one line per goods and no document number, so there is nothing there to
  // un-audit.
  if (!showsDetail()) return qui::info(u"取消审核操作只能在“明细表”进行。"_s);
  if (!qui::gridHasRows(cxGrid1)) return;
  const QString number = F_DataModule->Q_Jxcmx.field(u"gl_djh"_s).asText();
  const UncheckRoutine routine = uncheckRoutineFor(number);
  // A number whose kind has no un-audit routine is passed over without a message.
  if (!routine) return;
  // The routine takes a consent besides the number; settleWithOperator supplies it and hands back
  // the final verdict.
  const posting::Verdict verdict = coreui::settleWithOperator(
      [&](const posting::Consent& consent) { return routine(number, consent); });
  // With any other verdict the list and its current row stay as they are.
  if (verdict.isDone()) F_DataModule->Q_Jxcmx.reload();
}

void TF_Jxctj::syncCosts() {
  if (!showsDetail()) return qui::info(u"价格同步作只能在“明细表”进行。"_s);
  if (!qui::gridHasRows(cxGrid1)) return;
  qui::runModal(*F_Jxctj_Tb());
}

// Prints whichever list is showing: showView sets the current grid by the same test that picks the
// title here.
void TF_Jxctj::printView() {
  const queries::PeriodBounds bounds = queries::periodBounds(tdate1, tdate2);
  QVariantMap variables = queries::periodVariables(bounds.from, bounds.to);
  // The text of the box, not the warehouse number, so with no single warehouse chosen the print
  // carries the entry 所有仓库.
  variables.insert(u"ckName"_s, comCk->currentText());
  coreui::ListPrintShape shape;
  shape.period = true;
  shape.periodCaption = u"统计日期："_s;
  coreui::previewGridList(*currentGrid(), showsDetail() ? u"进销存明细表"_s : u"进销存汇总表"_s, variables, shape);
}

QUARROW_COMMAND_FORM(TF_Jxctj, F_Jxctj)
