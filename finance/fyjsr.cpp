#include "finance/fyjsr.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/expenses.h"
#include "core/posting/postingerror.h"
#include "core/rights.h"
#include "coreui/combofill.h"
#include "coreui/listprint.h"
#include "coreui/verdictprompt.h"
#include "finance/cashvoucher.h"
#include "finance/fyjsrqueries.h"
#include "finance/tabpage.h"
#include "platform/db/query.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace {

const QString kAllTypes = u"全部项目"_s;
const QString kAllDepartments = u"所有部门"_s;

queries::QueryView expenseRecordsView(bool pending) {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"gl_djh"_s, u"单据号"_s, true),
               queries::textColumn(u"fy_rq"_s, u"日期"_s, true),
               queries::numberColumn(u"fy_je"_s, u"金额"_s, queries::ColumnFormat::Money, true),
               queries::textColumn(u"de_name"_s, pending ? u"部门"_s : u"部门名称"_s),
               queries::textColumn(u"fy_kmmc"_s, u"账户名称"_s),
               queries::textColumn(u"fy_lx"_s, u"费用类型"_s),
               queries::textColumn(u"u_name"_s, u"经办人"_s),
               queries::textColumn(u"a_name"_s, u"操作员"_s),
               queries::textColumn(u"fy_note"_s, u"备注"_s)};
  v.hidden = {u"id"_s, u"fy_flag"_s, u"fy_sc"_s};
  v.countColumn = u"gl_djh"_s;
  return v;
}

queries::QueryView recordTotalsView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"de_name"_s, u"部门名称"_s), queries::textColumn(u"fy_lx"_s, u"项目名称"_s),
               queries::numberColumn(u"fyje"_s, u"总金额"_s, queries::ColumnFormat::Money, true),
               queries::textColumn(u"fy_note"_s, u"附加说明"_s)};
  v.countColumn = u"de_name"_s;
  return v;
}

QAction* recordMenuItem(qui::DataGrid* grid, QMenu*& menu, const QString& caption) {
  menu = new QMenu(grid);
  QAction* action = menu->addAction(caption);
  qui::popupOnRightClick(grid, menu);
  return action;
}

qint64 recordIdOf(const qdb::Query& q) { return q.field(u"id"_s).asInteger(); }

void auditShowingRefusal(qint64 id) {
  try {
    auditExpenseRecord(id);
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
  }
}

}  // namespace

TF_Fyjsr::TF_Fyjsr(QWidget* parent) : queries::QueryFrame(parent) {
  setWindowTitle(u"费用及收入"_s);
  btn_ChaKan = addCommand(u"btn_ChaKan"_s, u"查看单据"_s);
  btn_AddFy = addCommand(u"btn_AddFy"_s, u"增加费用"_s);
  btn_AddSr = addCommand(u"btn_AddSr"_s, u"增加收入"_s);
  btn_Modi = addCommand(u"btn_Modi"_s, u"修改"_s);
  btn_Dele = addCommand(u"btn_Dele"_s, u"删除"_s);
  btn_CheckAll = addCommand(u"btn_CheckAll"_s, u"审核全部"_s);
  btn_UnCheck = addCommand(u"btn_UnCheck"_s, u"取消审核"_s);

  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  cxPage->addTab(buildPendingTab(), u"费用及收入"_s);
  cxPage->addTab(buildStatisticsTab(), u"费用及收入统计"_s);
  body()->addWidget(cxPage, 1);
  enterTab(1);
  resize(1000, 640);

  onSearch = [this] { cxPage->currentIndex() == 0 ? runPending() : runStatistics(); };
  onPrint = [this] { printList(); };
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Fyjsr::enterTab);
  connect(btn_ChaKan, &QPushButton::clicked, this, &TF_Fyjsr::viewVoucher);
  connect(btn_AddFy, &QPushButton::clicked, this, [this] { enterRecord(u"TF_Fyjsr_Add"_s, u"fy_add"_s); });
  connect(btn_AddSr, &QPushButton::clicked, this, [this] { enterRecord(u"TF_Fyjsr_Add1"_s, u"fy_add"_s); });
  connect(btn_Modi, &QPushButton::clicked, this, &TF_Fyjsr::modifyRecord);
  connect(btn_Dele, &QPushButton::clicked, this, &TF_Fyjsr::deleteRecord);
  connect(btn_CheckAll, &QPushButton::clicked, this, &TF_Fyjsr::auditAll);
  connect(btn_UnCheck, &QPushButton::clicked, this, &TF_Fyjsr::unauditRecord);
}

QVBoxLayout* TF_Fyjsr::addTabFilters(int tab, qui::PeriodPicker& period, QComboBox*& type, QComboBox*& dept,
                                     QPushButton*& searchButton) {
  const QString n = QString::number(tab);
  const finance::FilterPage page = finance::addFilterPage(*this, tab, [&] {
    type = addChoice(u"费用类型："_s, u"comFylx"_s + n);
    dept = addChoice(u"部门："_s, u"comDept"_s + n);
  });
  for (QComboBox* box : {type, dept}) box->setMinimumContentsLength(8);
  period = page.period;
  searchButton = page.search;
  return page.layout;
}

QWidget* TF_Fyjsr::buildPendingTab() {
  QVBoxLayout* layout = addTabFilters(1, period1, comFylx1, comDept1, btnSearch1);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Fysr2, expenseRecordsView(true));
  layout->addWidget(cxGrid1, 1);
  mnuCheck = recordMenuItem(cxGrid1, pendingMenu, u"审核(&Z)"_s);
  connect(mnuCheck, &QAction::triggered, this, &TF_Fyjsr::auditCurrent);
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Fyjsr::modifyRecord);
  return layout->parentWidget();
}

QWidget* TF_Fyjsr::buildStatisticsTab() {
  QVBoxLayout* layout = addTabFilters(2, period2, comFylx2, comDept2, btnSearch2);
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_Fysr1, expenseRecordsView(false));
  cxGrid3 = queries::viewGrid(u"cxGrid3"_s, &F_DataModule->D_DhxsHZ, recordTotalsView());
  const finance::DetailOrTotals choice = finance::addDetailOrTotals(layout, cxGrid2, cxGrid3, this, [this] {
    showView();
    runStatistics();
  });
  rbMx = choice.detail;
  rbHz = choice.totals;
  views = choice.views;
  mnuUnCheck = recordMenuItem(cxGrid2, detailMenu, u"取消审核(&Z)"_s);
  connect(mnuUnCheck, &QAction::triggered, this, &TF_Fyjsr::unauditRecord);
  return layout->parentWidget();
}

void TF_Fyjsr::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    settingControls_ = true;
    queries::setThisMonth(period1.from, period1.to);
    queries::setThisMonth(period2.from, period2.to);
    queries::applyView(*cxGrid1, expenseRecordsView(true));
    queries::applyView(*cxGrid2, expenseRecordsView(false));
    queries::applyView(*cxGrid3, recordTotalsView());
    fillBoxes();
    cxPage->setCurrentIndex(1);
    rbMx->setChecked(true);
    const bool mayAudit = checkRight(u"rcgl"_s, 13);
    for (QPushButton* b : {btn_CheckAll, btn_UnCheck}) b->setEnabled(mayAudit);
    for (QAction* a : {mnuCheck, mnuUnCheck}) a->setEnabled(mayAudit);
    enterTab(1);
    settingControls_ = false;
  }
  runStatistics();
}

void TF_Fyjsr::formClose() {
  for (qdb::Query* q : {&F_DataModule->Q_Fysr2, &F_DataModule->Q_Fysr1, &F_DataModule->Q_DhxsHZ}) q->close();
}

void TF_Fyjsr::fillBoxes() {
  for (QComboBox* box : {comFylx1, comFylx2})
    fillComboKeyed(box, u"jxc_fylx"_s, u"fy_lx"_s, u"id"_s, u"id"_s, kAllTypes);
  for (QComboBox* box : {comDept1, comDept2})
    fillComboKeyed(box, u"jxc_dept"_s, u"de_name"_s, u"de_sn"_s, u"id"_s, kAllDepartments);
  for (QComboBox* box : {comFylx1, comFylx2, comDept1, comDept2}) box->setCurrentIndex(0);
}

void TF_Fyjsr::enterTab(int index) {
  const bool pending = index == 0;
  const QList<QPushButton*> pendingCommands{btn_AddFy, btn_AddSr, btn_Modi, btn_Dele, btn_CheckAll};
  const QList<QPushButton*> statisticsCommands{btn_UnCheck};
  finance::showTabCommands(pending ? pendingCommands : statisticsCommands,
                           pending ? statisticsCommands : pendingCommands);
  btnSearch = pending ? btnSearch1 : btnSearch2;
  if (pending)
    setCurrentGrid(cxGrid1);
  else
    showView();
  if (!settingControls_) search();
}

void TF_Fyjsr::showView() {
  qui::DataGrid* grid = rbHz->isChecked() ? cxGrid3 : cxGrid2;
  views->setCurrentWidget(grid);
  setCurrentGrid(grid);
}

bool TF_Fyjsr::detailShown() const { return cxPage->currentIndex() == 1 && !rbHz->isChecked(); }

finance::ExpenseFilter TF_Fyjsr::filterOf(const qui::PeriodPicker& period, const QComboBox* type,
                                          const QComboBox* dept) const {
  const queries::PeriodBounds bounds = queries::periodBounds(period.from, period.to);
  finance::ExpenseFilter f;
  f.from = bounds.from;
  f.to = bounds.to;
  if (type->currentIndex() > 0) f.type = type->currentText();
  if (const QString key = qui::currentKey(dept); key != qui::kAllKey) f.deptSn = key;
  return f;
}

void TF_Fyjsr::runPending() {
  const finance::JournalStatement s = finance::pendingRecords(filterOf(period1, comFylx1, comDept1));
  openQuery(F_DataModule->Q_Fysr2, s.sql, s.params);
}

void TF_Fyjsr::runStatistics() {
  const finance::ExpenseFilter f = filterOf(period2, comFylx2, comDept2);
  if (rbHz->isChecked()) {
    const finance::JournalStatement s = finance::recordTotals(f);
    openQuery(F_DataModule->Q_DhxsHZ, s.sql, s.params);
  } else {
    const finance::JournalStatement s = finance::auditedRecords(f);
    openQuery(F_DataModule->Q_Fysr1, s.sql, s.params);
  }
}

void TF_Fyjsr::reopenPending() {
  if (!finance::reopenAtRow(F_DataModule->Q_Fysr2, cxGrid1)) runPending();
}

void TF_Fyjsr::viewVoucher() {
  if (cxPage->currentIndex() == 0) {
    if (qui::gridHasRows(cxGrid1)) finance::previewExpenseRecord(recordIdOf(F_DataModule->Q_Fysr2), this);
  } else if (detailShown() && qui::gridHasRows(cxGrid2)) {
    finance::previewExpenseRecord(recordIdOf(F_DataModule->Q_Fysr1), this);
  }
}

void TF_Fyjsr::enterRecord(const QString& dialog, const QString& mode) {
  openMode = mode;
  openParam.clear();
  openPage.clear();
  showCommandForm(dialog);
  // A save with "打印(F4)" leaves the record's id for its voucher.
  if (const qint64 printed = openPage.toLongLong(); printed > 0) finance::previewExpenseRecord(printed, this);
  openPage.clear();
  openMode.clear();
  openParam.clear();
  reopenPending();
}

void TF_Fyjsr::modifyRecord() {
  if (!qui::gridHasRows(cxGrid1)) return;
  const QString flag = F_DataModule->Q_Fysr2.field(u"fy_flag"_s).asText();
  if (flag != u"1"_s && flag != u"2"_s) return;
  enterRecord(flag == u"1"_s ? u"TF_Fyjsr_Add"_s : u"TF_Fyjsr_Add1"_s, u"fy_modi"_s);
}

void TF_Fyjsr::deleteRecord() {
  if (!qui::gridHasRows(cxGrid1) || F_DataModule->Q_Fysr2.field(u"fy_flag"_s).asText().isEmpty()) return;
  if (!qui::question(u"您确定要删除该信息吗！"_s)) return;
  try {
    deletePendingExpense(recordIdOf(F_DataModule->Q_Fysr2));
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
  }
  reopenPending();
}

void TF_Fyjsr::auditAll() {
  if (!qui::gridHasRows(cxGrid1) || !btn_CheckAll->isEnabled()) return;
  if (!qui::question(u"您的操作将审核当前列表中所有未审核的单据，确认吗？"_s + u"\r\n\r\n"_s +
                     u"（如需审核某个单据，请按右键！）"_s))
    return;
  // The records the list shows, as its last search found them; each in its own transaction.
  const qdb::Query& q = F_DataModule->Q_Fysr2;
  QList<qint64> ids;
  for (int row = 0; row < q.recordCount(); ++row) ids << q.value(row, u"id"_s).toLongLong();
  for (qint64 id : ids) auditShowingRefusal(id);
  reopenPending();
}

void TF_Fyjsr::auditCurrent() {
  if (!qui::gridHasRows(cxGrid1) || !mnuCheck->isEnabled()) return;
  if (!qui::question(u"您确定要审核当前信息吗！"_s)) return;
  auditShowingRefusal(recordIdOf(F_DataModule->Q_Fysr2));
  reopenPending();
}

void TF_Fyjsr::unauditRecord() {
  if (!detailShown() || !qui::gridHasRows(cxGrid2) || !btn_UnCheck->isEnabled()) return;
  const qint64 id = recordIdOf(F_DataModule->Q_Fysr1);
  coreui::settleWithOperator([id](const posting::Consent& consent) { return unCheckExpenseRecord(id, consent); });
  runStatistics();
}

void TF_Fyjsr::printList() {
  const bool pending = cxPage->currentIndex() == 0;
  finance::previewList(pending             ? finance::ListPrint{u"fyjsrdsh.fr3"_s, &F_DataModule->Q_Fysr2}
                       : rbHz->isChecked() ? finance::ListPrint{u"fyjsrhzb.fr3"_s, &F_DataModule->Q_DhxsHZ}
                                           : finance::ListPrint{u"fyjsrmxb.fr3"_s, &F_DataModule->Q_Fysr1},
                       pending ? period1 : period2, this);
}

QUARROW_COMMAND_FORM(TF_Fyjsr, F_Fyjsr)
