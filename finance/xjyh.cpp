/*
 * Lists cash and bank documents in the two-tab money window and starts the work on them: entry,
 * change, deletion, audit, un-audit and recomputing balances. The filter controls of a tab become
 * a JournalFilter in filterOf, finance builds a statement from it, and openQuery runs that on the
 * query behind the grid. Document actions take the current row of that same query, so the grid
 * must have rows before they read it. Afterwards the pending actions reopen their list in place,
 * while un-audit and recomputing search the statistics again.
 */
#include "finance/xjyh.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/cashjournal.h"
#include "core/posting/postingerror.h"
#include "core/rights.h"
#include "coreui/combofill.h"
#include "coreui/gridlayout.h"
#include "coreui/listprint.h"
#include "coreui/verdictprompt.h"
#include "finance/cashvoucher.h"
#include "finance/xjyhqueries.h"
#include "finance/yhzh.h"
#include "platform/db/query.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace {

const QString kAllAccounts = u"全部账户"_s;
const QString kAmountMask = u"￥,0.00;-￥,0.00"_s;
const QString kPendingLayout = u"xjyh"_s;
const QString kDetailLayout = u"xjyhtj"_s;

queries::QueryView rowsView(bool pending) {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"xj_rq"_s, u"日期"_s, true),
               queries::textColumn(u"gl_djh"_s, u"单据号"_s, true),
               queries::textColumn(u"xj_dlx"_s, u"单据类型"_s),
               queries::maskedColumn(u"xj_je"_s, u"发生金额"_s, kAmountMask, true),
               queries::maskedColumn(u"xj_ljje"_s, pending ? u"期末余额"_s : u"累计余额"_s, kAmountMask, pending),
               queries::textColumn(u"xj_kmmc"_s, u"账户名称"_s),
               queries::textColumn(u"ghs_name"_s, u"往来单位"_s),
               queries::textColumn(u"u_name"_s, u"经办人"_s),
               queries::textColumn(u"a_name"_s, u"操作员"_s),
               queries::textColumn(u"xj_note"_s, u"备注"_s)};
  v.hidden = {u"id"_s, u"xj_chk"_s};
  // The running balance stays out of the pending grid, though the column remains defined under its
  // own heading.
  if (pending) v.hidden << u"xj_ljje"_s;
  v.countColumn = u"xj_rq"_s;
  // The two grids show different columns, so each keeps its layout under its own name.
  v.layoutName = pending ? kPendingLayout : kDetailLayout;
  return v;
}

queries::QueryView totalsView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"xj_kmmc"_s, u"账户名称"_s),
               queries::maskedColumn(u"sfje"_s, u"发生金额"_s, kAmountMask, true),
               queries::maskedColumn(u"ljje"_s, u"累计余额"_s, kAmountMask, true)};
  v.countColumn = u"xj_kmmc"_s;
  // No layoutName is given, so formActivate loads no saved layout for the totals grid.
  return v;
}

// The keyword field takes every character: what is typed reaches the list only as a bound value.
QLineEdit* keywordField(const QString& name) {
  auto* edit = qui::named(new QLineEdit, name);
  edit->setPlaceholderText(u"单据号、单据类型、往来单位、备注信息进行查询"_s);
  edit->setMaxLength(100);
  edit->setMinimumWidth(220);
  return edit;
}

// A menu item before the grid menu's layout item.
QAction* insertMenuItem(QMenu* menu, const QString& caption) {
  auto* action = new QAction(caption, menu);
  // value(0) is null for an empty menu, and insertAction then simply appends.
  menu->insertAction(menu->actions().value(0), action);
  return action;
}

}  // namespace

TF_Xjyh::TF_Xjyh(QWidget* parent) : finance::MoneyListWindow(parent) {
  setWindowTitle(u"现金银行"_s);
  btn_ChaKan = addCommand(u"btn_ChaKan"_s, u"查看单据"_s);
  btn_Ck = addCommand(u"btn_Ck"_s, u"出款"_s);
  btn_Jk = addCommand(u"btn_Jk"_s, u"进款"_s);
  btn_Zz = addCommand(u"btn_Zz"_s, u"银行转账"_s);
  btn_Modi = addCommand(u"btn_Modi"_s, u"修改"_s);
  btn_Dele = addCommand(u"btn_Dele"_s, u"删除"_s);
  btn_Check = addCommand(u"btn_Check"_s, u"审核"_s);
  btn_Qcjz = addCommand(u"btn_Qcjz"_s, u"期初建账"_s);
  btn_Recal = addCommand(u"btn_Recal"_s, u"重新计算"_s);
  btn_UnCheck = addCommand(u"btn_UnCheck"_s, u"取消审核"_s);

  TF_DataModule& dm = *F_DataModule;
  // The lambda runs inside buildTabs, once for each tab, so both account boxes and both keyword
  // fields exist when it returns. The order of the three lists matters: pending, detail, totals.
  buildTabs({u"现金银行"_s,
             u"现金银行统计"_s,
             {&dm.Q_Xjyh2, &dm.D_Xjyh2, rowsView(true), u"xjyhdsh.fr3"_s},
             {&dm.Q_Dhxssp, &dm.D_Dhxssp, rowsView(false), u"xjyhmxb.fr3"_s},
             {&dm.Q_Xjyh1, &dm.D_Xjyh1, totalsView(), u"xjyhhzb.fr3"_s}},
            [this](int tab) {
              const QString n = QString::number(tab);
              (tab == 1 ? comYhzh1 : comYhzh2) = addChoice(u"账户："_s, u"comYhzh"_s + n);
              filterRow()->addWidget(new QLabel(u"关键字："_s));
              (tab == 1 ? tKey1 : tKey2) = keywordField(u"tKey"_s + n);
              // keywordField only creates the field, so unlike the part from addChoice it is
              // placed in the row by hand.
              filterRow()->addWidget(tab == 1 ? tKey1 : tKey2);
            });
  setTabCommands({btn_ChaKan, btn_Ck, btn_Jk, btn_Zz, btn_Modi, btn_Dele, btn_Check, btn_Qcjz},
                 {btn_Recal, btn_UnCheck});
  // The menus hang on grids that buildTabs has just created, so this cannot move above it.
  pendingMenu = gridMenu(cxGrid1);
  mnuCheck = insertMenuItem(pendingMenu, u"审核(&Z)"_s);
  detailMenu = gridMenu(cxGrid2);
  mnuUnCheck = insertMenuItem(detailMenu, u"取消审核(&Z)"_s);
  // One right governs both directions; formActivate checks it on opening and switches these
  // buttons and menu items together.
  setAuditRight(u"rcgl"_s, 14, {btn_Check, btn_UnCheck}, {mnuCheck, mnuUnCheck});

  connect(mnuCheck, &QAction::triggered, this, &TF_Xjyh::auditDocument);
  connect(mnuUnCheck, &QAction::triggered, this, &TF_Xjyh::unauditDocument);
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Xjyh::modifyDocument);
  connect(btn_ChaKan, &QPushButton::clicked, this, &TF_Xjyh::viewVoucher);
  connect(btn_Ck, &QPushButton::clicked, this, [this] { enterDocument(u"TF_Xjyh_Ck"_s); });
  connect(btn_Jk, &QPushButton::clicked, this, [this] { enterDocument(u"TF_Xjyh_Jk"_s); });
  connect(btn_Zz, &QPushButton::clicked, this, [this] { enterDocument(u"TF_Xjyh_Zz"_s); });
  connect(btn_Modi, &QPushButton::clicked, this, &TF_Xjyh::modifyDocument);
  connect(btn_Dele, &QPushButton::clicked, this, &TF_Xjyh::deleteDocument);
  connect(btn_Check, &QPushButton::clicked, this, &TF_Xjyh::auditDocument);
  connect(btn_Qcjz, &QPushButton::clicked, this, &TF_Xjyh::openAccounts);
  connect(btn_Recal, &QPushButton::clicked, this, &TF_Xjyh::recompute);
  connect(btn_UnCheck, &QPushButton::clicked, this, &TF_Xjyh::unauditDocument);
}

// The keywords start empty, while fillAccounts keeps a chosen account that is still listed.
void TF_Xjyh::resetFilters() {
  tKey1->clear();
  tKey2->clear();
  fillAccounts();
}

void TF_Xjyh::fillAccounts() {
  // The previous value is restored rather than set to false: formActivate calls this with the flag
  // already true and changes the tab afterwards, which would otherwise start a search.
  const bool was = std::exchange(settingControls_, true);
  for (QComboBox* box : {comYhzh1, comYhzh2}) {
    // Index 0 is the entry for all accounts, so only a higher index names an account to find again
    // after refilling.
    const QString chosen = box->currentIndex() > 0 ? box->currentText() : QString();
    fillComboKeyed(box, u"jxc_yhzh"_s, u"yh_name"_s, u"yh_sn"_s, u"id"_s, kAllAccounts);
    // The account is found again by name, since its position may have moved. One renamed or
    // deleted gives -1, and max(0, -1) falls back to all accounts.
    box->setCurrentIndex(std::max(0, chosen.isEmpty() ? 0 : box->findText(chosen)));
  }
  settingControls_ = was;
}

finance::JournalFilter TF_Xjyh::filterOf(const qui::PeriodPicker& period, const QComboBox* account,
                                         const QLineEdit* key, bool wholeEndDay) const {
  const queries::PeriodBounds bounds = queries::periodBounds(period.from, period.to);
  finance::JournalFilter f;
  f.from = bounds.from;
  // Pending rows are dated without a time: their end bound is the day itself.
  f.to = wholeEndDay ? bounds.to : period.to->date().toString(u"yyyy-MM-dd"_s);
  // At index 0 the account stays empty, so the caption for all accounts never reaches the
  // statement as a name.
  if (account->currentIndex() > 0) f.account = account->currentText();
  f.key = queries::filterText(key);
  return f;
}

void TF_Xjyh::runPending() {
  // The statement left in Q_Xjyh2 is the one reopenPending repeats after an entry, change,
  // deletion or audit, so those keep the filter of the last search.
  const finance::JournalStatement s = finance::pendingRows(filterOf(period1, comYhzh1, tKey1, false));
  openQuery(F_DataModule->Q_Xjyh2, s.sql, s.params);
}

void TF_Xjyh::runDetail() {
  const finance::JournalStatement s = finance::auditedRows(filterOf(period2, comYhzh2, tKey2, true));
  openQuery(F_DataModule->Q_Dhxssp, s.sql, s.params);
}

void TF_Xjyh::runTotals() {
  // Uses the same filter as runDetail but its own query, so switching between detail and totals
  // covers the same period, account and keyword.
  const finance::JournalStatement s = finance::accountTotals(filterOf(period2, comYhzh2, tKey2, true));
  openQuery(F_DataModule->Q_Xjyh1, s.sql, s.params);
}

QString TF_Xjyh::pendingText(const QString& column) const { return F_DataModule->Q_Xjyh2.field(column).asText(); }

void TF_Xjyh::viewVoucher() {
  if (!qui::gridHasRows(cxGrid1)) return;
  finance::previewJournalRow(static_cast<qint64>(F_DataModule->Q_Xjyh2.field(u"id"_s).asNumber()), this);
}

void TF_Xjyh::enterDocument(const QString& dialog) {
  // The mode has to be set before the dialog is shown and is cleared after it, so it does not
  // linger into a later opening. The list is reopened whether or not anything was saved, as no
  // result is checked.
  openMode = u"add"_s;
  showCommandForm(dialog);
  openMode.clear();
  reopenPending();
}

void TF_Xjyh::modifyDocument() {
  if (!qui::gridHasRows(cxGrid1)) return;
  // The first two characters of the document number choose the dialog: "XC0012" opens TF_Xjyh_Ck
  // and "XJ0012" opens TF_Xjyh_Jk. Other prefixes are turned away with a message, also when a
  // double click on the grid led here.
  const QString prefix = pendingText(u"gl_djh"_s).left(2);
  if (prefix != u"XC"_s && prefix != u"XJ"_s) {
    qui::info(u"只能修改出款和入款信息！"_s);
    return;
  }
  openMode = u"modi"_s;
  showCommandForm(prefix == u"XC"_s ? u"TF_Xjyh_Ck"_s : u"TF_Xjyh_Jk"_s);
  openMode.clear();
  reopenPending();
}

void TF_Xjyh::deleteDocument() {
  if (!qui::gridHasRows(cxGrid1)) return;
  if (!qui::question(u"您确定要删除该信息吗！"_s)) return;
  try {
    deletePendingCashDocument(pendingText(u"gl_djh"_s));
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
  }
  // Reached after a refusal too, so the grid shows the rows as they now stand.
  reopenPending();
}

void TF_Xjyh::auditDocument() {
  // The button's enabled state carries the audit right set on opening, so the menu item passes the
  // same test as the button.
  if (!qui::gridHasRows(cxGrid1) || !btn_Check->isEnabled()) return;
  if (!qui::question(u"您确定要审核当前信息吗！"_s)) return;
  auditCashDocument(pendingText(u"gl_djh"_s));
  reopenPending();
}

void TF_Xjyh::openAccounts() {
  qui::runModal(*F_Yhzh());
  // The accounts may have been added, renamed or deleted meanwhile.
  fillAccounts();
  reopenPending();
}

void TF_Xjyh::unauditDocument() {
  // Requires the detail choice, because the document comes from the current row of the detail
  // query, which the operator cannot see while the totals are shown.
  if (!rbMx->isChecked() || !qui::gridHasRows(cxGrid2) || !btn_UnCheck->isEnabled()) return;
  // Read once before any prompt, so the lambda names the same document however often it is called.
  const QString docNo = F_DataModule->Q_Dhxssp.field(u"gl_djh"_s).asText();
  coreui::settleWithOperator([&docNo](const posting::Consent& consent) { return unCheckCashDocument(docNo, consent); });
  // The pending tab needs no refresh here, since enterTab searches again when the operator changes
  // to it.
  runStatistics();
}

void TF_Xjyh::recompute() {
  // Account and start date come from the statistics tab's filters; the end date plays no part.
  const QString account = comYhzh2->currentText();
  const QString from = period2.from->date().toString(u"yyyy-MM-dd"_s);
  if (!qui::question(u"当前账户："_s + account + u"，"_s + u"开始计算日期："_s + from + u"\r\n\r\n"_s +
                     u"重新计算可能会修改期末金额，"_s + u"\r\n\r\n"_s + u"并且不可恢复。现在是否重新计算？"_s))
    return;
  // The question shows the caption for all accounts, but the call receives an empty name for that
  // choice.
  recomputeCashBalances(comYhzh2->currentIndex() > 0 ? account : QString(), from);
  qui::info(u"重新计算完成！"_s);
  // Searches again so the grid shows the recomputed balances.
  runStatistics();
}

QUARROW_COMMAND_FORM(TF_Xjyh, F_Xjyh)
