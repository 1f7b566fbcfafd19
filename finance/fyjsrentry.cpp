/*
 * Lets the operator enter or change one expense or income record; the kind fixed at construction
 * selects captions, the types offered and the sign in which a stored amount is shown. Activation
 * fills the boxes and then either resets the fields or loads the current row of Q_Fysr2. Saving
 * checks the fields, gathers them into an ExpenseEntry and hands it to the posting routines, whose
 * refusal keeps the dialog open. The lists of departments and types can be opened from here, after
 * which the affected box is refilled.
 */
#include "finance/fyjsrentry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/combofill.h"
#include "finance/fylx.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

namespace {

// An entry that is a command, not a department: choosing it opens the department list, and save()
// refuses it by comparing the text.
const QString kNewDepartment = u"添加新部门..."_s;

// The type box with its "…" button, as one field.
QWidget* typeRow(QComboBox* box, QPushButton* button) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box, 1);
  layout->addWidget(button);
  return row;
}

}  // namespace

ExpenseEntryDialog::ExpenseEntryDialog(ExpenseKind kind, QWidget* parent)
    : finance::CashDialog(kind == ExpenseKind::Income ? u"收入信息"_s : u"费用信息"_s,
                          {{kind == ExpenseKind::Income ? u"收款账户："_s : u"付款账户："_s, u"comYhzh"_s}}, {},
                          parent),
      kind_(kind) {
  // The base class builds this box from the one account caption passed to it above, hence position
  // 0.
  comYhzh = accountBox(0);
  comFylx = qui::named(new QComboBox, u"comFylx"_s);
  btnFylx = qui::chooserButton(nullptr, u"btnFylx"_s);
  comDept = qui::named(new QComboBox, u"comDept"_s);
  insertField(tdate, income() ? u"收入名称："_s : u"费用名称："_s, typeRow(comFylx, btnFylx));
  insertField(tnote, u"部门："_s, comDept);
  setCaption(tje, income() ? u"收入金额："_s : u"费用金额："_s);
  tnote->setMaxLength(50);
  qui::refuseReservedPunctuation(tnote);
  btnPrint = qui::namedButton(nullptr, u"btnPrint"_s, u"打印(F4)"_s);
  // Qt lets an auto-default button of a dialog answer the Enter key; this keeps Enter from saving
  // and printing.
  btnPrint->setAutoDefault(false);
  buttonRow()->insertWidget(0, btnPrint);
  connect(btnPrint, &QPushButton::clicked, this, &ExpenseEntryDialog::saveAndPrint);
  connect(btnFylx, &QPushButton::clicked, this, &ExpenseEntryDialog::openTypes);
  connect(comDept, &QComboBox::activated, this, &ExpenseEntryDialog::departmentChosen);
  resize(440, 300);
}

// Offers only the types of this dialog's direction: fy_fx is 1 for income and 0 for expenses, the
// same values the type list filters by.
void ExpenseEntryDialog::fillTypes() {
  fillComboKeyedWhere(comFylx, u"jxc_fylx"_s, u"fy_lx"_s, u"id"_s, u"id"_s, u"fy_fx = :fx"_s, {},
                      {{u"fx"_s, income() ? 1 : 0}});
}

void ExpenseEntryDialog::fillDepartments() {
  fillPlainComboKeyed(comDept, u"jxc_dept"_s, u"de_name"_s, u"de_sn"_s, u"id"_s);
  // Must be added last, since departmentChosen recognises this entry by its position.
  qui::addKeyedItem(comDept, kNewDepartment, qui::kAllKey);
}

void ExpenseEntryDialog::formActivate() {
  // An activation that takeShowing() declines changes nothing, so typed values are kept.
  if (!takeShowing()) return;
  modifying_ = openMode == u"fy_modi"_s;
  // The boxes are filled before any value is selected, because the selections below look their
  // texts up in the filled lists.
  fillBoxes();
  comYhzh->addItem(kNoAccount);
  fillTypes();
  fillDepartments();
  btnPrint->setVisible(!strToBool(csBcqdy));
  if (!modifying_) {
    resetFields();
    comFylx->setCurrentIndex(comFylx->count() > 0 ? 0 : -1);
    // The command entry counts too: with no departments the count is 1 and nothing is selected,
    // with three it is 4 and the first department is.
    comDept->setCurrentIndex(comDept->count() > 1 ? 0 : -1);
  } else {
    // The pending list's current record; an expense shows its amount as entered.
    const qdb::Query& row = F_DataModule->Q_Fysr2;
    recordId_ = row.field(u"id"_s).asInteger();
    recordNo_ = row.field(u"gl_djh"_s).asText();
    // findText returns -1 for a name that is no longer listed, which leaves the box empty and
    // makes save() ask for a choice.
    comUser->setCurrentIndex(comUser->findText(row.field(u"u_name"_s).asText()));
    comDept->setCurrentIndex(comDept->findText(row.field(u"de_name"_s).asText()));
    comYhzh->setCurrentIndex(comYhzh->findText(row.field(u"fy_kmmc"_s).asText()));
    comFylx->setCurrentIndex(comFylx->findText(row.field(u"fy_lx"_s).asText()));
    tnote->setText(row.field(u"fy_note"_s).asText());
    const double stored = row.field(u"fy_je"_s).asNumber();
    // Expenses are stored negative: a stored -120 appears as 120, while an income of 120 appears
    // unchanged.
    tje->setValue(income() ? stored : -stored);
    tdate->setDate(QDate::fromString(row.field(u"fy_rq"_s).asText().left(10), u"yyyy-MM-dd"_s));
  }
  comFylx->setFocus();
}

// F4 is consumed even while the print button is hidden, so it does nothing then.
bool ExpenseEntryDialog::formKeyDown(QKeyEvent* event) {
  if (event->key() != Qt::Key_F4) return false;
  if (btnPrint->isVisible()) saveAndPrint();
  return true;
}

// The selection is cleared first, so closing the department list without a choice leaves no
// department selected. openMode is kept and put back because the list is opened through the same
// shared variables.
void ExpenseEntryDialog::departmentChosen(int index) {
  if (index != comDept->count() - 1) return;
  comDept->setCurrentIndex(-1);
  callerForm = income() ? u"fyjsr_add1"_s : u"fyjsr_add"_s;
  const QString mode = openMode;
  {
    // The list's "确定" hands its current department back as comDept.
    qui::CallerScope scope(*this);
    showCommandForm(u"TF_Dept"_s);
  }
  callerForm.clear();
  openMode = mode;
}

void ExpenseEntryDialog::receiveChoice(const QString& field, const QString& value) {
  if (field != u"comDept"_s) return;
  // Refilled first, as the value handed back may be a department created a moment ago.
  fillDepartments();
  comDept->setCurrentIndex(comDept->findText(value));
}

void ExpenseEntryDialog::openTypes() {
  callerForm = income() ? u"add1"_s : u"add"_s;
  qui::runModal(*F_Fylx());
  callerForm.clear();
  // The types may have been added, renamed or deleted meanwhile.
  fillTypes();
  // The earlier choice is not restored: the first type of the new list is selected, or none if the
  // list is empty.
  comFylx->setCurrentIndex(comFylx->count() > 0 ? 0 : -1);
}

// The checks run in a fixed order and stop at the first failure, which shows one message and moves
// the focus to the field concerned.
bool ExpenseEntryDialog::save() {
  auto refuse = [](const QString& text, QWidget* field) {
    qui::info(text);
    field->setFocus();
    return false;
  };
  const double value = amount();
  if (isZeroMoney(value)) return refuse(u"金额必须填写！"_s, tje);
  if (comFylx->currentIndex() < 0) return refuse(income() ? u"请选择收入类型！"_s : u"请选择费用类型！"_s, comFylx);
  if (!handlerChosen()) return refuse(u"请选择经办人！"_s, comUser);
  if (comDept->currentIndex() < 0 || comDept->currentText() == kNewDepartment)
    return refuse(u"请选择部门！"_s, comDept);
  // A record modified after its account was renamed or deleted names no account on the list.
  if (comYhzh->currentIndex() < 0) return refuse(income() ? u"请选择收款账户！"_s : u"请选择付款账户！"_s, comYhzh);
  ExpenseEntry e;
  e.date = dateText();
  e.type = comFylx->currentText();
  e.handlerSn = qui::currentKey(comUser);
  e.deptSn = qui::currentKey(comDept);
  e.account = comYhzh->currentText();
  // Passed on as entered, without the sign change made when a record is loaded.
  e.amount = value;
  e.note = safeText(tnote->text().trimmed());
  try {
    if (modifying_) {
      modifyExpenseRecord(recordId_, e);
      openMode = recordNo_;
    } else {
      openMode = addExpenseRecord(kind_, e, strToBool(csShdj));
    }
  } catch (const PostingRefused& refused) {
    qui::info(refused.message());
    return false;
  }
  openParam = u"ok"_s;
  return true;
}

void ExpenseEntryDialog::saveAndPrint() {
  // Emptied before saving, so a refused save leaves no id for the window to preview.
  openPage.clear();
  if (!save()) return;
  // A modified record's id is known. A new one is known only by the number save() left in
  // openMode, so its id is looked up; should several rows bear that number, the newest is taken.
  openPage = modifying_ ? QString::number(recordId_)
                        : queryValue(u"select id from jxc_yyfy where gl_djh = :n order by id desc limit 1"_s,
                                     {{u"n"_s, openMode}});
  accept();
}

QUARROW_COMMAND_FORM(TF_Fyjsr_Add, F_Fyjsr_Add)
QUARROW_COMMAND_FORM(TF_Fyjsr_Add1, F_Fyjsr_Add1)
