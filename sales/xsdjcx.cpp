/*
 * Sets up the query over sales (XS), sale returns (XT) and exchanges (XH). The shared
 * docs::UnionQueryForm does the searching and listing; the code here gives it columns, rights,
 * datasets and the rule for settled payments, and adds a daily sales chart, whole returns and
 * waybill printing. Commands start from the document number the tab gives, and its prefix decides
 * what may be done with it. The datasets belong to F_DataModule, which must exist before the form
 * is built, and some globals carry values between this form and those it opens.
 */
#include "sales/xsdjcx.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/partners.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "documents/columnrights.h"
#include "documents/querytab.h"
#include "documents/wholereturn.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/viewprint.h"
#include "sales/salerules.h"
#include "sales/xsdjcxchart.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSalesRights = u"xsgl"_s;

// How both grids show the form's own columns (the union statements' are the frame's).
const docs::UnionGridLook& gridLook() {
  static const docs::UnionGridLook look{.captions = {{u"kh_name"_s, u"客户名称"_s},
                                                     {u"yfje"_s, u"应收金额"_s},
                                                     {u"sfje"_s, u"实收金额"_s},
                                                     {u"hkje"_s, u"回款金额"_s},
                                                     {u"ls_yf"_s, u"运费"_s},
                                                     {u"ls_bzf"_s, u"包装费"_s},
                                                     {u"ls_yffs"_s, u"付费方式"_s},
                                                     {u"ghs_name"_s, u"客户名称"_s},
                                                     {u"gl_cbj"_s, u"成本价"_s},
                                                     {u"gl_lsj"_s, u"零售价"_s},
                                                     {u"gl_zcb"_s, u"总成本"_s},
                                                     {u"lr"_s, u"毛利"_s},
                                                     {u"lrl"_s, u"毛利率"_s},
                                                     {u"kh_address"_s, u"联系地址"_s},
                                                     {u"kh_lxr"_s, u"联系人"_s},
                                                     {u"kh_tele"_s, u"联系电话"_s}},
                                        .hidden = {u"kh_sn"_s, u"kh_jm"_s, u"ls_th"_s, u"sj"_s},
                                        .money = {u"ls_yf"_s, u"ls_bzf"_s, u"gl_zcb"_s, u"lr"_s},
                                        .prices = {u"gl_cbj"_s, u"gl_lsj"_s, u"lrl"_s},
                                        .wide = {u"kh_name"_s}};
  return look;
}

// The un-audit routine of each kind the list holds, by its number's prefix; each checks the
// operator's own right and blocking documents, and asks its own question.
QList<std::pair<QString, UncheckRoutine>> unauditRoutines() {
  return {{u"XS"_s, &unCheckSale}, {u"XT"_s, &unCheckSaleReturn}, {u"XH"_s, &unCheckExchange}};
}

// The columns that follow the operator's rights and the settings.
const docs::ColumnRights& queryColumnRights() {
  using docs::KindGrid;
  static const docs::KindGrids both = KindGrid::QueryList | KindGrid::QueryLines;
  static const docs::ColumnRights rights{
      {both, {u"gl_cbj"_s, u"gl_zcb"_s}, {.costRight = true}},
      {both, {u"lr"_s, u"lrl"_s}, {.costRight = true, .priceRight = true}},
      {both, {u"ls_yf"_s, u"ls_bzf"_s, u"ls_yffs"_s}, {.settings = {&csKddy}}},
      {both, {u"hkje"_s}, {.settings = {&csZerocost}}},
      {both, {u"yfje"_s, u"sfje"_s, u"wfje"_s, u"yhje"_s, u"gl_dj"_s, u"zje"_s, u"gl_zje"_s}, {.priceRight = true}},
      {both, {u"gl_lsj"_s}, {.settings = {&csLsj}}},
      {both,
       {u"gl_tax"_s, u"gl_taxdj"_s, u"je"_s, u"gl_je"_s, u"taxje"_s, u"gl_taxje"_s},
       {.priceRight = true, .settings = {&csHs}}},
      {both, {u"gl_djh2"_s}, {.settings = {&csYsdh}}},
      {both, {u"ht_sn"_s}, {.settings = {&csHt}}},
      {KindGrid::QueryLines, {u"gl_dzl"_s}, {.priceRight = true, .settings = {&csJhzk}}}};
  return rights;
}

}  // namespace

// The options tell the frame how to build itself, so they are complete before the body runs. The
// two members initialised after the base are further names for a button and an action the base
// made, not widgets of their own.
TF_Xsdjcx::TF_Xsdjcx(QWidget* parent)
    : docs::UnionQueryForm({.objectName = u"F_Xsdjcx"_s,
                            .caption = u"销售退货查询"_s,
                            .listTitle = u"商品销售单据表"_s,
                            .keyCaption = u"按客户/单据号/单据备注查询："_s,
                            .look = gridLook(),
                            .query = &xsdjcx::salesQuery(),
                            .partyNameColumn = u"kh_name"_s,
                            .documentLines = &xsdjcx::documentLinesStatement,
                            .documents = &F_DataModule->D_Lsxsd,
                            .lines = &F_DataModule->D_Lsxssp2,
                            .summary = &F_DataModule->D_GXsHZ,
                            .detail = &F_DataModule->D_GList2,
                            .goodsRows = &F_DataModule->D_GList,
                            .documentsExport = {u"单据表(&Y)"_s, u"单据的详细信息(&Z)"_s},
                            .summaryExport = {u"汇总表(&Y)"_s, u"单据明细表(&Z)"_s},
                            .firstKindName = u"btnXsd"_s,
                            .firstKindText = u"销售单(&X)"_s,
                            .firstTypeText = u"商品销售"_s,
                            .returnedColumn = u"ls_th"_s,
                            .rightsModule = kSalesRights,
                            .unauditRights = {11, 12, 16},
                            .returnRight = 2,
                            .printNeedsPrice = true,
                            .columnRights = &queryColumnRights(),
                            .payment = {.setting = &csZerocost,
                                        .settingCaption = u"启用单据收款功能"_s,
                                        .button = u"btn_Shoukuan"_s,
                                        .caption = u"销售收款"_s,
                                        .item = u"单据收款(&Y)"_s,
                                        .onlyInDocuments = u"收款只能在“单据表”进行！"_s,
                                        .notNeeded = u"该单据不需要收款！"_s,
                                        .dialog = u"TF_Yskgl_Sk"_s},
                            .filterDialog = u"TF_Xsth_Search"_s,
                            .filterCaller = u"xsdjcx"_s},
                           parent),
      btn_Shoukuan(paymentButton),
      btnXsd(firstKindAction) {
  // The chart is a view of its own beside the lists: its searches arrive through searchOwnView,
  // and returnWhole refuses to work while it is shown.
  chartPage = new SalesChartPage;
  tab->addChartView(u"日销售统计图"_s, chartPage, chartPage->chart, u"日销售统计图"_s);
  // "销售收款" (when shown) and "打快递单" stand first.
  btn_Kddy = qui::namedButton(tab, u"btn_Kddy"_s, u"打快递单"_s);
  placeCommands({btn_Shoukuan, btn_Kddy, btn_Zdth, btn_Filter});

  for (const auto& [prefix, routine] : unauditRoutines()) tab->addUnauditRoutine(prefix, routine);
  tab->viewDocument = [this](const QString& docNo) {
    queries::previewDocument(docNo, {.served = {u"XS"_s, u"XT"_s, u"XH"_s}}, this);
  };
  // The document list prints with sums of the two amount columns under it; the detail list prints
  // from a layout file instead.
  tab->setListPrint(docs::QueryList::Documents,
                    {.title = u"商品销售单据表"_s,
                     .totals = {{u"yfje"_s, u"应付金额合计："_s, u"元"_s}, {u"sfje"_s, u"实付金额合计："_s, u"元"_s}}});
  tab->setListPrint(docs::QueryList::Summary, {.title = u"商品销售总表"_s});
  tab->setListPrint(docs::QueryList::Detail, {.layoutFile = u"xsthmxb.fr3"_s});
  // Button and menu action share one handler. returnWhole looks at the button's enabled state
  // itself, so the action obeys it too.
  connect(btn_Zdth, &QPushButton::clicked, this, &TF_Xsdjcx::returnWhole);
  connect(btnRZdth, &QAction::triggered, this, &TF_Xsdjcx::returnWhole);
  connect(btn_Kddy, &QPushButton::clicked, this, &TF_Xsdjcx::printWaybill);
}

// An exchange is settled in its own form; a sale when what was received and taken off covers
// its due, a return when what was paid back does not exceed its (negative) due.
bool TF_Xsdjcx::takesPayment(const QString& number) const { return !number.startsWith(u"XH"_s); }

// The 0.000001 absorbs rounding in the sums. A sale due 100 with 95 paid and 5 taken off is
// settled, as 100 <= 100.000001; with 90 paid it is not. A return due -50 is settled at -50 paid
// and still open at -20, since -20 is above -50. The discount plays no part for a return.
bool TF_Xsdjcx::paymentSettled(const QString& number, double due, double paid, double discount) const {
  return number.startsWith(u"XS"_s) ? std::abs(due) <= std::abs(discount + paid) + 0.000001 : paid <= due + 0.000001;
}

// The advanced search's terms and the chart's choices start afresh; the kind filter stays
// while the program runs.
void TF_Xsdjcx::startShowing() {
  xsdjcx::ensureDailyIndex();
  warehouseSn_.clear();
  operatorName_.clear();
  classPrefix_.clear();
  // Both blockers last to the end of the function, so setting the combo box and the radio button
  // back does not set off whatever listens to their changes.
  const QSignalBlocker content(chartPage->comXs), bars(chartPage->rBar);
  chartPage->comXs->setCurrentIndex(1);  // "销售总数量"
  chartPage->rBar->setChecked(true);
}

// The base goes first and the waybill button, which the base does not know, follows. The same
// setting governs the freight and packing columns in queryColumnRights.
void TF_Xsdjcx::applyRights() {
  docs::UnionQueryForm::applyRights();
  btn_Kddy->setVisible(strToBool(csKddy));
}

void TF_Xsdjcx::searchOwnView(const docs::UnionSearch& search) { chartPage->search(search); }

// Starts the return of a whole sale, step by step ruling out the chart view, an empty choice,
// documents that are not sales, sales not audited and sales already returned. The return form is
// asked for only after these checks.
void TF_Xsdjcx::returnWhole() {
  if (!btn_Zdth->isEnabled()) return;
  if (tab->shownList() == docs::QueryList::Chart) return qui::info(u"整单退货不能在统计图界面完成！"_s);
  const QString number = tab->commandNumber();
  if (number.isEmpty()) return;
  if (!number.startsWith(u"XS"_s)) return qui::info(u"单据"_s + number + u"不能退货，只有“XS”开头的单据才能退货！"_s);
  const docs::DocumentTables& sales = sales::saleKind().tables;
  // Table and column names cannot be bound as parameters, so they are put into the text from the
  // sale kind's own definition, while the number is bound. ifnull turns a missing mark into 0, so
  // an empty result can only mean that no audited sale has this number.
  const QString returned = queryValue(u"select ifnull(ls_th, 0) from [%1] where [%2] = :n and [%3] = 1 limit 1"_s.arg(
                                          sales.header, sales.number, sales.status),
                                      {{u"n"_s, number}});
  // Only an audited sale is returned whole, and only once.
  if (returned.isEmpty()) return;
  if (returned == u"1"_s) return qui::info(docs::wholeReturnRepeated());
  QDialog* returns = commandForm(u"TF_Xsth"_s);
  if (!returns) return;
  // commandForm gives a plain QDialog, so the method is called by its name and must be invokable
  // through Qt's meta-object system. The bool says whether the call could be made, not how the
  // return went.
  if (!QMetaObject::invokeMethod(returns, "startWholeReturn", Q_ARG(QString, number))) return;
  // Opened from the return form, the query closes and that form goes on with the lines.
  if (openMode == u"xsth"_s) {
    close();
    return;
  }
  // The return may have changed the documents listed, so the search is run again once the form
  // closes.
  qui::runModal(*returns);
  openCustomerQuery();
  tab->runSearch();
}

// The number and the mode reach the waybill form through globals. They are set after the form has
// been obtained, so an early exit leaves them untouched, and emptied when it closes.
void TF_Xsdjcx::printWaybill() {
  if (!strToBool(csKddy)) return;
  const QString number = tab->commandNumber();
  if (number.isEmpty()) return;
  QDialog* waybill = commandForm(u"TF_Kdddy_Sele"_s);
  if (!waybill) return;
  passValue = number;
  openMode = u"kdddy_add"_s;
  qui::runModal(*waybill);
  passValue.clear();
  openMode.clear();
}

// The frame has the first say, and the chart page gets a key only when the frame did not use it.
bool TF_Xsdjcx::formKeyDown(QKeyEvent* event) {
  return docs::UnionQueryForm::formKeyDown(event) || chartPage->handleKey(event);
}

void TF_Xsdjcx::formClose() {
  docs::UnionQueryForm::formClose();
  // These queries live in the data module, not in the form, and would stay open after it if they
  // were not closed here.
  for (qdb::Query* q : {&F_DataModule->Q_GoodsCX, &F_DataModule->Q_ChartXsdjcs}) q->close();
  // A return form waiting behind shows the lines a whole return gave it.
  if (F_DataModule->Q_Xsth.isOpen()) F_DataModule->Q_Xsth.refresh();
}

QUARROW_COMMAND_FORM(TF_Xsdjcx, F_Xsdjcx)
