/*
 * Turns the filter boxes of two tabs into an ExpenseFilter, has the query functions build SQL from
 * it, and opens that SQL on datasets of F_DataModule which the grids display. Commands act on the
 * current row of those shared datasets, so each one checks that its grid has rows before it reads
 * an id. Entering and modifying go through a dialog that exchanges openMode, openParam and
 * openPage with this window. After a command that may have changed records, the list it was
 * started from is reopened, because the datasets hold the result of the last search.
 */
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

// Stands at index 0 of the type box; filterOf reads that index as no restriction, so this entry
// has to stay first.
const QString kAllTypes = u"全部项目"_s;
const QString kAllDepartments = u"所有部门"_s;

// Serves both record lists; pending changes only the heading of the department column. The hidden
// columns stay in the dataset because the commands need them: id names the record to act on, and
// fy_flag decides which dialog modifies it.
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

// The field names have to match the result columns of recordTotals, where fyje is the alias of the
// sum and fy_note is the type's remark, not a record's.
queries::QueryView recordTotalsView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"de_name"_s, u"部门名称"_s), queries::textColumn(u"fy_lx"_s, u"项目名称"_s),
               queries::numberColumn(u"fyje"_s, u"总金额"_s, queries::ColumnFormat::Money, true),
               queries::textColumn(u"fy_note"_s, u"附加说明"_s)};
  v.countColumn = u"de_name"_s;
  return v;
}

// The grid owns the menu, so nothing else has to delete it. The menu goes back through the
// reference and its single action as the result, which the constructor connects and puts under the
// audit right.
QAction* recordMenuItem(qui::DataGrid* grid, QMenu*& menu, const QString& caption) {
  menu = new QMenu(grid);
  QAction* action = menu->addAction(caption);
  qui::popupOnRightClick(grid, menu);
  return action;
}

qint64 recordIdOf(const qdb::Query& q) { return q.field(u"id"_s).asInteger(); }

// Catches the refusal here so that a caller looping over several records goes on to the next one.
// Other exceptions still reach the caller.
void auditShowingRefusal(qint64 id) {
  try {
    auditExpenseRecord(id);
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
  }
}

}  // namespace

TF_Fyjsr::TF_Fyjsr(QWidget* parent) : finance::MoneyListWindow(parent) {
  setWindowTitle(u"费用及收入"_s);
  btn_ChaKan = addCommand(u"btn_ChaKan"_s, u"查看单据"_s);
  btn_AddFy = addCommand(u"btn_AddFy"_s, u"增加费用"_s);
  btn_AddSr = addCommand(u"btn_AddSr"_s, u"增加收入"_s);
  btn_Modi = addCommand(u"btn_Modi"_s, u"修改"_s);
  btn_Dele = addCommand(u"btn_Dele"_s, u"删除"_s);
  btn_CheckAll = addCommand(u"btn_CheckAll"_s, u"审核全部"_s);
  btn_UnCheck = addCommand(u"btn_UnCheck"_s, u"取消审核"_s);

  TF_DataModule& dm = *F_DataModule;
  // The dataset numbers run against the tab order: the first tab shows Q_Fysr2 with the pending
  // records, and the second shows Q_Fysr1 with the audited ones or Q_DhxsHZ with their sums.
  buildTabs({u"费用及收入"_s,
             u"费用及收入统计"_s,
             {&dm.Q_Fysr2, &dm.D_Fysr2, expenseRecordsView(true), u"fyjsrdsh.fr3"_s},
             {&dm.Q_Fysr1, &dm.D_Fysr1, expenseRecordsView(false), u"fyjsrmxb.fr3"_s},
             {&dm.Q_DhxsHZ, &dm.D_DhxsHZ, recordTotalsView(), u"fyjsrhzb.fr3"_s}},
            [this](int tab) {
              // The number ends the object names and picks the members: tab 1 fills comFylx1 and
              // comDept1, any other tab comFylx2 and comDept2.
              const QString n = QString::number(tab);
              QComboBox* type = (tab == 1 ? comFylx1 : comFylx2) = addChoice(u"费用类型："_s, u"comFylx"_s + n);
              QComboBox* dept = (tab == 1 ? comDept1 : comDept2) = addChoice(u"部门："_s, u"comDept"_s + n);
              for (QComboBox* box : {type, dept}) box->setMinimumContentsLength(8);
            });
  setTabCommands({btn_ChaKan, btn_AddFy, btn_AddSr, btn_Modi, btn_Dele, btn_CheckAll}, {btn_ChaKan, btn_UnCheck});
  mnuCheck = recordMenuItem(cxGrid1, pendingMenu, u"审核(&Z)"_s);
  mnuUnCheck = recordMenuItem(cxGrid2, detailMenu, u"取消审核(&Z)"_s);
  // The audit handlers test isEnabled() on widgets listed here before they write, so a new audit
  // command belongs in these lists and needs the same test.
  setAuditRight(u"rcgl"_s, 13, {btn_CheckAll, btn_UnCheck}, {mnuCheck, mnuUnCheck});

  connect(mnuCheck, &QAction::triggered, this, &TF_Fyjsr::auditCurrent);
  connect(mnuUnCheck, &QAction::triggered, this, &TF_Fyjsr::unauditRecord);
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Fyjsr::modifyRecord);
  connect(btn_ChaKan, &QPushButton::clicked, this, &TF_Fyjsr::viewVoucher);
  connect(btn_AddFy, &QPushButton::clicked, this, [this] { enterRecord(u"TF_Fyjsr_Add"_s, u"fy_add"_s); });
  connect(btn_AddSr, &QPushButton::clicked, this, [this] { enterRecord(u"TF_Fyjsr_Add1"_s, u"fy_add"_s); });
  connect(btn_Modi, &QPushButton::clicked, this, &TF_Fyjsr::modifyRecord);
  connect(btn_Dele, &QPushButton::clicked, this, &TF_Fyjsr::deleteRecord);
  connect(btn_CheckAll, &QPushButton::clicked, this, &TF_Fyjsr::auditAll);
  connect(btn_UnCheck, &QPushButton::clicked, this, &TF_Fyjsr::unauditRecord);
}

void TF_Fyjsr::resetFilters() {
  for (QComboBox* box : {comFylx1, comFylx2})
    fillComboKeyed(box, u"jxc_fylx"_s, u"fy_lx"_s, u"id"_s, u"id"_s, kAllTypes);
  for (QComboBox* box : {comDept1, comDept2})
    fillComboKeyed(box, u"jxc_dept"_s, u"de_name"_s, u"de_sn"_s, u"id"_s, kAllDepartments);
  for (QComboBox* box : {comFylx1, comFylx2, comDept1, comDept2}) box->setCurrentIndex(0);
}

// The type travels as its displayed name because records store the name, while the department
// travels as its key de_sn. A field left empty adds no condition to the statement.
finance::ExpenseFilter TF_Fyjsr::filterOf(const qui::PeriodPicker& period, const QComboBox* type,
                                          const QComboBox* dept) const {
  const queries::PeriodBounds bounds = queries::periodBounds(period.from, period.to);
  finance::ExpenseFilter f;
  f.from = bounds.from;
  f.to = bounds.to;
  // Index 0 is the entry for all types and -1 means nothing is selected; both leave the type
  // unrestricted.
  if (type->currentIndex() > 0) f.type = type->currentText();
  if (const QString key = qui::currentKey(dept); key != qui::kAllKey) f.deptSn = key;
  return f;
}

void TF_Fyjsr::runPending() {
  const finance::JournalStatement s = finance::pendingRecords(filterOf(period1, comFylx1, comDept1));
  openQuery(F_DataModule->Q_Fysr2, s.sql, s.params);
}

void TF_Fyjsr::runDetail() {
  const finance::JournalStatement s = finance::auditedRecords(filterOf(period2, comFylx2, comDept2));
  openQuery(F_DataModule->Q_Fysr1, s.sql, s.params);
}

// Reads the same period and boxes as runDetail, so the detail and the sums answer to one set of
// filters.
void TF_Fyjsr::runTotals() {
  const finance::JournalStatement s = finance::recordTotals(filterOf(period2, comFylx2, comDept2));
  openQuery(F_DataModule->Q_DhxsHZ, s.sql, s.params);
}

// On the second tab this works only while the detail table is shown, since the rows of the sums
// carry no id to preview.
void TF_Fyjsr::viewVoucher() {
  if (cxPage->currentIndex() == 0) {
    if (qui::gridHasRows(cxGrid1)) finance::previewExpenseRecord(recordIdOf(F_DataModule->Q_Fysr2), this);
  } else if (detailShown() && qui::gridHasRows(cxGrid2)) {
    finance::previewExpenseRecord(recordIdOf(F_DataModule->Q_Fysr1), this);
  }
}

// Runs one exchange with an entry dialog. The mode must be set before the dialog opens because the
// dialog reads it when activated, and openPage must be empty so that an id left from earlier is
// not taken for a record to print. An empty openPage converts to 0, so closing or plainly saving
// previews nothing.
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

// The flag of the current row chooses the dialog: "1" is an expense, "2" an income. Rows with
// another flag are not opened, which matters because the pending list does not filter by flag.
void TF_Fyjsr::modifyRecord() {
  if (!qui::gridHasRows(cxGrid1)) return;
  const QString flag = F_DataModule->Q_Fysr2.field(u"fy_flag"_s).asText();
  if (flag != u"1"_s && flag != u"2"_s) return;
  enterRecord(flag == u"1"_s ? u"TF_Fyjsr_Add"_s : u"TF_Fyjsr_Add1"_s, u"fy_modi"_s);
}

// Accepts a row with any flag but an empty one, unlike modifyRecord. The list is reopened after a
// refusal too, so it shows the record's present state.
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
  // The ids are copied out before the first audit, so the loop does not depend on the dataset or
  // its current row.
  QList<qint64> ids;
  for (int row = 0; row < q.recordCount(); ++row) ids << q.value(row, u"id"_s).toLongLong();
  // With five rows of which the third is refused, the operator sees one message and the other four
  // are still attempted.
  for (qint64 id : ids) auditShowingRefusal(id);
  reopenPending();
}

// Also tests the menu item's state, so the right is checked again at the moment of the write.
void TF_Fyjsr::auditCurrent() {
  if (!qui::gridHasRows(cxGrid1) || !mnuCheck->isEnabled()) return;
  if (!qui::question(u"您确定要审核当前信息吗！"_s)) return;
  auditShowingRefusal(recordIdOf(F_DataModule->Q_Fysr2));
  reopenPending();
}

// Both the button and the popup item lead here, and the button's state decides for both. The
// detail table must be showing, because the id comes from its dataset.
void TF_Fyjsr::unauditRecord() {
  if (!detailShown() || !qui::gridHasRows(cxGrid2) || !btn_UnCheck->isEnabled()) return;
  const qint64 id = recordIdOf(F_DataModule->Q_Fysr1);
  // The id is captured by value before any prompt appears, so the write stays with the chosen
  // record. The consent is passed through to the posting routine.
  coreui::settleWithOperator([id](const posting::Consent& consent) { return unCheckExpenseRecord(id, consent); });
  runStatistics();
}

QUARROW_COMMAND_FORM(TF_Fyjsr, F_Fyjsr)
