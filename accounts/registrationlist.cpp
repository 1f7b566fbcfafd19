/*
 * Runs one list form over whichever RegistrationKind it is given. The constructor lays out
 * commands, search fields, grid and row menu; formActivate resets the filters and runs the first
 * search, which fills Q_Yskdj. The commands read the current row from that query, hand writes to
 * the registration and posting functions, show a PostingRefused as a message, and then call
 * reopen(). The four forms share Q_Yskdj, so its rows belong to the search that ran last. Audit
 * rights are held in the enabled state of btn_Check.
 */
#include "accounts/registrationlist.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/registrationdialog.h"
#include "accounts/registrations.h"
#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/moneywords.h"
#include "core/numberformat.h"
#include "core/posting/balances.h"
#include "core/posting/postingerror.h"
#include "core/posting/registrations.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/queryview.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace {

// Builds the column set from the kind. The field names must match those selected by
// registrationSearch, which picks the same amountColumn() and partner name field.
queries::QueryView listView(const RegistrationKind& kind) {
  using queries::ColumnFormat;
  queries::QueryView v;
  v.columns = {queries::textColumn(u"gl_djh"_s, u"单据编号"_s, true),
               queries::textColumn(u"k_rq"_s, u"开单日期"_s, true),
               queries::textColumn(kind.partner.name, kind.partner.word + u"名称"_s),
               queries::numberColumn(kind.amountColumn(), kind.amountCaption, ColumnFormat::Money, true),
               queries::textColumn(u"k_fkfs"_s, kind.accountCaption),
               queries::textColumn(u"k_shzt"_s, u"审核"_s),
               queries::textColumn(u"u_name"_s, u"经办人"_s),
               queries::textColumn(u"a_name"_s, u"操作员"_s),
               queries::textColumn(u"k_note"_s, u"备注"_s)};
  // These fields stay in the result because commands need them: deleteClick reads id,
  // currentAudited reads k_check and modifyClick reads k_ghskh.
  v.hidden = {u"id"_s, u"k_check"_s, u"k_ghskh"_s, u"u_sn"_s, u"gl_djh2"_s};
  // addRegistration writes the kind's fixed owedAccount into k_fkfs for an amount owed, so the
  // column would tell the user nothing. It stays in the query, where modifyClick still reads it.
  if (!kind.receipt) v.hidden << u"k_fkfs"_s;
  v.countColumn = u"gl_djh"_s;
  return v;
}

}  // namespace

// kind_ is a reference, not a copy, so the descriptor must outlive the form.
TF_Registrations::TF_Registrations(const RegistrationKind& kind, QWidget* parent)
    : queries::QueryFrame(parent), kind_(kind) {
  setWindowTitle(kind.caption);
  btn_Add = addCommand(u"btn_Add"_s, u"增加"_s);
  btn_Modi = addCommand(u"btn_Modi"_s, u"修改"_s);
  btn_Dele = addCommand(u"btn_Dele"_s, u"删除"_s);
  btn_Check = addCommand(u"btn_Check"_s, u"审核全部"_s);
  btn_ChaKan = addCommand(u"btn_ChaKan"_s, u"查看单据"_s);

  period = addPeriod(u"查询日期："_s, u"tdate11"_s, u"tdate12"_s, u"btnMenu1"_s);
  picker = addPartyField(kind.partner.list, kind.partner.word + u"名称："_s, kind.partner.nameBox, u"btnGhsSele"_s);
  // The name box is looked up by its control name, so addPartyField has to create it first under
  // the same nameBox.
  tName = control<QLineEdit>(kind.partner.nameBox);
  tKey = addFilterField(u"单据号/备注："_s, kind.partner.keyBox);
  addSearchButton();

  cxGrid1View = queries::viewGrid(u"cxGrid1View"_s, &F_DataModule->D_Yskdj, listView(kind));
  body()->addWidget(cxGrid1View);
  setCurrentGrid(cxGrid1View);

  rowMenu = new QMenu(cxGrid1View);
  itemAdd = rowMenu->addAction(u"增加(&W)"_s, this, &TF_Registrations::addClick);
  itemModify = rowMenu->addAction(u"修改(&X)"_s, this, &TF_Registrations::modifyClick);
  itemDelete = rowMenu->addAction(u"删除(&Y)"_s, this, &TF_Registrations::deleteClick);
  itemAudit = rowMenu->addAction(u"审核(&Z)"_s, this, &TF_Registrations::auditItemClick);
  // The item states are worked out each time the menu opens. Without rows everything but adding is
  // disabled; on a pending row modify and delete are enabled; on an audited row they are disabled
  // and the audit item changes to taking the audit back. hasRows() is tested first so that k_check
  // is not read without a row.
  connect(rowMenu, &QMenu::aboutToShow, this, [this] {
    const bool pending = hasRows() && !currentAudited();
    itemModify->setEnabled(pending);
    itemDelete->setEnabled(pending);
    itemAudit->setEnabled(hasRows() && btn_Check->isEnabled());
    itemAudit->setText(pending || !hasRows() ? u"审核(&Z)"_s : u"取消审核(&Z)"_s);
  });
  qui::popupOnRightClick(cxGrid1View, rowMenu);

  onSearch = [this] { runSearch(); };
  onPrint = [this] { printList(); };
  connect(btn_Add, &QPushButton::clicked, this, &TF_Registrations::addClick);
  connect(btn_Modi, &QPushButton::clicked, this, &TF_Registrations::modifyClick);
  connect(btn_Dele, &QPushButton::clicked, this, &TF_Registrations::deleteClick);
  connect(btn_Check, &QPushButton::clicked, this, &TF_Registrations::auditAllClick);
  connect(btn_ChaKan, &QPushButton::clicked, this, &TF_Registrations::voucherClick);
  connect(cxGrid1View, &QAbstractItemView::doubleClicked, this, &TF_Registrations::modifyClick);
}

// Goes on only when takeShowing() says so; otherwise the filters and rows stay as they were. The
// inner block ends the LoadingGuard once the fields are reset, so the single runSearch() comes
// after it is gone.
void TF_Registrations::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    picker->clear();
    queries::setThisMonth(period.from, period.to);
    tName->clear();
    if (!kind_.keepsKeyOnOpening) tKey->clear();
    // The later audit checks look at this button instead of asking for the right again, so
    // anything else that enables it also opens auditing.
    btn_Check->setEnabled(checkRight(u"wlzk"_s, kind_.auditRight));
    queries::applyView(*cxGrid1View, listView(kind_));
  }
  runSearch();
  tName->setFocus();
}

// Text in the name box only switches the partner filter on; the number compared comes from the
// picker. An empty box lists all partners, whatever was picked before.
void TF_Registrations::runSearch() {
  const queries::PeriodBounds bounds = queries::periodBounds(period.from, period.to);
  RegistrationFilter f;
  f.from = bounds.from;
  f.to = bounds.to;
  f.byPartner = !tName->text().trimmed().isEmpty();
  f.partnerSn = picker->pickedSn();
  f.key = queries::filterText(tKey);
  const Statement s = registrationSearch(kind_, f);
  openQuery(F_DataModule->Q_Yskdj, s.sql, s.params);
}

// Runs the statement already set on the query again, so edits to the search fields count only
// after runSearch(). The row is remembered before opening and clamped afterwards: if row 4 of five
// is deleted, four remain and min(4, 3) selects row 3.
void TF_Registrations::reopen() {
  qdb::Query& q = F_DataModule->Q_Yskdj;
  const int row = q.recNo();
  q.open();
  if (q.recordCount() > 0) cxGrid1View->selectRow(std::min(row, q.recordCount() - 1));
}

bool TF_Registrations::hasRows() const { return qui::gridHasRows(cxGrid1View); }

QString TF_Registrations::currentText(const QString& column) const {
  return F_DataModule->Q_Yskdj.field(column).asText();
}

bool TF_Registrations::currentAudited() const { return F_DataModule->Q_Yskdj.field(u"k_check"_s).asBool(); }

void TF_Registrations::addClick() {
  if (picker->pickedSn().isEmpty()) {
    qui::info(u"请选择"_s + kind_.partner.word + u"！"_s);
    return;
  }
  TF_RegistrationEntry& dialog = registrationDialog(kind_);
  dialog.prepareAdd(picker->pickedSn(), tName->text().trimmed());
  qui::runModal(dialog);
  // An empty number means that nothing was saved.
  if (dialog.savedNumber().isEmpty()) return;
  // The new row is not in the old result, so the query is reopened before locating it. The filter
  // still applies: an entry dated outside the period does not appear, yet its voucher can print
  // because printVoucher reads it by number.
  reopen();
  F_DataModule->Q_Yskdj.locate(u"gl_djh"_s, dialog.savedNumber());
  if (dialog.printAfterSave()) printVoucher(dialog.savedNumber());
}

void TF_Registrations::modifyClick() {
  if (!hasRows()) return;
  if (currentAudited()) {
    qui::info(u"该单据已审核，不能修改！"_s);
    return;
  }
  // The entry is filled from the listed row, which may be out of date; modifyRegistration checks
  // the audit state again in its transaction. handlerSn stays empty here, and the handler's name
  // goes to prepareModify separately.
  RegistrationEntry e;
  e.docNo = currentText(u"gl_djh"_s);
  e.partnerSn = currentText(u"k_ghskh"_s);
  e.partnerName = currentText(kind_.partner.name);
  e.account = currentText(u"k_fkfs"_s);
  e.note = currentText(u"k_note"_s);
  e.date = currentText(u"k_rq"_s);
  e.amount = F_DataModule->Q_Yskdj.field(kind_.amountColumn()).asNumber();
  TF_RegistrationEntry& dialog = registrationDialog(kind_);
  dialog.prepareModify(e, currentText(u"u_name"_s));
  qui::runModal(dialog);
  if (!dialog.savedNumber().isEmpty()) reopen();
  if (dialog.printAfterSave()) printVoucher(e.docNo);
}

void TF_Registrations::deleteClick() {
  if (!hasRows()) return;
  if (currentAudited()) {
    qui::info(u"该单据已审核，不能删除！"_s);
    return;
  }
  if (!qui::question(kind_.deleteQuestion)) return;
  try {
    deleteRegistration(kind_, F_DataModule->Q_Yskdj.field(u"id"_s).asNumber());
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
  }
  // Also runs after a refusal, because that usually means the listed row no longer matches the
  // database.
  reopen();
}

void TF_Registrations::auditItemClick() {
  if (!hasRows() || !btn_Check->isEnabled()) return;
  // Number and state are read before the question, so the action taken is the one the user
  // confirmed.
  const QString docNo = currentText(u"gl_djh"_s);
  const bool audited = currentAudited();
  if (!qui::question(audited ? kind_.unauditQuestion : kind_.auditQuestion)) return;
  try {
    audited ? unauditRegistration(docNo) : auditRegistration(docNo);
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
  }
  reopen();
}

void TF_Registrations::auditAllClick() {
  if (!hasRows() || !btn_Check->isEnabled()) return;
  if (!qui::question(u"您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n如需审核某个单据，请按右键！"_s))
    return;
  // Pending numbers are copied out before any audit starts, so the loop does not depend on the
  // query's rows. A null k_check converts to 0 and counts as pending.
  qdb::Query& q = F_DataModule->Q_Yskdj;
  QStringList pending;
  for (int row = 0; row < q.recordCount(); ++row)
    if (q.value(row, u"k_check"_s).toInt() == 0) pending << q.value(row, u"gl_djh"_s).toString();
  // The total includes entries that were already audited. With 10 rows, 3 of them audited and 1
  // refused, the message reports 10 listed and 6 audited.
  const int listed = q.recordCount();
  int audited = 0;
  // Each entry is its own transaction: a refusal is shown and the walk goes on.
  for (const QString& docNo : pending) {
    try {
      if (auditRegistration(docNo)) ++audited;
    } catch (const PostingRefused& refused) {
      qui::info(refused.message());
    }
  }
  reopen();
  qui::info(u"审核完成，共 "_s + QString::number(listed) + u" 个单据，\r\n\r\n审核成功 "_s + QString::number(audited) +
            u" 个单据。"_s);
}

void TF_Registrations::voucherClick() {
  if (hasRows()) printVoucher(currentText(u"gl_djh"_s));
}

// Reads the entry afresh by number into Q_GoodsPrin. The left joins keep a voucher printable when
// its handler or partner row is gone, unlike the list's inner joins. Nothing is printed if the
// entry no longer exists.
void TF_Registrations::printVoucher(const QString& docNo) {
  qdb::Query& rows = F_DataModule->Q_GoodsPrin;
  openQuery(rows,
            u"select d.*, u.u_name, p.%1 from jxc_ysyfk_dj d left join jxc_user u on u.u_sn = d.u_sn "
            "left join %2 p on p.%3 = d.k_ghskh where d.gl_djh = :n"_s.arg(kind_.partner.name, kind_.partner.table,
                                                                           kind_.partner.key),
            {{u"n"_s, docNo}});
  if (rows.recordCount() == 0) {
    rows.close();
    return;
  }
  const double amount = rows.field(kind_.amountColumn()).asNumber();
  // Example: with a balance of 500, a pending amount owed of 120 prints 620. A pending receipt
  // leaves the figure at 500.
  double balance = currentBalance(rows.field(u"k_ghskh"_s).asText(), kind_.partner.kind).toDouble();
  // A pending amount owed is not in the balance yet; the voucher shows what it will be.
  if (!kind_.receipt && !rows.field(u"k_check"_s).asBool()) balance += amount;
  coreui::previewTemplate(kind_.voucher, &rows,
                          {{u"comName"_s, ownCompany().name},
                           {u"ysyfje"_s, moneyText(balance)},
                           {u"yf"_s, moneyToChinese(QString::number(amount, 'f', 2))}},
                          this);
  // The preview works on a pointer to rows, so they are closed only after it returns.
  rows.close();
}

// Prints the rows already loaded without searching again; only the date variables come from the
// period fields.
void TF_Registrations::printList() {
  const queries::PeriodBounds bounds = queries::periodBounds(period.from, period.to);
  coreui::previewTemplate(kind_.listLayout, &F_DataModule->Q_Yskdj, queries::periodVariables(bounds.from, bounds.to),
                          this);
}

QUARROW_COMMAND_FORM(TF_Yskdj, F_Yskdj)
QUARROW_COMMAND_FORM(TF_Yfkdj, F_Yfkdj)
QUARROW_COMMAND_FORM(TF_Ysksk, F_Ysksk)
QUARROW_COMMAND_FORM(TF_Yfkfk, F_Yfkfk)
