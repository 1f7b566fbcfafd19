/*
 * Attaches a member to the open sale or takes him off, and reprices the sale's lines to match.
 * posHy runs the dialog and afterwards redraws the till window whatever the outcome; the dialog
 * itself changes the member labels and the line prices before it accepts. Both share passKey:
 * posHy sets the old value aside, the dialog clears it, and only a cancelled lookup puts it back.
 */
#include "till/posxsselehy.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/textsafety.h"
#include "platform/ui/builders.h"
#include "platform/ui/codebox.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "till/memberlookup.h"
#include "till/posmainform.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Posxs_SeleHy, F_Posxs_SeleHy)

namespace {

// The initialiser registers the command while the program's static objects are set up; the
// constant exists only to make that happen.
const bool kMemberKeyRegistered = [] {
  registerCommandAction(u"posHy"_s, [] { till::posHy(*F_PosMainForm()); });
  return true;
}();

}  // namespace

namespace till {

void posHy(TF_PosMainForm& till) {
  // Copied before the dialog opens, because FormActivate and btnSaveClick clear passKey as well,
  // even if the cashier cancels in the end.
  const QString attached = passKey;
  passKey.clear();
  if (qui::runModal(*F_Posxs_SeleHy()) != QDialog::Accepted) passKey = attached;
  till.showBottomPanel();
  till.openGridViewData(till.gldjh->text());
  till.updateBottomHjje();
}

}  // namespace till

TF_Posxs_SeleHy::TF_Posxs_SeleHy(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Posxs_SeleHy"_s);
  setWindowTitle(u"选择会员"_s);
  auto* page = new QVBoxLayout(this);
  auto* note = new QLabel(u"若会员编号为空，则删除已选会员"_s, this);
  note->setStyleSheet(u"color: red;"_s);
  page->addWidget(note);
  auto* fields = new QGridLayout;
  tbh = qui::named(new QLineEdit(this), u"tbh"_s);
  qui::markCodeBox(tbh);
  tbh->setMaxLength(32);
  tbh->setMinimumWidth(220);
  tpwd = qui::named(new QLineEdit(this), u"tpwd"_s);
  tpwd->setMaxLength(16);
  tpwd->setEchoMode(QLineEdit::Password);
  tpwd->setStyleSheet(u"lineedit-password-character: 42;"_s);  // "*"
  fields->addWidget(new QLabel(u"会员卡号或电话："_s, this), 0, 0);
  fields->addWidget(tbh, 0, 1);
  fields->addWidget(new QLabel(u"请输入会员密码："_s, this), 1, 0);
  fields->addWidget(tpwd, 1, 1);
  page->addLayout(fields);
  btnSave = qui::namedButton(this, u"btnSave"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"取消(Esc)"_s);
  qui::addDialogButtons(page, btnSave, btnExit);
  connect(btnSave, &QPushButton::clicked, this, &TF_Posxs_SeleHy::btnSaveClick);
  connect(btnExit, &QPushButton::clicked, this, &TF_Posxs_SeleHy::reject);
}

void TF_Posxs_SeleHy::formActivate() {
  if (takeShowing()) FormActivate();
}

void TF_Posxs_SeleHy::FormActivate() {
  tbh->clear();
  tpwd->clear();
  passKey.clear();
  tbh->setFocus(Qt::OtherFocusReason);
}

void TF_Posxs_SeleHy::btnSaveClick() {
  TF_PosMainForm& till = *F_PosMainForm();
  passKey.clear();
  // Emptiness is tested after safeName, so an entry of which it leaves nothing also takes the
  // member off. The lookup further down gets the text as typed.
  if (safeName(tbh->text().trimmed()).isEmpty()) {
    till.clearMemberLabels();
    till::priceLinesForMember(till.gldjh->text(), false, {});
    accept();
    return;
  }
  const till::MemberFound found = till::findMemberAtTill(tbh->text(), tpwd->text());
  if (!found.refusal.isEmpty()) {
    qui::info(found.refusal);
    // The number is kept and only the password is selected, ready to be typed over.
    tpwd->setFocus(Qt::OtherFocusReason);
    tpwd->selectAll();
    return;
  }
  till.showMember(found.memberSn);
  // showMember has to run first: the pricing is handed the text of hl_zk, one of the till window's
  // labels, and would otherwise get the one shown before this lookup.
  till::priceLinesForMember(till.gldjh->text(), true, till.hl_zk->text());
  accept();
}

bool TF_Posxs_SeleHy::formKeyDown(QKeyEvent* event) {
  // From the password Enter goes on to the buttons, where the next Enter confirms.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == tpwd) {
    btnSave->setFocus(Qt::TabFocusReason);
    return true;
  }
  return false;
}

// The dialog lives as long as the till: the typed password goes with its closing.
void TF_Posxs_SeleHy::formClose() { tpwd->clear(); }
