#include "purchasing/jthcx.h"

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

#include "core/columns.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/partners.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "coreui/listprint.h"
#include "documents/columnrights.h"
#include "documents/documentservice.h"
#include "documents/filterdialog.h"
#include "documents/querytab.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "purchasing/purchasepreview.h"
#include "purchasing/receiptrules.h"
#include "purchasing/returnrules.h"
#include "purchasing/wholereturn.h"

using namespace Qt::StringLiterals;

namespace {

// The kinds the query lists: receipts and purchase returns, un-audited through their services.
QList<docs::DocumentService*> unauditKinds() {
  static purchasing::ReceiptRules receipts;
  static purchasing::ReturnRules returns;
  static docs::DocumentService receiptService(receipts), returnService(returns);
  return {&receiptService, &returnService};
}

const QString kPurchaseRights = u"cggl"_s;

// One caption per column name, shared by every grid of the form.
void setCaptions(qui::DataGrid* grid) {
  static const QList<QPair<QString, QString>> captions{
      {u"djh"_s, u"单据号"_s},        {u"rq"_s, u"开单日期"_s},
      {u"gtype"_s, u"单据类型"_s},    {u"ghs_name"_s, u"供货商名称"_s},
      {u"yfje"_s, u"应付金额"_s},     {u"sfje"_s, u"实付金额"_s},
      {u"wfje"_s, u"欠款金额"_s},     {u"yhje"_s, u"优惠金额"_s},
      {u"hkje"_s, u"付款金额"_s},     {u"ck_name"_s, u"仓库"_s},
      {u"u_name"_s, u"经办人"_s},     {u"a_name"_s, u"操作员"_s},
      {u"checker"_s, u"审核人"_s},    {u"chkrq"_s, u"审核日期"_s},
      {u"dnote"_s, u"备注"_s},        {u"j_sn2"_s, u"原始单号"_s},
      {u"ht_sn"_s, u"合同编号"_s},    {u"j_yf"_s, u"运费"_s},
      {u"j_bzf"_s, u"包装费"_s},      {u"j_yffs"_s, u"付费方式"_s},
      {u"g_sn"_s, u"商品编号"_s},     {u"g_name"_s, u"商品名称"_s},
      {u"dw_name"_s, u"单位"_s},      {u"sl"_s, u"数量"_s},
      {u"je"_s, u"金额"_s},           {u"taxje"_s, u"税额"_s},
      {u"zje"_s, u"总金额"_s},        {u"g_kc"_s, u"库存数量"_s},
      {u"gg_name"_s, u"规格型号"_s},  {u"color_name"_s, u"颜色"_s},
      {u"gc_name"_s, u"商品类别"_s},  {u"g_bz"_s, u"备注"_s},
      {u"gl_kdrq"_s, u"开单日期"_s},  {u"gl_djh"_s, u"单据号"_s},
      {u"gl_dj"_s, u"单价"_s},        {u"gl_dzl"_s, u"打折率"_s},
      {u"gl_sl"_s, u"数量"_s},        {u"gl_je"_s, u"金额"_s},
      {u"gl_tax"_s, u"税率"_s},       {u"gl_taxdj"_s, u"含税单价"_s},
      {u"gl_taxje"_s, u"税额"_s},     {u"gl_zje"_s, u"总金额"_s},
      {u"gl_djh2"_s, u"原始单号"_s},  {u"gl_checker"_s, u"审核人"_s},
      {u"gl_chkrq"_s, u"审核日期"_s}, {u"gl_bz"_s, u"商品备注"_s},
      {u"gl_note"_s, u"单据备注"_s},
  };
  for (const auto& [column, caption] : captions) grid->setCaption(column, caption);
  for (const char* hidden : {"dsort", "ghs_sn", "ck_sn", "u_sn", "ghs_jm", "j_th", "id", "gl_flag", "g_sccs"})
    grid->setColumnHidden(QString::fromLatin1(hidden), true);
  for (const char* money :
       {"yfje", "sfje", "wfje", "yhje", "hkje", "j_yf", "j_bzf", "je", "taxje", "zje", "gl_je", "gl_taxje", "gl_zje"}) {
    setMoneyColumnFormat(*grid, QString::fromLatin1(money));
    setMoneySummaryFormat(*grid, QString::fromLatin1(money));
  }
  for (const char* price : {"gl_dj", "gl_taxdj"}) setMoneyColumnFormat(*grid, QString::fromLatin1(price));
  for (const char* qty : {"sl", "gl_sl"}) {
    setQtyColumnFormat(*grid, QString::fromLatin1(qty));
    setQtySummaryFormat(*grid, QString::fromLatin1(qty));
  }
  setQtyColumnFormat(*grid, u"g_kc"_s);
  for (const char* wide : {"djh", "gl_djh", "ghs_name", "g_name", "chkrq", "gl_chkrq"})
    grid->setColumnWidth(QString::fromLatin1(wide), 130);
}

QAction* namedAction(QObject* parent, const QString& name, const QString& text) {
  auto* action = new QAction(text, parent);
  action->setObjectName(name);
  return action;
}

int currentRow(const qui::DataGrid* grid) {
  const QModelIndex current = grid->currentIndex();
  return current.isValid() ? current.row() : 0;
}

QString textAt(const qui::DataGrid* grid, const QString& column) {
  if (!qui::gridHasRows(grid)) return {};
  return grid->query()->value(currentRow(grid), column).toString();
}

double numberAt(const qui::DataGrid* grid, const QString& column) {
  if (!qui::gridHasRows(grid)) return 0;
  return grid->query()->value(currentRow(grid), column).toDouble();
}

}  // namespace

TF_Jthcx::TF_Jthcx(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Jthcx"_s);
  setWindowTitle(u"进退货查询"_s);
  resize(1000, 700);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  tab = new docs::QueryTab(u"采购单据表"_s, this);
  layout->addWidget(tab);
  tab->showKeyField(u"按供货商/单据号/单据备注查询："_s);
  tab->showOrderChoices();
  tab->showUnauditAll();
  for (qui::DataGrid* grid : {tab->cxGrid2, tab->cxGrid3}) setCaptions(grid);
  tab->cxGrid2->setQueryModel(&F_DataModule->D_Jhd);
  tab->cxGrid3->setQueryModel(&F_DataModule->D_Jhsp2);
  // A receipt returned whole shows its type in red; what is still owed is red, what was paid
  // afterwards blue.
  tab->cxGrid2->setRedCells([](const qdb::Query& q, int row, const QString& column) {
    return column.compare(u"gtype"_s, Qt::CaseInsensitive) == 0 && q.columnIndex(u"j_th"_s) >= 0 &&
           q.value(row, u"gtype"_s).toString() == u"采购进货"_s && q.value(row, u"j_th"_s).toString() == u"1"_s;
  });
  tab->cxGrid2->setColourRule(u"owed"_s, qui::DataGrid::nonZeroCells(u"wfje"_s), Qt::red);
  tab->cxGrid2->setColourRule(u"paidLater"_s, qui::DataGrid::nonZeroCells(u"hkje"_s), Qt::blue);
  tab->cxGrid2->setToolTip(u"已做过“整单退货”的采购单，“类型”字段显示为红色文字。"_s);

  btn_Zdth = qui::namedButton(tab, u"btn_Zdth"_s, u"整单退货"_s);
  btn_Fukuan = qui::namedButton(tab, u"btn_Fukuan"_s, u"采购付款"_s);
  btn_Filter = qui::namedButton(tab, u"btn_Filter"_s, u"数据过滤"_s);
  for (QPushButton* b : {btn_Zdth, btn_Fukuan, btn_Filter}) tab->addCommand(b);
  tab->setAdvancedSearch([this] { advancedSearch(); });
  filterMenu = new QMenu(btn_Filter);
  filterMenu->setObjectName(u"PopupMenu_Filter"_s);
  btnAllDJ = namedAction(filterMenu, u"btnAllDJ"_s, u"所有单据(&W)"_s);
  btnJhd = namedAction(filterMenu, u"btnJhd"_s, u"进货单(&X)"_s);
  btnThd = namedAction(filterMenu, u"btnThd"_s, u"退货单(&Y)"_s);
  btnRQk = namedAction(filterMenu, u"btnRQk"_s, u"欠款单据查询(&Z)"_s);
  filterMenu->addActions({btnAllDJ, btnJhd, btnThd, btnRQk});
  btn_Filter->setMenu(filterMenu);
  connect(btnAllDJ, &QAction::triggered, this, [this] { setKindFilter({}); });
  connect(btnJhd, &QAction::triggered, this, [this] { setKindFilter(u"cj"_s); });
  connect(btnThd, &QAction::triggered, this, [this] { setKindFilter(u"ct"_s); });
  connect(btnRQk, &QAction::triggered, this, [this] { setKindFilter(u"qk"_s); });

  // The list's and the lines' popup menus.
  btnRUnChk = namedAction(tab->cxGrid2, u"btnRUnChk"_s, u"取消审核(&W)"_s);
  btnRZdth = namedAction(tab->cxGrid2, u"btnRZdth"_s, u"整单退货(&X)"_s);
  btnRSk = namedAction(tab->cxGrid2, u"btnRSk"_s, u"单据付款(&Y)"_s);
  btnRHt = namedAction(tab->cxGrid2, u"btnRHt"_s, u"查看合同(&Z)"_s);
  tab->cxGrid2->setContextMenuPolicy(Qt::ActionsContextMenu);
  tab->cxGrid2->addActions({btnRUnChk, btnRZdth, btnRSk, btnRHt});
  btnRTh = namedAction(tab->cxGrid3, u"btnRTh"_s, u"退货(&Z)"_s);
  tab->cxGrid3->setContextMenuPolicy(Qt::ActionsContextMenu);
  tab->cxGrid3->addAction(btnRTh);

  tab->search = [this] { search(); };
  for (docs::DocumentService* kind : unauditKinds()) tab->addUnauditKind(*kind);
  tab->currentChanged = [this] { refreshLowerList(); };
  tab->viewDocument = [this](const QString& docNo) { previewPurchaseDocument(docNo, this); };
  // The list prints; printing needs the cost right.
  tab->setListPrint(docs::QueryList::Documents,
                    {.title = u"采购进货单据表"_s,
                     .totals = {{u"yfje"_s, u"应付金额合计："_s, u"元"_s}, {u"sfje"_s, u"实付金额合计："_s, u"元"_s}}});
  tab->setListPrint(docs::QueryList::Summary, {.title = u"商品采购进货汇总表"_s});
  tab->setListPrint(docs::QueryList::Detail, {.layoutFile = u"jthmxb.fr3"_s});
  connect(btn_Zdth, &QPushButton::clicked, this, &TF_Jthcx::returnWhole);
  connect(btnRZdth, &QAction::triggered, this, &TF_Jthcx::returnWhole);
  connect(btnRTh, &QAction::triggered, this, &TF_Jthcx::returnWhole);
  connect(btn_Fukuan, &QPushButton::clicked, this, &TF_Jthcx::payDocument);
  connect(btnRSk, &QAction::triggered, this, &TF_Jthcx::payDocument);
  connect(btnRUnChk, &QAction::triggered, tab, &docs::QueryTab::unauditCurrent);
  connect(btnRHt, &QAction::triggered, this, &TF_Jthcx::viewContract);
}

void TF_Jthcx::showEvent(QShowEvent* event) {
  freshShow_ = true;
  qui::BaseForm::showEvent(event);
}

// Each showing starts afresh; coming back from a dialog of its own (payment, advanced search,
// preview, the return form) keeps the form as it was.
void TF_Jthcx::formActivate() {
  if (!freshShow_) return;
  freshShow_ = false;
  jthcx::ensureLedgerDateIndexes();
  passReturnDjh.clear();
  kind_.clear();
  {
    const QSignalBlocker block(tab->rDjb);
    tab->rDjb->setChecked(true);
  }
  qui::setPeriodDates(qui::Period::LastMonth, tab->tdate1, tab->tdate2);
  applyRights();
  applyColumnRights();
  search();
}

void TF_Jthcx::applyRights() {
  const bool receipts = checkRight(kPurchaseRights, 10);
  const bool returns = checkRight(kPurchaseRights, 11);
  tab->btn_UnChk->setEnabled(receipts || returns);
  btnRUnChk->setEnabled(receipts || returns);
  tab->btn_UnChkAll->setEnabled(receipts && returns);
  const bool returning = checkRight(kPurchaseRights, 2);
  for (QObject* o : std::initializer_list<QObject*>{btn_Zdth, btnRZdth, btnRTh}) o->setProperty("enabled", returning);
  const bool payments = strToBool(csBarunique);
  btn_Fukuan->setVisible(payments);
  btnRSk->setEnabled(payments);
  tab->btn_Prin3->setEnabled(canSeeCost);
  btnRHt->setVisible(strToBool(csHt));
}

// The columns of both grids that follow the operator's rights and the settings, as the
// document forms have theirs.
namespace {

const docs::ColumnRights& queryColumnRights() {
  using docs::KindGrid;
  static const docs::KindGrids both = KindGrid::QueryList | KindGrid::QueryLines;
  static const docs::ColumnRights rights{
      {both, {u"hkje"_s}, {.settings = {&csBarunique}}},
      {both, {u"j_yf"_s, u"j_bzf"_s, u"j_yffs"_s}, {.settings = {&csKddy}}},
      {both, {u"yfje"_s, u"sfje"_s, u"wfje"_s, u"yhje"_s, u"gl_dj"_s, u"zje"_s, u"gl_zje"_s}, {.costRight = true}},
      {both,
       {u"gl_tax"_s, u"gl_taxdj"_s, u"je"_s, u"gl_je"_s, u"taxje"_s, u"gl_taxje"_s},
       {.costRight = true, .settings = {&csHs}}},
      {both, {u"j_sn2"_s, u"gl_djh2"_s}, {.settings = {&csYsdh}}},
      {both, {u"ht_sn"_s}, {.settings = {&csHt}}},
      {KindGrid::QueryLines, {u"gl_dzl"_s}, {.costRight = true, .settings = {&csJhzk}}}};
  return rights;
}

}  // namespace

void TF_Jthcx::applyColumnRights() {
  docs::applyColumnRights(*tab->cxGrid2, queryColumnRights(), docs::KindGrid::QueryList);
  docs::applyColumnRights(*tab->cxGrid3, queryColumnRights(), docs::KindGrid::QueryLines);
}

// The discount rate shows on the document lines only.
void TF_Jthcx::showDiscountOnDocumentLines() {
  tab->cxGrid2->setColumnHidden(u"gl_dzl"_s, true);
  tab->cxGrid3->setColumnHidden(u"gl_dzl"_s, !tab->rDjb->isChecked());
}

jthcx::Search TF_Jthcx::currentSearch() const {
  jthcx::Search s;
  s.from = tab->fromDate();
  s.to = tab->toDate();
  s.key = tab->key();
  s.byAuditDate = tab->byAuditDate();
  s.descending = tab->descending();
  s.kind = kind_;
  s.warehouseSn = warehouseSn_;
  s.operatorName = operatorName_;
  s.classPrefix = classPrefix_;
  return s;
}

void TF_Jthcx::search() {
  search_ = currentSearch();
  showView();
  jthcx::Statement st;
  qdb::Query* list = nullptr;
  if (tab->rDjb->isChecked()) {
    st = jthcx::documentStatement(search_);
    list = &F_DataModule->Q_Jhd;
    tab->cxGrid2->setQueryModel(&F_DataModule->D_Jhd);
  } else if (tab->rHzb->isChecked()) {
    st = jthcx::summaryStatement(search_);
    list = &F_DataModule->Q_GoodsHZ;
    tab->cxGrid2->setQueryModel(&F_DataModule->D_GoodsHZ);
  } else {
    st = jthcx::detailStatement(search_);
    list = &F_DataModule->Q_GoodsList;
    tab->cxGrid2->setQueryModel(&F_DataModule->D_GoodsList);
  }
  openQuery(*list, st.sql, st.params);
  showDiscountOnDocumentLines();
  if (qui::gridHasRows(tab->cxGrid2)) tab->cxGrid2->setCurrentIndex(tab->cxGrid2->model()->index(0, 0));
  refreshLowerList();
  tab->cxGrid2->setFocus();
}

// The document view lists its lines below; the summary the rows of its goods; the detail
// view has no lower list.
void TF_Jthcx::showView() {
  const bool documents = tab->rDjb->isChecked();
  const bool summary = tab->rHzb->isChecked();
  tab->cxGrid3->setVisible(documents || summary);
  tab->linesLabel->setVisible(documents || summary);
  tab->setNumberColumn(documents ? u"djh"_s : u"gl_djh"_s);
  if (documents)
    tab->setExportChoices(u"采购单据表(&Y)"_s, u"单据的详细信息(&Z)"_s);
  else if (summary)
    tab->setExportChoices(u"汇总表(&Y)"_s, u"商品采购明细表(&Z)"_s);
  else
    tab->setExportChoices(u"明细表"_s, {});
}

void TF_Jthcx::refreshLowerList() {
  qui::DataGrid* lower = tab->cxGrid3;
  if (tab->rDjb->isChecked()) {
    lower->setQueryModel(&F_DataModule->D_Jhsp2);
    const QString number = textAt(tab->cxGrid2, u"djh"_s);
    qdb::Query& lines = F_DataModule->Q_Jhsp2;
    if (number.isEmpty()) {
      lines.close();
      tab->setLinesCaption({});
      return;
    }
    const jthcx::Statement st = jthcx::documentLinesStatement(number);
    openQuery(lines, st.sql, st.params);
    tab->setLinesCaption(number + u"  "_s + textAt(tab->cxGrid2, u"ghs_name"_s));
  } else if (tab->rHzb->isChecked()) {
    lower->setQueryModel(&F_DataModule->D_GoodsList);
    const QString goods = textAt(tab->cxGrid2, u"g_sn"_s);
    qdb::Query& rows = F_DataModule->Q_GoodsList;
    if (goods.isEmpty()) {
      rows.close();
      tab->setLinesCaption({});
      return;
    }
    const jthcx::Statement st = jthcx::detailStatement(search_, goods);
    openQuery(rows, st.sql, st.params);
    tab->setLinesCaption(textAt(tab->cxGrid2, u"g_name"_s));
  } else {
    tab->setLinesCaption({});
  }
  btnRTh->setEnabled(btn_Zdth->isEnabled() && qui::gridHasRows(lower));
}

void TF_Jthcx::setKindFilter(const QString& kind) {
  kind_ = kind;
  search();
}

QString TF_Jthcx::commandNumber() const { return tab->commandNumber(); }

void TF_Jthcx::returnWhole() {
  if (!btn_Zdth->isEnabled()) return;
  const QString number = commandNumber();
  if (number.isEmpty()) return;
  if (const QString refusal = purchasing::wholeReturnRefusal(number); !refusal.isEmpty()) return qui::info(refusal);
  const docs::DocumentTables& receipts = purchasing::receiptKind().tables;
  if (queryValue(u"select 1 from [%1] where [%2] = :n"_s.arg(receipts.header, receipts.number), {{u"n"_s, number}})
          .isEmpty())
    return;
  // The return form takes the receipt's header and lines from passReturnDjh
  // (purchasing::copyReceiptIntoReturn) and, when saved, marks the receipt as returned whole.
  passReturnDjh = number;
  if (openMode == u"cgth"_s) {
    close();
    return;
  }
  QDialog* returns = commandForm(u"TF_Cgth"_s);
  if (!returns) return;
  qui::runModal(*returns);
  openSupplierQuery();
  search();
}

void TF_Jthcx::payDocument() {
  if (!strToBool(csBarunique)) return;
  if (!tab->rDjb->isChecked()) return qui::info(u"付款只能在“单据表”进行！"_s);
  const QString number = textAt(tab->cxGrid2, u"djh"_s);
  if (number.isEmpty()) return;
  const double due = numberAt(tab->cxGrid2, u"yfje"_s);
  const double paid = numberAt(tab->cxGrid2, u"sfje"_s) + numberAt(tab->cxGrid2, u"hkje"_s);
  const bool settled = number.startsWith(u"CJ"_s) ? paid + numberAt(tab->cxGrid2, u"yhje"_s) >= due - 0.000001
                                                  : paid <= due + 0.000001;
  if (settled) return qui::info(u"该单据不需要付款！"_s);
  QDialog* dialog = commandForm(u"TF_Yfkgl_Fk"_s);
  if (!dialog) return;
  passDjh = number;
  returnValue.clear();
  qui::runModal(*dialog);
  const bool saved = !returnValue.isEmpty();
  returnValue.clear();
  passDjh.clear();
  if (saved) search();
}

void TF_Jthcx::advancedSearch() {
  auto* dialog = qobject_cast<docs::FilterDialog*>(commandForm(u"TF_Cgth_Zdth_Search"_s));
  if (!dialog) return;
  callerForm = u"cgth_zdth"_s;
  passDjh.clear();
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
  search();
}

void TF_Jthcx::viewContract() {
  const QString contract = textAt(tab->cxGrid2, u"ht_sn"_s);
  if (contract.isEmpty()) return;
  QDialog* viewer = commandForm(u"TF_Htgl_Chakan"_s);
  if (!viewer) return;
  openParam = contract;
  qui::runModal(*viewer);
  openParam.clear();
}

bool TF_Jthcx::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2) {
    search();
    return true;
  }
  return false;
}

void TF_Jthcx::formClose() {
  for (qdb::Query* q :
       {&F_DataModule->Q_Jhd, &F_DataModule->Q_Jhsp2, &F_DataModule->Q_GoodsList, &F_DataModule->Q_GoodsHZ})
    q->close();
  // The return form shows the lines a whole-document return gave it.
  if (F_DataModule->Q_Thsp.isOpen()) F_DataModule->Q_Thsp.refresh();
}

QUARROW_COMMAND_FORM(TF_Jthcx, F_Jthcx)
