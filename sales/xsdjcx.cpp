#include "sales/xsdjcx.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/partners.h"
#include "core/posting/uncheck.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "documents/columnrights.h"
#include "documents/filterdialog.h"
#include "documents/querytab.h"
#include "documents/wholereturn.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "queries/viewprint.h"
#include "sales/salerules.h"
#include "sales/xsdjcxchart.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSalesRights = u"xsgl"_s;

// The kind filter of "数据过滤" lasts while the program runs.
QString& kindFilter() {
  static QString kind;
  return kind;
}

// One caption per column name, shared by every grid of the form.
void setCaptions(qui::DataGrid* grid) {
  static const QList<QPair<QString, QString>> captions{
      {u"gl_djh"_s, u"单据号"_s},     {u"rq"_s, u"开单日期"_s},
      {u"gtype"_s, u"单据类型"_s},    {u"kh_name"_s, u"客户名称"_s},
      {u"yfje"_s, u"应收金额"_s},     {u"sfje"_s, u"实收金额"_s},
      {u"wfje"_s, u"欠款金额"_s},     {u"yhje"_s, u"优惠金额"_s},
      {u"hkje"_s, u"回款金额"_s},     {u"ck_name"_s, u"仓库"_s},
      {u"u_name"_s, u"经办人"_s},     {u"a_name"_s, u"操作员"_s},
      {u"checker"_s, u"审核人"_s},    {u"chkrq"_s, u"审核日期"_s},
      {u"dnote"_s, u"备注"_s},        {u"gl_djh2"_s, u"原始单号"_s},
      {u"ht_sn"_s, u"合同编号"_s},    {u"ls_yf"_s, u"运费"_s},
      {u"ls_bzf"_s, u"包装费"_s},     {u"ls_yffs"_s, u"付费方式"_s},
      {u"g_sn"_s, u"商品编号"_s},     {u"g_name"_s, u"商品名称"_s},
      {u"dw_name"_s, u"单位"_s},      {u"sl"_s, u"数量"_s},
      {u"je"_s, u"金额"_s},           {u"taxje"_s, u"税额"_s},
      {u"zje"_s, u"总金额"_s},        {u"g_kc"_s, u"库存数量"_s},
      {u"gg_name"_s, u"规格型号"_s},  {u"color_name"_s, u"颜色"_s},
      {u"gc_name"_s, u"商品类别"_s},  {u"g_bz"_s, u"备注"_s},
      {u"gl_kdrq"_s, u"开单日期"_s},  {u"ghs_name"_s, u"客户名称"_s},
      {u"gl_cbj"_s, u"成本价"_s},     {u"gl_lsj"_s, u"零售价"_s},
      {u"gl_dj"_s, u"单价"_s},        {u"gl_dzl"_s, u"打折率"_s},
      {u"gl_sl"_s, u"数量"_s},        {u"gl_zcb"_s, u"总成本"_s},
      {u"gl_je"_s, u"金额"_s},        {u"gl_tax"_s, u"税率"_s},
      {u"gl_taxdj"_s, u"含税单价"_s}, {u"gl_taxje"_s, u"税额"_s},
      {u"gl_zje"_s, u"总金额"_s},     {u"lr"_s, u"毛利"_s},
      {u"lrl"_s, u"毛利率"_s},        {u"gl_checker"_s, u"审核人"_s},
      {u"gl_chkrq"_s, u"审核日期"_s}, {u"gl_bz"_s, u"商品备注"_s},
      {u"gl_note"_s, u"单据备注"_s},  {u"kh_address"_s, u"联系地址"_s},
      {u"kh_lxr"_s, u"联系人"_s},     {u"kh_tele"_s, u"联系电话"_s},
  };
  for (const auto& [column, caption] : captions) grid->setCaption(column, caption);
  for (const char* hidden : {"dsort", "kh_sn", "ck_sn", "u_sn", "kh_jm", "ls_th", "id", "gl_flag", "g_sccs", "sj"})
    grid->setColumnHidden(QString::fromLatin1(hidden), true);
  for (const char* money : {"yfje", "sfje", "wfje", "yhje", "hkje", "ls_yf", "ls_bzf", "je", "taxje", "zje", "gl_je",
                            "gl_taxje", "gl_zje", "gl_zcb", "lr"}) {
    setMoneyColumnFormat(*grid, QString::fromLatin1(money));
    setMoneySummaryFormat(*grid, QString::fromLatin1(money));
  }
  for (const char* price : {"gl_dj", "gl_taxdj", "gl_cbj", "gl_lsj", "lrl"})
    setMoneyColumnFormat(*grid, QString::fromLatin1(price));
  for (const char* qty : {"sl", "gl_sl"}) {
    setQtyColumnFormat(*grid, QString::fromLatin1(qty));
    setQtySummaryFormat(*grid, QString::fromLatin1(qty));
  }
  setQtyColumnFormat(*grid, u"g_kc"_s);
  for (const char* wide : {"gl_djh", "kh_name", "ghs_name", "g_name", "chkrq", "gl_chkrq"})
    grid->setColumnWidth(QString::fromLatin1(wide), 130);
}

QAction* namedAction(QObject* parent, const QString& name, const QString& text) {
  auto* action = new QAction(text, parent);
  action->setObjectName(name);
  return action;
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

TF_Xsdjcx::TF_Xsdjcx(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Xsdjcx"_s);
  setWindowTitle(u"销售退货查询"_s);
  resize(1000, 700);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  tab = new docs::QueryTab(u"商品销售单据表"_s, this);
  layout->addWidget(tab);
  tab->showKeyField(u"按客户/单据号/单据备注查询："_s);
  tab->showOrderChoices();
  tab->showUnauditAll();
  chartPage = new SalesChartPage;
  tab->addChartView(u"日销售统计图"_s, chartPage, chartPage->chart, u"日销售统计图"_s);
  for (qui::DataGrid* grid : {tab->cxGrid2, tab->cxGrid3}) setCaptions(grid);
  tab->cxGrid2->setQueryModel(&F_DataModule->D_Lsxsd);
  tab->cxGrid3->setQueryModel(&F_DataModule->D_Lsxssp2);
  // A sale returned whole shows its type in red; what is still owed is red, what was received
  // afterwards blue.
  tab->cxGrid2->setRedCells([](const qdb::Query& q, int row, const QString& column) {
    return column.compare(u"gtype"_s, Qt::CaseInsensitive) == 0 && q.columnIndex(u"ls_th"_s) >= 0 &&
           q.value(row, u"gtype"_s).toString() == u"商品销售"_s && q.value(row, u"ls_th"_s).toString() == u"1"_s;
  });
  tab->cxGrid2->setColourRule(u"owed"_s, qui::DataGrid::nonZeroCells(u"wfje"_s), Qt::red);
  tab->cxGrid2->setColourRule(u"receivedLater"_s, qui::DataGrid::nonZeroCells(u"hkje"_s), Qt::blue);

  // "销售收款" (when shown) and "打快递单" stand first.
  btn_Shoukuan = qui::namedButton(tab, u"btn_Shoukuan"_s, u"销售收款"_s);
  btn_Kddy = qui::namedButton(tab, u"btn_Kddy"_s, u"打快递单"_s);
  btn_Zdth = qui::namedButton(tab, u"btn_Zdth"_s, u"整单退货"_s);
  btn_Filter = qui::namedButton(tab, u"btn_Filter"_s, u"数据过滤"_s);
  for (QPushButton* b : {btn_Shoukuan, btn_Kddy, btn_Zdth, btn_Filter}) tab->addCommand(b);
  tab->setAdvancedSearch([this] { advancedSearch(); });
  filterMenu = new QMenu(btn_Filter);
  filterMenu->setObjectName(u"PopupMenu_Filter"_s);
  btnAllDJ = namedAction(filterMenu, u"btnAllDJ"_s, u"所有单据(&W)"_s);
  btnXsd = namedAction(filterMenu, u"btnXsd"_s, u"销售单(&X)"_s);
  btnThd = namedAction(filterMenu, u"btnThd"_s, u"退货单(&Y)"_s);
  btnRQk = namedAction(filterMenu, u"btnRQk"_s, u"欠款单据查询(&Z)"_s);
  filterMenu->addActions({btnAllDJ, btnXsd, btnThd, btnRQk});
  btn_Filter->setMenu(filterMenu);
  connect(btnAllDJ, &QAction::triggered, this, [this] { setKindFilter({}); });
  connect(btnXsd, &QAction::triggered, this, [this] { setKindFilter(u"xs"_s); });
  connect(btnThd, &QAction::triggered, this, [this] { setKindFilter(u"xt"_s); });
  connect(btnRQk, &QAction::triggered, this, [this] { setKindFilter(u"qk"_s); });

  // The list's pop-up menu.
  btnRUnChk = namedAction(tab->cxGrid2, u"btnRUnChk"_s, u"取消审核(&W)"_s);
  btnRZdth = namedAction(tab->cxGrid2, u"btnRZdth"_s, u"整单退货(&X)"_s);
  btnRSk = namedAction(tab->cxGrid2, u"btnRSk"_s, u"单据收款(&Y)"_s);
  btnRHt = namedAction(tab->cxGrid2, u"btnRHt"_s, u"查看合同(&Z)"_s);
  tab->cxGrid2->setContextMenuPolicy(Qt::ActionsContextMenu);
  tab->cxGrid2->addActions({btnRUnChk, btnRZdth, btnRSk, btnRHt});

  tab->search = [this] { search(); };
  for (const auto& [prefix, routine] : unauditRoutines()) tab->addUnauditRoutine(prefix, routine);
  tab->currentChanged = [this] { refreshLowerList(); };
  tab->viewDocument = [this](const QString& docNo) {
    queries::previewDocument(docNo, {.served = {u"XS"_s, u"XT"_s, u"XH"_s}}, this);
  };
  tab->setListPrint(docs::QueryList::Documents,
                    {.title = u"商品销售单据表"_s,
                     .totals = {{u"yfje"_s, u"应付金额合计："_s, u"元"_s}, {u"sfje"_s, u"实付金额合计："_s, u"元"_s}}});
  tab->setListPrint(docs::QueryList::Summary, {.title = u"商品销售总表"_s});
  tab->setListPrint(docs::QueryList::Detail, {.layoutFile = u"xsthmxb.fr3"_s});
  connect(btn_Zdth, &QPushButton::clicked, this, &TF_Xsdjcx::returnWhole);
  connect(btnRZdth, &QAction::triggered, this, &TF_Xsdjcx::returnWhole);
  connect(btn_Shoukuan, &QPushButton::clicked, this, &TF_Xsdjcx::receiveDocument);
  connect(btnRSk, &QAction::triggered, this, &TF_Xsdjcx::receiveDocument);
  connect(btnRUnChk, &QAction::triggered, tab, &docs::QueryTab::unauditCurrent);
  connect(btnRHt, &QAction::triggered, this, &TF_Xsdjcx::viewContract);
  connect(btn_Kddy, &QPushButton::clicked, this, &TF_Xsdjcx::printWaybill);
}

void TF_Xsdjcx::showEvent(QShowEvent* event) {
  freshShow_ = true;
  qui::BaseForm::showEvent(event);
}

// Each showing starts afresh (the kind filter stays); coming back from a dialog of its own
// (receipt, advanced search, preview, the return form) keeps the form as it was.
void TF_Xsdjcx::formActivate() {
  if (!freshShow_) return;
  freshShow_ = false;
  xsdjcx::ensureLedgerDateIndexes();
  xsdjcx::ensureDailyIndex();
  warehouseSn_.clear();
  operatorName_.clear();
  classPrefix_.clear();
  {
    const QSignalBlocker block(tab->rDjb);
    tab->rDjb->setChecked(true);
  }
  {
    const QSignalBlocker content(chartPage->comXs), bars(chartPage->rBar);
    chartPage->comXs->setCurrentIndex(1);  // "销售总数量"
    chartPage->rBar->setChecked(true);
  }
  qui::setPeriodDates(qui::Period::LastMonth, tab->tdate1, tab->tdate2);
  applyRights();
  applyColumnRights();
  tab->runSearch();
}

void TF_Xsdjcx::applyRights() {
  const bool sales = checkRight(kSalesRights, 11);
  const bool returns = checkRight(kSalesRights, 12);
  const bool exchanges = checkRight(kSalesRights, 16);
  tab->btn_UnChk->setEnabled(sales || returns || exchanges);
  btnRUnChk->setEnabled(sales || returns || exchanges);
  tab->btn_UnChkAll->setEnabled(sales && returns && exchanges);
  const bool returning = checkRight(kSalesRights, 2);
  btn_Zdth->setEnabled(returning);
  btnRZdth->setEnabled(returning);
  const bool receipts = strToBool(csZerocost);
  btn_Shoukuan->setVisible(receipts);
  btn_Kddy->setVisible(strToBool(csKddy));
  btnRSk->setEnabled(receipts);
  tab->btn_Prin3->setEnabled(canSeeCost && canSeePrice);
  btnRHt->setVisible(strToBool(csHt));
}

void TF_Xsdjcx::applyColumnRights() {
  docs::applyColumnRights(*tab->cxGrid2, queryColumnRights(), docs::KindGrid::QueryList);
  docs::applyColumnRights(*tab->cxGrid3, queryColumnRights(), docs::KindGrid::QueryLines);
}

xsdjcx::Search TF_Xsdjcx::currentSearch() const {
  xsdjcx::Search s;
  s.from = tab->fromDate();
  s.to = tab->toDate();
  s.key = tab->key();
  s.byAuditDate = tab->byAuditDate();
  s.descending = tab->descending();
  s.kind = kindFilter();
  s.warehouseSn = warehouseSn_;
  s.operatorName = operatorName_;
  s.classPrefix = classPrefix_;
  return s;
}

void TF_Xsdjcx::search() {
  search_ = currentSearch();
  showView();
  if (tab->shownList() == docs::QueryList::Chart) return chartPage->search(search_);
  xsdjcx::Statement st;
  qdb::Query* list = nullptr;
  if (tab->rDjb->isChecked()) {
    st = xsdjcx::documentStatement(search_);
    list = &F_DataModule->Q_Lsxsd;
    tab->cxGrid2->setQueryModel(&F_DataModule->D_Lsxsd);
  } else if (tab->rHzb->isChecked()) {
    st = xsdjcx::summaryStatement(search_);
    list = &F_DataModule->Q_GXsHZ;
    tab->cxGrid2->setQueryModel(&F_DataModule->D_GXsHZ);
  } else {
    st = xsdjcx::detailStatement(search_);
    list = &F_DataModule->Q_GList2;
    tab->cxGrid2->setQueryModel(&F_DataModule->D_GList2);
  }
  openQuery(*list, st.sql, st.params);
  // The discount rate shows on the document lines only.
  tab->cxGrid2->setColumnHidden(u"gl_dzl"_s, true);
  tab->cxGrid3->setColumnHidden(u"gl_dzl"_s, !tab->rDjb->isChecked());
  if (qui::gridHasRows(tab->cxGrid2)) tab->cxGrid2->setCurrentIndex(tab->cxGrid2->model()->index(0, 0));
  refreshLowerList();
  tab->cxGrid2->setFocus();
}

// The document view lists its lines below; the summary the rows of its goods; the detail
// view and the chart have no lower list.
void TF_Xsdjcx::showView() {
  const bool documents = tab->rDjb->isChecked();
  const bool summary = tab->rHzb->isChecked();
  tab->cxGrid3->setVisible(documents || summary);
  tab->linesLabel->setVisible(documents || summary);
  tab->setNumberColumn(u"gl_djh"_s);
  if (documents)
    tab->setExportChoices(u"单据表(&Y)"_s, u"单据的详细信息(&Z)"_s);
  else if (summary)
    tab->setExportChoices(u"汇总表(&Y)"_s, u"单据明细表(&Z)"_s);
  else
    tab->setExportChoices(u"明细表"_s, {});
}

void TF_Xsdjcx::refreshLowerList() {
  if (tab->rDjb->isChecked()) {
    tab->cxGrid3->setQueryModel(&F_DataModule->D_Lsxssp2);
    const QString number = tab->currentNumber();
    qdb::Query& lines = F_DataModule->Q_Lsxssp2;
    if (number.isEmpty()) {
      lines.close();
      return tab->setLinesCaption({});
    }
    const xsdjcx::Statement st = xsdjcx::documentLinesStatement(number);
    openQuery(lines, st.sql, st.params);
    tab->setLinesCaption(number + u"  "_s + tab->currentValue(u"kh_name"_s).toString());
  } else if (tab->rHzb->isChecked()) {
    tab->cxGrid3->setQueryModel(&F_DataModule->D_GList);
    const QString goods = tab->currentValue(u"g_sn"_s).toString();
    qdb::Query& rows = F_DataModule->Q_GList;
    if (goods.isEmpty()) {
      rows.close();
      return tab->setLinesCaption({});
    }
    const xsdjcx::Statement st = xsdjcx::detailStatement(search_, goods);
    openQuery(rows, st.sql, st.params);
    tab->setLinesCaption(tab->currentValue(u"g_name"_s).toString());
  } else {
    tab->setLinesCaption({});
  }
}

void TF_Xsdjcx::setKindFilter(const QString& kind) {
  kindFilter() = kind;
  tab->runSearch();
}

void TF_Xsdjcx::returnWhole() {
  if (!btn_Zdth->isEnabled()) return;
  if (tab->shownList() == docs::QueryList::Chart) return qui::info(u"整单退货不能在统计图界面完成！"_s);
  const QString number = tab->commandNumber();
  if (number.isEmpty()) return;
  if (!number.startsWith(u"XS"_s)) return qui::info(u"单据"_s + number + u"不能退货，只有“XS”开头的单据才能退货！"_s);
  const docs::DocumentTables& sales = sales::saleKind().tables;
  const QString returned = queryValue(u"select ifnull(ls_th, 0) from [%1] where [%2] = :n and [%3] = 1 limit 1"_s.arg(
                                          sales.header, sales.number, sales.status),
                                      {{u"n"_s, number}});
  // Only an audited sale is returned whole, and only once.
  if (returned.isEmpty()) return;
  if (returned == u"1"_s) return qui::info(docs::wholeReturnRepeated());
  QDialog* returns = commandForm(u"TF_Xsth"_s);
  if (!returns) return;
  if (!QMetaObject::invokeMethod(returns, "startWholeReturn", Q_ARG(QString, number))) return;
  // Opened from the return form, the query closes and that form goes on with the lines.
  if (openMode == u"xsth"_s) {
    close();
    return;
  }
  qui::runModal(*returns);
  openCustomerQuery();
  tab->runSearch();
}

void TF_Xsdjcx::receiveDocument() {
  if (!strToBool(csZerocost)) return;
  if (!tab->rDjb->isChecked()) return qui::info(u"收款只能在“单据表”进行！"_s);
  const QString number = tab->currentNumber();
  if (number.isEmpty() || number.startsWith(u"XH"_s)) return;
  const auto amount = [this](const char* column) { return tab->currentValue(QString::fromLatin1(column)).toDouble(); };
  const double due = amount("yfje"), paid = amount("sfje") + amount("hkje");
  const bool settled = number.startsWith(u"XS"_s) ? std::abs(due) <= std::abs(amount("yhje") + paid) + 0.000001
                                                  : paid <= due + 0.000001;
  if (settled) return qui::info(u"该单据不需要收款！"_s);
  QDialog* dialog = commandForm(u"TF_Yskgl_Sk"_s);
  if (!dialog) return;
  passDjh = number;
  returnValue.clear();
  qui::runModal(*dialog);
  const bool saved = !returnValue.isEmpty();
  returnValue.clear();
  passDjh.clear();
  if (saved) tab->runSearch();
}

void TF_Xsdjcx::advancedSearch() {
  if (tab->shownList() == docs::QueryList::Chart) return;
  auto* dialog = qobject_cast<docs::FilterDialog*>(commandForm(u"TF_Xsth_Search"_s));
  if (!dialog) return;
  callerForm = u"xsdjcx"_s;
  passDjh.clear();
  openParam.clear();
  const std::optional<docs::SearchFilter> filter = dialog->run();
  callerForm.clear();
  openParam.clear();
  passDjh.clear();
  if (!filter) return;
  tab->tdate1->setDate(QDate::fromString(filter->from, u"yyyy-MM-dd"_s));
  tab->tdate2->setDate(QDate::fromString(filter->to, u"yyyy-MM-dd"_s));
  tab->tchkKey->setText(filter->partyName);
  warehouseSn_ = filter->warehouseSn;
  operatorName_ = filter->operatorName;
  classPrefix_ = filter->classSn;
  tab->runSearch();
}

void TF_Xsdjcx::viewContract() {
  const QString contract = tab->currentValue(u"ht_sn"_s).toString();
  if (contract.isEmpty()) return;
  QDialog* viewer = commandForm(u"TF_Htgl_Chakan"_s);
  if (!viewer) return;
  openParam = contract;
  qui::runModal(*viewer);
  openParam.clear();
}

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

bool TF_Xsdjcx::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2) {
    tab->runSearch();
    return true;
  }
  return chartPage->handleKey(event);
}

void TF_Xsdjcx::formClose() {
  for (qdb::Query* q :
       {&F_DataModule->Q_Lsxsd, &F_DataModule->Q_Lsxssp2, &F_DataModule->Q_GXsHZ, &F_DataModule->Q_GList,
        &F_DataModule->Q_GList2, &F_DataModule->Q_GoodsCX, &F_DataModule->Q_ChartXsdjcs})
    q->close();
  // A return form waiting behind shows the lines a whole return gave it.
  if (F_DataModule->Q_Xsth.isOpen()) F_DataModule->Q_Xsth.refresh();
}

QUARROW_COMMAND_FORM(TF_Xsdjcx, F_Xsdjcx)
