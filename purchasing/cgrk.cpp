#include "purchasing/cgrk.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "coreui/listprint.h"
#include "documents/columnrights.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/report/report.h"
#include "platform/ui/activation.h"
#include "platform/ui/builders.h"
#include "platform/ui/caller.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "purchasing/warehousingqueries.h"
#include "queries/lowerpanel.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgrk, F_Cgrk)

namespace {

purchasing::WarehousingRules& warehousingRules() {
  static purchasing::WarehousingRules rules;
  return rules;
}

QString todayText() { return qos::Clock::today().toString(u"yyyy-MM-dd"_s); }

QString cell(const qui::DataGrid* grid, const QString& column) {
  qdb::Query* q = grid->query();
  if (!q || !q->isOpen() || q->recordCount() == 0) return {};
  const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
  return q->value(row, column).toString();
}

void captions(qui::DataGrid* grid, const QList<std::pair<QString, QString>>& shown) {
  for (const auto& [column, caption] : shown) grid->setCaption(column, caption);
}

void hideColumns(qui::DataGrid* grid, std::initializer_list<const char*> columns) {
  for (const char* c : columns) grid->setColumnHidden(QString::fromLatin1(c), true);
}

// A quantity column summed in the footer, and so in the list print's "合计".
void quantityWithSum(qui::DataGrid& grid, const QString& column) {
  setQtyColumnFormat(grid, column);
  setQtySummaryFormat(grid, column);
}

}  // namespace

TF_Cgrk::TF_Cgrk(QWidget* parent) : docs::DocumentForm(warehousingRules(), parent) {
  setObjectName(u"F_Cgrk"_s);
  btnAddOld->setText(u"商品添加(F2)"_s);
  trksl = new QDoubleSpinBox(cxTab1);
  trksl->setObjectName(u"trksl"_s);
  trksl->setRange(-1e12, 1e12);
  trksl->setDecimals(qtyDecimals);
  trksl->setReadOnly(true);
  trksl->setFocusPolicy(Qt::NoFocus);
  trksl->setButtonSymbols(QAbstractSpinBox::NoButtons);
  addHeaderField(u"入库数量："_s, trksl);
  captions(cxGrid, {{u"g_sn"_s, u"商品编号"_s},
                    {u"g_name"_s, u"商品名称"_s},
                    {u"dw_name"_s, u"单位"_s},
                    {u"gg_name"_s, u"规格型号"_s},
                    {u"color_name"_s, u"颜色"_s},
                    {u"rk_sl"_s, u"入库数量"_s},
                    {u"j_sn"_s, u"进货单号"_s},
                    {u"t_jhrq"_s, u"交货日期"_s}});
  hideColumns(cxGrid, {"id", "id2", "a_name", "g_jm", "gl_djh"});
  buildPendingTab();
  buildQueryTab();
  buildOpenReceiptsTab();
  connect(cxPageControl, &QTabWidget::currentChanged, this, [this](int index) {
    if (cxPageControl->widget(index) == cxTab4) searchOpenReceipts();
  });
}

// ---- entry tab ----

void TF_Cgrk::showEntryLines() {
  numberLabel->setText(entry().number());
  openGridViewData(entry().number());
  updateBottomJe();
  comUser->setFocus();
}

qdb::Query& TF_Cgrk::lineQuery() { return F_DataModule->Q_Rksp; }

qdb::QueryModel& TF_Cgrk::lineModel() { return F_DataModule->D_Rksp; }

void TF_Cgrk::openLines(const QString& number) {
  openQuery(F_DataModule->Q_Rksp,
            u"select r.id, r.gl_djh, r.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, r.rk_sl, r.j_sn, r.t_jhrq, "
            "r.id2, r.a_name, g.g_jm from jxc_rksp r left join jxc_goods g on g.g_sn = r.g_sn "
            "where r.gl_djh = :no and r.a_name = :op order by r.id"_s,
            {{u"no"_s, number}, {u"op"_s, curOperatorName}});
}

void TF_Cgrk::resetHeader() {
  trksl->setValue(0);
  openParam.clear();
  openMode.clear();
  dialogFlag.clear();
  tKey->clear();
  tKey4->clear();
  const QDate today = qos::Clock::today();
  tdate41->setDate(QDate(today.year(), today.month(), 1));
  tdate42->setDate(today);
}

void TF_Cgrk::updateBottomJe() {
  const bool lines = hasLines();
  showLineButtons(lines);
  // Supplier and warehouse are those of the receipts the lines come from.
  for (QWidget* w :
       {static_cast<QWidget*>(comCk), static_cast<QWidget*>(partyBox), static_cast<QWidget*>(btnSeleParty)})
    w->setEnabled(!lines);
  trksl->setValue(queryValue(u"select ifnull(sum(rk_sl), 0) from jxc_rksp where gl_djh = :no and a_name = :op "
                             "and g_sn <> '00000000'"_s,
                             {{u"no"_s, entry().number()}, {u"op"_s, curOperatorName}})
                      .toDouble());
}

QString TF_Cgrk::barcodeGoods(const QString& code) {
  const QString goods = docs::goodsWithOpenLine(purchasing::receiptWarehousing(), code,
                                                getComboSn(comCk, comCk->currentIndex()));
  if (goods.isEmpty()) qui::info(u"没有找到与该条码匹配的商品，\r\n\r\n或收货已完成。请检查！"_s);
  return goods;
}

std::optional<QVariantMap> TF_Cgrk::barcodeLine(const QString& goodsSn) {
  const std::optional<docs::OpenSourceLine> open = docs::firstOpenSourceLine(purchasing::receiptWarehousing(), goodsSn,
                                                                             getComboSn(comCk, comCk->currentIndex()));
  if (!open) return std::nullopt;
  const QString id2 = open->id2, receipt = open->sourceNo;
  if (!queryValue(u"select 1 from jxc_rksp where gl_djh = :no and id2 = :id2 limit 1"_s,
                  {{u"no"_s, entry().number()}, {u"id2"_s, id2}})
           .isEmpty()) {
    qui::info(u"该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"_s);
    return std::nullopt;
  }
  return QVariantMap{
      {u"g_sn"_s, goodsSn}, {u"rk_sl"_s, 1}, {u"j_sn"_s, receipt}, {u"id2"_s, id2}, {u"t_jhrq"_s, todayText()}};
}

docs::SaveRequest TF_Cgrk::saveRequest() {
  docs::SaveRequest r;
  r.values = {{purchasing::kEntryNumber, entry().number()}, {purchasing::kSupplier, curGhsSn}};
  return r;
}

void TF_Cgrk::prepareShowing() {
  if (csCgyh == u"1" && curRoleSn != u"100001")
    fillComboKeyedWhere(comCk3, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s,
                        u"instr(',' || ck_asn, ',' || :op || ',') > 0"_s, {}, {{u"op"_s, curOperatorSn}});
  else
    fillComboKeyed(comCk3, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s, u"所有仓库"_s);
  comCk3->setCurrentIndex(0);
  const bool audit = checkRight(u"cggl"_s, 9), unaudit = checkRight(u"cggl"_s, 12);
  cxTab2->btn_Check->setEnabled(audit);
  btnRChk->setEnabled(audit);
  cxTab3->btn_UnChkAll->setEnabled(unaudit);
  setQtyColumnFormat(*cxGrid, u"rk_sl"_s);
  setQtySummaryFormat(*cxGrid, u"rk_sl"_s);
  setQtyColumnFormat(*cxTab2->cxGrid21, u"rk_zsl"_s);
  setQtySummaryFormat(*cxTab2->cxGrid21, u"rk_zsl"_s);
  setQtyColumnFormat(*cxTab2->cxGrid22, u"rk_sl"_s);
  for (const char* c : {"jh_rksl", "jh_sl"}) setQtyColumnFormat(*cxGrid42, QString::fromLatin1(c));
  for (const char* c : {"j_yfje", "j_sfje"}) setMoneyColumnFormat(*cxGrid41, QString::fromLatin1(c));
  for (const char* c : {"jh_taxdj", "jh_zje"}) setMoneyColumnFormat(*cxGrid42, QString::fromLatin1(c));
  docs::applyColumnRights(*cxGrid41, kind().columnRights, docs::KindGrid::MemberList);
  docs::applyColumnRights(*cxGrid42, kind().columnRights, docs::KindGrid::MemberLines);
}

bool TF_Cgrk::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2 && cxPageControl->currentWidget() == cxTab4 &&
      !(partyPanel && partyPanel->isVisible())) {
    searchOpenReceipts();
    return true;
  }
  return docs::DocumentForm::formKeyDown(event);
}

void TF_Cgrk::previewSaved(const QString& docNo) {
  if (docNo.isEmpty()) return;
  setPrinPara(docNo, u"2"_s);
  qreport::Report* report = preparedReport();
  if (!report) return;
  report->setVariable(u"comName"_s, companyName);
  report->setVariable(u"comTele"_s, companyTele);
  report->setVariable(u"comAddress"_s, companyAddress);
  report->setVariable(u"gldjh"_s, docNo);
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q,
            u"select c.ck_name, h.rk_rq, h.rk_note, u.u_name, s.ghs_name, s.ghs_lxr, s.ghs_tele, s.ghs_address "
            "from jxc_rkd h left join jxc_ckxx c on c.ck_sn = h.ck_sn left join jxc_user u on u.u_sn = h.u_sn "
            "left join jxc_ghsxx s on s.ghs_sn = h.ghs_sn where h.gl_djh = :n order by h.rk_status desc limit 1"_s,
            {{u"n"_s, docNo}});
  if (!q.eof()) {
    const char* names[] = {"ckName", "jhDate", "Note", "uName", "ghsName", "ghsLxr", "ghsTele", "ghsAddress"};
    for (int i = 0; i < 8; ++i) report->setVariable(QString::fromLatin1(names[i]), q.field(i).value().toString());
  }
  q.close();
  {
    qui::ActivationHold hold;
    report->preview(this);
  }
  F_DataModule->Q_GoodsPrin.close();
}

// The open-receipts tab's lower list follows the form's height as the pending and query
// tabs' do.
void TF_Cgrk::resizeEvent(QResizeEvent* event) {
  docs::DocumentForm::resizeEvent(event);
  if (cxGrid42) queries::fitLowerGrid(*cxGrid42, height());
}

// ---- pending tab ----

// Pending documents of every operator, newest first, searched by number, warehouse or note;
// the lines' label names the warehouse; a line is edited by the receipt line it takes from.
void TF_Cgrk::buildPendingTab() {
  docs::PendingTab* t = cxTab2;
  docs::PendingTabSetup setup;
  setup.listColumns =
      u"b.ghs_name, a.gl_djh, a.rk_rq, c.ck_name, a.rk_zsl, d.u_name, a.a_name, a.rk_note, a.ck_sn, a.ghs_sn, a.id"_s;
  setup.partySearch = false;
  setup.lineColumns =
      u"s.id, s.gl_djh, s.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, s.rk_sl, s.j_sn, s.t_jhrq, s.id2, "
      "g.g_sccs"_s;
  setup.labelCaption = u"仓库："_s;
  setup.labelName = u"LabelCk"_s;
  setup.labelColumn = u"ck_name"_s;
  setup.amounts.due = u"rk_zsl"_s;
  setup.amounts.lineTotal = u"rk_sl"_s;
  setup.lineKey = u"id2"_s;
  setup.auditQuestion = u"您确定要审核当前选中的单据吗！"_s;
  setup.listMenu = {{u"btnRChk"_s, u"单据审核(&W)"_s, docs::PendingCommand::Audit},
                    {u"btnRChak"_s, u"查看单据(&X)"_s, docs::PendingCommand::View},
                    {u"btnRDele"_s, u"删除单据(&Y)"_s, docs::PendingCommand::Delete},
                    {u"btnRPrin"_s, u"打印(&Z)"_s, docs::PendingCommand::Print},
                    {u"btnRExcel"_s, u"导出Excel表(&E)"_s, docs::PendingCommand::Export}};
  setup.lineMenu = {{u"btnRAdd"_s, u"新增商品(&V)"_s, docs::PendingCommand::AddLine},
                    {u"btnRModi"_s, u"修改商品(&W)"_s, docs::PendingCommand::ModifyLine},
                    {u"btnRDel"_s, u"删除商品(&X)"_s, docs::PendingCommand::DeleteLine}};
  docs::PendingHooks hooks;
  hooks.view = [this](const QString& no) { previewSaved(no); };
  t->bind(*this, std::move(setup), std::move(hooks));
  btnRChk = t->menuAction(docs::PendingCommand::Audit);
  captions(t->cxGrid21, {{u"ghs_name"_s, u"供货商名称"_s},
                         {u"gl_djh"_s, u"单据号"_s},
                         {u"rk_rq"_s, u"开单日期"_s},
                         {u"ck_name"_s, u"仓库"_s},
                         {u"rk_zsl"_s, u"入库数量"_s},
                         {u"u_name"_s, u"经办人"_s},
                         {u"a_name"_s, u"操作员"_s},
                         {u"rk_note"_s, u"备注"_s}});
  hideColumns(t->cxGrid21, {"ck_sn", "ghs_sn", "id"});
  captions(t->cxGrid22, {{u"g_sn"_s, u"商品编号"_s},
                         {u"g_name"_s, u"商品名称"_s},
                         {u"dw_name"_s, u"单位"_s},
                         {u"gg_name"_s, u"规格型号"_s},
                         {u"color_name"_s, u"颜色"_s},
                         {u"rk_sl"_s, u"数量"_s},
                         {u"j_sn"_s, u"进货单号"_s},
                         {u"t_jhrq"_s, u"交货日期"_s},
                         {u"g_sccs"_s, u"生产厂商"_s}});
  hideColumns(t->cxGrid22, {"id", "gl_djh", "id2"});
  t->btn_Date->hide();
}

// ---- query tab ----

void TF_Cgrk::buildQueryTab() {
  docs::QueryTab* t = cxTab3;
  comCk3 = new QComboBox(t);
  comCk3->setObjectName(u"comCk3"_s);
  t->addFilterField(u"收货仓库："_s, comCk3);
  tKey = new QLineEdit(t);
  tKey->setObjectName(u"tKey"_s);
  qui::refuseReservedPunctuation(tKey);
  t->addFilterField(u"供货商/单据号："_s, tKey, 1);
  t->showUnauditAll();
  t->walkShowsRefusals = false;
  t->search = [this] { searchAudited(); };
  t->unauditOutsideListText = u"取消审核只能在单据表进行！"_s;
  connect(t->cxGrid2, &QAbstractItemView::clicked, this, &TF_Cgrk::showAuditedLines);
  connect(t->cxGrid2, &QAbstractItemView::activated, this, &TF_Cgrk::showAuditedLines);
  t->setNumberColumn(u"gl_djh"_s);
  t->viewDocument = [this](const QString& no) { previewSaved(no); };
  // Each view prints under its own title.
  t->setListPrint(docs::QueryList::Documents, {.title = u"入库单据清单"_s});
  t->setListPrint(docs::QueryList::Summary, {.title = u"商品入库汇总表"_s});
  t->setListPrint(docs::QueryList::Detail, {.title = u"商品入库明细表"_s});
}

purchasing::AuditedCriteria TF_Cgrk::criteria() const {
  return {cxTab3->fromDate(), cxTab3->toDateEnd(), getComboSn(comCk3, comCk3->currentIndex()),
          safeText(tKey->text().trimmed())};
}

void TF_Cgrk::searchAudited() {
  docs::QueryTab* t = cxTab3;
  const purchasing::AuditedCriteria c = criteria();
  if (t->rHzb->isChecked()) {
    purchasing::openAuditedSummary(c);
    t->cxGrid2->setQueryModel(&F_DataModule->D_Rkhz);
    captions(t->cxGrid2, {{u"g_sn"_s, u"商品编号"_s},
                          {u"g_name"_s, u"商品名称"_s},
                          {u"dw_name"_s, u"单位"_s},
                          {u"gg_name"_s, u"规格型号"_s},
                          {u"color_name"_s, u"颜色"_s},
                          {u"rksl"_s, u"入库数量"_s},
                          {u"jhsl"_s, u"进货数量"_s},
                          {u"g_kc"_s, u"总库存数"_s},
                          {u"g_sccs"_s, u"生产厂商"_s},
                          {u"g_bz"_s, u"备注"_s}});
    for (const char* c2 : {"rksl", "jhsl", "g_kc"}) quantityWithSum(*t->cxGrid2, QString::fromLatin1(c2));
  } else if (t->rMxb->isChecked()) {
    purchasing::openAuditedDetail(c);
    t->cxGrid2->setQueryModel(&F_DataModule->D_Rklist);
    captions(t->cxGrid2, {{u"gl_djh"_s, u"单据号"_s},
                          {u"rk_rq"_s, u"入库日期"_s},
                          {u"g_sn"_s, u"商品编号"_s},
                          {u"g_name"_s, u"商品名称"_s},
                          {u"dw_name"_s, u"单位"_s},
                          {u"gg_name"_s, u"规格型号"_s},
                          {u"color_name"_s, u"颜色"_s},
                          {u"rk_sl"_s, u"入库数量"_s},
                          {u"jh_sl"_s, u"进货数量"_s},
                          {u"ghs_name"_s, u"供货商名称"_s},
                          {u"rk_checker"_s, u"审核人"_s},
                          {u"rk_chkrq"_s, u"审核日期"_s},
                          {u"a_name"_s, u"操作员"_s},
                          {u"j_sn"_s, u"进货单号"_s},
                          {u"t_jhrq"_s, u"交货日期"_s},
                          {u"rk_note"_s, u"备注"_s}});
    hideColumns(t->cxGrid2, {"ck_name"});
    setQtyColumnFormat(*t->cxGrid2, u"jh_sl"_s);
    quantityWithSum(*t->cxGrid2, u"rk_sl"_s);
  } else {
    purchasing::openAuditedDocuments(c);
    t->cxGrid2->setQueryModel(&F_DataModule->D_Rkd);
    captions(t->cxGrid2, {{u"ghs_name"_s, u"供货商名称"_s},
                          {u"gl_djh"_s, u"单据号"_s},
                          {u"rk_rq"_s, u"开单日期"_s},
                          {u"ck_name"_s, u"入库仓库"_s},
                          {u"rk_zsl"_s, u"入库数量"_s},
                          {u"rk_checker"_s, u"审核人"_s},
                          {u"rk_chkrq"_s, u"审核时间"_s},
                          {u"u_name"_s, u"经办人"_s},
                          {u"a_name"_s, u"操作员"_s},
                          {u"rk_note"_s, u"备注"_s}});
    hideColumns(t->cxGrid2, {"ck_sn", "id"});
    quantityWithSum(*t->cxGrid2, u"rk_zsl"_s);
  }
  showAuditedLines();
}

void TF_Cgrk::showAuditedLines() {
  docs::QueryTab* t = cxTab3;
  if (t->rMxb->isChecked()) {
    F_DataModule->Q_Rksp2.close();
    t->cxGrid3->setQueryModel(&F_DataModule->D_Rksp2);
    return;
  }
  if (t->rHzb->isChecked()) {
    purchasing::openSummaryLines(criteria(), cell(t->cxGrid2, u"g_sn"_s));
    t->cxGrid3->setQueryModel(&F_DataModule->D_Rkhz2);
    captions(t->cxGrid3, {{u"gl_djh"_s, u"单据号"_s},
                          {u"g_sn"_s, u"商品编号"_s},
                          {u"g_name"_s, u"商品名称"_s},
                          {u"dw_name"_s, u"单位名称"_s},
                          {u"gg_name"_s, u"规格名称"_s},
                          {u"color_name"_s, u"颜色"_s},
                          {u"jh_sl"_s, u"进货数量"_s},
                          {u"rk_sl"_s, u"入库数量"_s},
                          {u"a_name"_s, u"操作员"_s},
                          {u"j_sn"_s, u"进货单号"_s},
                          {u"ghs_name"_s, u"供货商名称"_s},
                          {u"t_jhrq"_s, u"交货日期"_s}});
    return;
  }
  purchasing::openAuditedLines(cell(t->cxGrid2, u"gl_djh"_s));
  t->cxGrid3->setQueryModel(&F_DataModule->D_Rksp2);
  captions(t->cxGrid3, {{u"g_sn"_s, u"商品编号"_s},
                        {u"g_name"_s, u"商品名称"_s},
                        {u"dw_name"_s, u"单位"_s},
                        {u"gg_name"_s, u"产品规格"_s},
                        {u"color_name"_s, u"颜色"_s},
                        {u"rk_sl"_s, u"入库数量"_s},
                        {u"j_sn"_s, u"进货单号"_s},
                        {u"t_jhrq"_s, u"交货日期"_s}});
}

// ---- receipts with open lines ----

void TF_Cgrk::buildOpenReceiptsTab() {
  cxTab4 = new QWidget(this);
  cxTab4->setObjectName(u"cxTab4"_s);
  cxPageControl->addTab(cxTab4, kind().tabCaptions.value(3));
  auto* layout = new QVBoxLayout(cxTab4);
  auto* filter = new QHBoxLayout;
  filter->addWidget(new QLabel(u"开单日期："_s, cxTab4));
  tdate41 = qui::dateEdit(u"tdate41"_s, cxTab4);
  filter->addWidget(tdate41);
  filter->addWidget(new QLabel(u"至"_s, cxTab4));
  tdate42 = qui::dateEdit(u"tdate42"_s, cxTab4);
  filter->addWidget(tdate42);
  auto* periodButton = new QToolButton(cxTab4);
  periodButton->setObjectName(u"btnMenu4"_s);
  periodButton->setText(u"▼"_s);
  QMenu* periods = qui::makePeriodMenu(cxTab4, tdate41, tdate42, [this] { searchOpenReceipts(); });
  connect(periodButton, &QToolButton::clicked, this,
          [periodButton, periods] { periods->popup(periodButton->mapToGlobal(QPoint(0, 26))); });
  filter->addWidget(periodButton);
  filter->addWidget(new QLabel(u"按供货商/单据号/单据备注查询："_s, cxTab4));
  tKey4 = new QLineEdit(cxTab4);
  tKey4->setObjectName(u"tKey4"_s);
  qui::refuseReservedPunctuation(tKey4);
  filter->addWidget(tKey4, 1);
  btnSearch4 = qui::namedButton(cxTab4, u"btnSearch4"_s, u"查询(F2)"_s);
  filter->addWidget(btnSearch4);
  layout->addLayout(filter);
  cxGrid41 = new qui::DataGrid(cxTab4);
  cxGrid41->setObjectName(u"cxGrid41"_s);
  cxGrid41->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid41->setSelectionBehavior(QAbstractItemView::SelectRows);
  cxGrid41->setQueryModel(&F_DataModule->D_Jhd);
  captions(cxGrid41, {{u"j_sn"_s, u"单据号"_s},
                      {u"j_jhrq"_s, u"开单日期"_s},
                      {u"j_yfje"_s, u"应付金额"_s},
                      {u"j_sfje"_s, u"实付金额"_s},
                      {u"ck_name"_s, u"仓库名称"_s},
                      {u"ghs_name"_s, u"供货商名称"_s},
                      {u"u_name"_s, u"经办人"_s},
                      {u"a_name"_s, u"操作员"_s},
                      {u"j_checker"_s, u"审核人"_s},
                      {u"j_chkrq"_s, u"审核日期"_s},
                      {u"j_note"_s, u"备注"_s}});
  layout->addWidget(cxGrid41, 3);
  auto* linesRow = new QHBoxLayout;
  linesRow->addWidget(new QLabel(u"单据的详细信息："_s, cxTab4));
  LabelJh = new QLabel(cxTab4);
  LabelJh->setObjectName(u"LabelJh"_s);
  linesRow->addWidget(LabelJh, 1);
  layout->addLayout(linesRow);
  cxGrid42 = new qui::DataGrid(cxTab4);
  cxGrid42->setObjectName(u"cxGrid42"_s);
  cxGrid42->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cxGrid42->setQueryModel(&F_DataModule->D_Jhsp2);
  captions(cxGrid42, {{u"j_sn"_s, u"单据号"_s},
                      {u"g_sn"_s, u"商品编号"_s},
                      {u"g_name"_s, u"商品名称"_s},
                      {u"dw_name"_s, u"单位"_s},
                      {u"gg_name"_s, u"规格型号"_s},
                      {u"color_name"_s, u"颜色"_s},
                      {u"jh_rksl"_s, u"入库数量"_s},
                      {u"jh_sl"_s, u"进货数量"_s},
                      {u"jh_taxdj"_s, u"单价"_s},
                      {u"jh_zje"_s, u"总金额"_s}});
  layout->addWidget(cxGrid42, 2);
  auto* commands = new QHBoxLayout;
  commands->addStretch(1);
  btn_Zdrk4 = qui::namedButton(cxTab4, u"btn_Zdrk4"_s, u"整单入库"_s);
  btn_Qxck = qui::namedButton(cxTab4, u"btn_Qxck"_s, u"取消入库"_s);
  btn_Export4 = qui::namedButton(cxTab4, u"btn_Export4"_s, u"导出"_s);
  btn_Exit4 = qui::namedButton(cxTab4, u"btn_Exit4"_s, u"退出"_s);
  for (QPushButton* b : {btn_Zdrk4, btn_Qxck, btn_Export4, btn_Exit4}) commands->addWidget(b);
  layout->addLayout(commands);

  connect(btnSearch4, &QPushButton::clicked, this, &TF_Cgrk::searchOpenReceipts);
  connect(tKey4, &QLineEdit::returnPressed, this, &TF_Cgrk::searchOpenReceipts);
  connect(cxGrid41, &QAbstractItemView::clicked, this, &TF_Cgrk::showOpenLines);
  connect(cxGrid41, &QAbstractItemView::activated, this, &TF_Cgrk::showOpenLines);
  connect(btn_Zdrk4, &QPushButton::clicked, this, &TF_Cgrk::takeWholeReceiptIntoEntry);
  connect(btn_Qxck, &QPushButton::clicked, this, &TF_Cgrk::cancelInboundSelected);
  connect(btn_Export4, &QPushButton::clicked, this, [this] {
    if (qui::gridHasRows(cxGrid41)) qui::exportGridWithDialog(*cxGrid41, kind().tabCaptions.value(3));
  });
  connect(btn_Exit4, &QPushButton::clicked, this, [this] { close(); });
}

QString TF_Cgrk::selectedReceipt(const QString& column) const { return cell(cxGrid41, column); }

void TF_Cgrk::searchOpenReceipts() {
  purchasing::openReceiptsWithOpenLines(tdate41->date().toString(u"yyyy-MM-dd"_s),
                                        tdate42->date().toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s,
                                        safeText(tKey4->text().trimmed()));
  showOpenLines();
  if (cxPageControl->currentWidget() == cxTab4) cxGrid41->setFocus();
}

void TF_Cgrk::showOpenLines() {
  const QString receipt = selectedReceipt(u"j_sn"_s);
  if (receipt.isEmpty()) {
    F_DataModule->Q_Jhsp2.close();
    LabelJh->clear();
    return;
  }
  purchasing::openOpenLines(receipt);
  LabelJh->setText(receipt + u" "_s + selectedReceipt(u"ghs_name"_s));
}

void TF_Cgrk::takeWholeReceiptIntoEntry() {
  const QString receipt = selectedReceipt(u"j_sn"_s);
  if (receipt.isEmpty()) return;
  purchasing::takeWholeReceipt(entry(), receipt);
  numberLabel->setText(entry().number());
  // The document is saved with the receipt's supplier, warehouse and handler.
  setParty(selectedReceipt(u"ghs_sn"_s), selectedReceipt(u"ghs_name"_s));
  comCk->setCurrentIndex(qui::indexOfKey(comCk, selectedReceipt(u"ck_sn"_s)));
  comUser->setCurrentIndex(qui::indexOfKey(comUser, selectedReceipt(u"u_sn"_s)));
  tnote->setText(selectedReceipt(u"j_note"_s));
  openGridViewData(entry().number());
  updateBottomJe();
  cxPageControl->setCurrentWidget(cxTab1);
}

void TF_Cgrk::cancelInboundSelected() {
  const QString receipt = selectedReceipt(u"j_sn"_s);
  if (receipt.isEmpty()) return;
  if (docs::confirmAndCancel(purchasing::receiptWarehousing(), receipt)) searchOpenReceipts();
}
