/*
 * Holds the dialogs that add an account, modify one and set its opening amount. formActivate loads
 * the fields, from the current row of Q_Yhzh except when adding, and saveValue passes them to the
 * account routines. A PostingRefused becomes a message and a false result, so the input stays for
 * correction. The modify and opening amount dialogs remember the account's number at the start of
 * the showing and write to that number.
 */
#include "finance/yhzhdialogs.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/cashaccounts.h"
#include "core/datamodule.h"
#include "core/posting/postingerror.h"
#include "coreui/displayformat.h"
#include "finance/cashdialog.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;
using finance::amountOf;
using finance::currentAccount;

namespace {

QLineEdit* lineField(const QString& name, int maxLength) {
  auto* edit = qui::named(new QLineEdit, name);
  edit->setMaxLength(maxLength);
  return edit;
}

}  // namespace

namespace finance {

// Reads whatever row Q_Yhzh stands on, so the list must be open and on the wanted account.
QString currentAccount(const QString& column) { return F_DataModule->Q_Yhzh.field(column).asText(); }

AccountDialog::AccountDialog(const QString& caption, QWidget* parent) : qui::RecordDialog(u"账户信息"_s, parent) {
  setWindowTitle(caption);
  tType = lineField(u"tType"_s, 32);
  tName = lineField(u"tName"_s, 16);
  tje = amountEdit(u"tje"_s);
  // The remark field is created here but not placed: each derived dialog adds its own row for it,
  // which lets the add dialog put the opening date above it. A new derived dialog has to add that
  // row too.
  tNote = lineField(u"tNote"_s, 64);
  addField(u"账户类型："_s, tType);
  addField(u"账户名称："_s, tName);
  addField(u"期初金额："_s, tje);
  setButtonTexts(u"保存(F5)"_s, u"退出(Esc)"_s);
  resize(380, 240);
}

bool AccountDialog::refused(const QString& text) {
  qui::info(text);
  return false;
}

}  // namespace finance

TF_Yhzh_Add::TF_Yhzh_Add(QWidget* parent) : finance::AccountDialog(u"增加银行账户"_s, parent) {
  tdate = qui::dateEdit(u"tdate"_s);
  addField(u"期初日期："_s, tdate);
  addField(u"备注："_s, tNote);
  resize(380, 300);
}

void TF_Yhzh_Add::formActivate() {
  if (!takeShowing()) return;
  // Cleared at the start, so that leaving without saving cannot hand the list the number of an
  // earlier addition.
  savedSn_.clear();
  for (QLineEdit* edit : {tType, tName, tNote}) edit->clear();
  // QDoubleSpinBox rounds a value to its current decimals when it is set, so the format comes
  // before the value.
  setMoneyEditFormat(tje);
  tje->setValue(0);
  tdate->setDate(qos::Clock::today());
  tType->setFocus();
}

bool TF_Yhzh_Add::saveValue() {
  try {
    // savedSn_ is assigned only if addCashAccount returns; a refusal leaves it empty.
    savedSn_ = addCashAccount({tType->text(), tName->text(), tNote->text(), amountOf(tje)},
                              tdate->date().toString(u"yyyy-MM-dd"_s));
  } catch (const PostingRefused& refusal) {
    return refused(refusal.message());
  }
  return true;
}

TF_Yhzh_Modi::TF_Yhzh_Modi(QWidget* parent) : finance::AccountDialog(u"修改银行账户"_s, parent) {
  addField(u"备注："_s, tNote);
}

void TF_Yhzh_Modi::formActivate() {
  if (!takeShowing()) return;
  // The number identifies the account on saving, since the name itself can be edited here.
  sn_ = currentAccount(u"yh_sn"_s);
  tType->setText(currentAccount(u"yh_type"_s));
  tName->setText(currentAccount(u"yh_name"_s));
  tNote->setText(currentAccount(u"yh_note"_s));
  setMoneyEditFormat(tje);
  tje->setValue(F_DataModule->Q_Yhzh.field(u"yh_zje"_s).asNumber());
  // Once the account has movements its opening amount changes only through "期初金额".
  openingShown_ = !cashAccountHasMovements(tName->text());
  fields()->setRowVisible(tje, openingShown_);
  tType->setFocus();
}

bool TF_Yhzh_Modi::saveValue() {
  // With the row hidden no amount is passed at all, rather than the value still in the field. An
  // account without movements showing 500 passes 500; one with movements passes nullopt.
  const std::optional<double> opening = openingShown_ ? std::optional(amountOf(tje)) : std::nullopt;
  try {
    modifyCashAccount(sn_, {tType->text(), tName->text(), tNote->text()}, opening);
  } catch (const PostingRefused& refusal) {
    return refused(refusal.message());
  }
  return true;
}

TF_Yhzh_Qcjz::TF_Yhzh_Qcjz(QWidget* parent) : qui::RecordDialog(u"期初金额"_s, parent) {
  setWindowTitle(u"期初金额"_s);
  lblName = qui::named(new QLabel, u"lblName"_s);
  lblName->setStyleSheet(u"color: red;"_s);
  tje = finance::amountEdit(u"tje"_s);
  addField(u"账户名称："_s, lblName);
  addField(u"期初金额："_s, tje);
  setButtonTexts(u"确定(F5)"_s, u"退出(Esc)"_s);
  resize(320, 160);
}

void TF_Yhzh_Qcjz::formActivate() {
  if (!takeShowing()) return;
  sn_ = currentAccount(u"yh_sn"_s);
  lblName->setText(currentAccount(u"yh_name"_s));
  setMoneyEditFormat(tje);
  tje->setValue(F_DataModule->Q_Yhzh.field(u"yh_zje"_s).asNumber());
  tje->setFocus();
  // The present amount is selected, so typing replaces it.
  tje->selectAll();
}

bool TF_Yhzh_Qcjz::saveValue() {
  try {
    setCashOpeningAmount(sn_, amountOf(tje));
  } catch (const PostingRefused& refusal) {
    qui::info(refusal.message());
    return false;
  }
  return true;
}

QUARROW_COMMAND_FORM(TF_Yhzh_Add, F_Yhzh_Add)
QUARROW_COMMAND_FORM(TF_Yhzh_Modi, F_Yhzh_Modi)
QUARROW_COMMAND_FORM(TF_Yhzh_Qcjz, F_Yhzh_Qcjz)
