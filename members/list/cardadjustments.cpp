/*
 * Holds the four dialogs that replace a member's card, set a password, or correct points or
 * consumption. They share a base that builds the member's labels, the input rows and the buttons,
 * and that loads the current list member once per showing. Each dialog adds its own input fields
 * and supplies clearInput, run after loading, and confirmChange, run by the OK button. The writes
 * themselves are done by the functions of cardchanges; a failed or refused write leaves the dialog
 * open with the input kept.
 */
#include "members/list/cardadjustments.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/amounts.h"
#include "coreui/application.h"
#include "members/cards/memberwidgets.h"
#include "members/list/cardchanges.h"
#include "platform/db/field.h"
#include "platform/ui/builders.h"
#include "platform/ui/codebox.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Hygl_Hk, F_Hygl_Hk)
QUARROW_COMMAND_FORM(TF_Hygl_Pwd, F_Hygl_Pwd)
QUARROW_COMMAND_FORM(TF_Hygl_Jf, F_Hygl_Jf)
QUARROW_COMMAND_FORM(TF_Hygl_Je, F_Hygl_Je)

namespace {

QLineEdit* passwordBox(QWidget* parent, const QString& name) {
  auto* box = qui::named(new QLineEdit(parent), name);
  box->setMaxLength(16);
  box->setEchoMode(QLineEdit::Password);
  return box;
}

// (caption, field) rows under the member's group.
void addInputRows(QVBoxLayout* page, QWidget* parent, const QList<QPair<QString, QWidget*>>& rows) {
  // Captions sit right-aligned in column 0, and column 1 takes the spare width so that the input
  // fields grow with the dialog.
  auto* grid = new QGridLayout;
  int row = 0;
  for (const auto& [caption, field] : rows) {
    grid->addWidget(new QLabel(caption, parent), row, 0, Qt::AlignRight);
    grid->addWidget(field, row++, 1);
  }
  grid->setColumnStretch(1, 1);
  page->addLayout(grid);
}

// The card group of the dialogs that change the card or its figures, with the figure shown.
QList<QPair<QString, QString>> cardGroupRows(const QPair<QString, QString>& shown) {
  // The caller's figure goes in before the balance: points for the card change and the points
  // correction, total consumption for the consumption correction.
  return {{u"会员卡号："_s, u"hy_bh"_s},
          {u"会员姓名："_s, u"hy_name"_s},
          {u"优惠类型："_s, u"hh_name"_s},
          {u"会员等级："_s, u"hl_name"_s},
          shown,
          {u"卡内余额："_s, u"hy_zhje"_s}};
}

void focusFirst(QWidget* box) {
  box->setFocus(Qt::OtherFocusReason);
  // Selecting the number lets the first keystroke replace the 0 instead of adding to it. The cast
  // gives null for a line edit, which then just gets the focus.
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) spin->selectAll();
}

}  // namespace

MemberChangeDialog::MemberChangeDialog(const QString& formName, const QString& caption, QWidget* parent)
    : qui::BaseForm(parent) {
  setObjectName(formName);
  setWindowTitle(caption);
  // The button is referred to by name because it does not exist yet; addButtons creates it later
  // under the same name.
  setConfirmButton(u"btnOK"_s);
  page_ = new QVBoxLayout(this);
}

// Besides laying out the labels, this records each one with its column in labels_, the list
// formActivate walks to fill them. A label made any other way would stay empty.
void MemberChangeDialog::addMemberGroup(const QString& title, const QList<QPair<QString, QString>>& rows) {
  QList<QPair<QString, QLabel*>> shown;
  for (const auto& [caption, column] : rows) {
    QLabel* label = qui::namedLabel(this, u"l_"_s + column);
    labels_.append({label, column});
    shown.append({caption, label});
  }
  page_->addWidget(members::memberLabelGroup(this, title, shown));
}

// Completes the layout for a dialog with a single input, buttons included, so a constructor that
// uses it must not call addButtons again. The input widget has to be created beforehand.
void MemberChangeDialog::addAdjustment(const QPair<QString, QString>& shown, const QPair<QString, QWidget*>& input,
                                       const QString& hint) {
  addMemberGroup(u"会员卡信息"_s, cardGroupRows(shown));
  addInputRows(page_, this, {input});
  page_->addWidget(new QLabel(hint, this));
  addButtons();
}

void MemberChangeDialog::addButtons() {
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(page_, btnOK, btnExit);
  // Connected once for all the dialogs; the click reaches the confirmChange of the dialog that is
  // open.
  connect(btnOK, &QPushButton::clicked, this, &MemberChangeDialog::confirmChange);
}

// Turns a column name into the text for its label. A name without a branch of its own falls
// through to the stored value, which is how hy_zhje gets its text, so a new column needs a branch
// or it would show the balance.
QString MemberChangeDialog::columnText(const QString& column) const {
  if (column == u"hy_bh"_s) return member_.cardNo;
  if (column == u"hy_name"_s) return member_.name;
  if (column == u"hh_name"_s) return member_.schemeName;
  if (column == u"hl_name"_s) return member_.levelName;
  if (column == u"hy_jf"_s) return qdb::Field::numberText(member_.points);
  if (column == u"hy_zje"_s) return members::shownAmount(member_.consumption);
  return members::shownAmount(member_.stored);
}

void MemberChangeDialog::formActivate() {
  // Filled once per showing from the list's current member.
  if (!takeShowing()) return;
  // The member is copied here, and confirmChange works with this copy, not with whatever row the
  // list is on by then.
  member_ = members::currentListMember();
  for (const auto& [label, column] : labels_) label->setText(columnText(column));
  // Runs last, so the input is empty and focused once the member's data is shown.
  clearInput();
}

TF_Hygl_Hk::TF_Hygl_Hk(QWidget* parent) : MemberChangeDialog(u"F_Hygl_Hk"_s, u"会员换卡"_s, parent) {
  addMemberGroup(u"会员卡信息"_s, cardGroupRows({u"会员积分："_s, u"hy_jf"_s}));
  tbh = qui::named(new QLineEdit(this), u"tbh"_s);
  qui::markCodeBox(tbh);
  tbh->setMaxLength(32);
  toldmm = passwordBox(this, u"toldmm"_s);
  tmm = passwordBox(this, u"tmm"_s);
  tmm1 = passwordBox(this, u"tmm1"_s);
  addInputRows(page(), this,
               {{u"新的卡号："_s, tbh}, {u"旧卡密码："_s, toldmm}, {u"新卡密码："_s, tmm}, {u"确认密码："_s, tmm1}});
  addButtons();
}

void TF_Hygl_Hk::clearInput() {
  // Passwords typed in an earlier showing must not remain in the boxes.
  for (QLineEdit* box : {tbh, toldmm, tmm, tmm1}) box->clear();
  focusFirst(tbh);
}

// There are three ways out: an error caught by runGuarded and a refusal text both leave the dialog
// open, and an empty refusal means the card was changed. The old password and the confirmation are
// passed on unchecked, so checking them is up to changeCard.
void TF_Hygl_Hk::confirmChange() {
  QString refusal;
  const members::CardChange change{.memberId = member().id,
                                   .cardNo = tbh->text(),
                                   .oldPassword = toldmm->text(),
                                   .password = tmm->text(),
                                   .confirmation = tmm1->text()};
  if (!runGuarded([&] { refusal = members::changeCard(change); })) return;
  // Returning here skips accept, so the user can correct the input and confirm again.
  if (!refusal.isEmpty()) return qui::info(refusal);
  qui::info(u"换卡成功！"_s);
  accept();
}

TF_Hygl_Pwd::TF_Hygl_Pwd(QWidget* parent) : MemberChangeDialog(u"F_Hygl_Pwd"_s, u"修改会员密码"_s, parent) {
  // Has its own group without points or balance, since a new password touches neither.
  addMemberGroup(u"会员信息"_s, {{u"会员卡号："_s, u"hy_bh"_s},
                                 {u"会员姓名："_s, u"hy_name"_s},
                                 {u"优惠类型："_s, u"hh_name"_s},
                                 {u"会员等级："_s, u"hl_name"_s}});
  hy_mm = passwordBox(this, u"hy_mm"_s);
  hy_mm1 = passwordBox(this, u"hy_mm1"_s);
  addInputRows(page(), this, {{u"新  密  码："_s, hy_mm}, {u"确认密码："_s, hy_mm1}});
  addButtons();
}

void TF_Hygl_Pwd::clearInput() {
  hy_mm->clear();
  hy_mm1->clear();
  focusFirst(hy_mm);
}

void TF_Hygl_Pwd::confirmChange() {
  QString refusal;
  // Both entries are handed over as typed; a mismatch is not caught in the dialog and would have
  // to come back as a refusal.
  if (!runGuarded([&] { refusal = members::changePassword(member().id, hy_mm->text(), hy_mm1->text()); })) return;
  if (!refusal.isEmpty()) return qui::info(refusal);
  qui::info(u"密码修改成功"_s);
  accept();
}

TF_Hygl_Jf::TF_Hygl_Jf(QWidget* parent) : MemberChangeDialog(u"F_Hygl_Jf"_s, u"修改会员积分"_s, parent) {
  tjf = members::wholeNumberBox(this, u"tjf"_s, 99999999);
  tjf->setMinimum(-9999999);
  addAdjustment({u"会员积分："_s, u"hy_jf"_s}, {u"增加积分："_s, tjf}, u"正数增加积分，负数减少积分。"_s);
}

void TF_Hygl_Jf::clearInput() {
  tjf->setValue(0);
  focusFirst(tjf);
}

void TF_Hygl_Jf::confirmChange() {
  const int added = tjf->value();
  // The entry is a difference, not a new total: with 300 points on file, -50 asks for a reduction
  // by 50. An entry of 0 closes the dialog without a write.
  if (added != 0 && !runGuarded([&] { members::adjustPoints(member(), added); })) return;
  accept();
}

TF_Hygl_Je::TF_Hygl_Je(QWidget* parent) : MemberChangeDialog(u"F_Hygl_Je"_s, u"修改会员消费金额"_s, parent) {
  // The field has the same name as in the points dialog but takes an amount of money.
  tjf = members::amountBox(this, u"tjf"_s, 9999999.99, true);
  addAdjustment({u"累计消费："_s, u"hy_zje"_s}, {u"增加金额："_s, tjf}, u"正数增加金额，负数减少金额。"_s);
}

void TF_Hygl_Je::clearInput() {
  tjf->setValue(0);
  focusFirst(tjf);
}

void TF_Hygl_Je::confirmChange() {
  const double added = tjf->value();
  // The amount is a double, so it is tested with the money comparison instead of against exactly
  // 0; a zero amount closes the dialog without a write.
  if (!isZeroMoney(added) && !runGuarded([&] { members::adjustConsumption(member(), added); })) return;
  accept();
}
