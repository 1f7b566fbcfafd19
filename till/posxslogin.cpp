/*
 * Asks for an operator and his password and publishes his name and role when they match. Each
 * showing refills the list from jxc_admin; confirming reads the chosen operator's row again and
 * checks the typed password against the stored one. The result leaves through authOperatorName and
 * authRoleSn, which are written only on success, just before the dialog accepts.
 */
#include "till/posxslogin.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/password.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "till/posmainform.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Posxs_Login, F_Posxs_Login)

TF_Posxs_Login::TF_Posxs_Login(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Posxs_Login"_s);
  setWindowTitle(u"柜长授权"_s);
  auto* page = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  comAdmin = qui::named(new QComboBox(this), u"comAdmin"_s);
  comAdmin->setEditable(false);
  comAdmin->setMinimumContentsLength(12);
  tpwd = qui::named(new QLineEdit(this), u"tpwd"_s);
  tpwd->setEchoMode(QLineEdit::Password);
  tpwd->setStyleSheet(u"lineedit-password-character: 42;"_s);  // "*"
  tpwd->setMaxLength(32);
  fields->addWidget(new QLabel(u"柜长："_s, this), 0, 0);
  fields->addWidget(comAdmin, 0, 1);
  fields->addWidget(new QLabel(u"密码："_s, this), 1, 0);
  fields->addWidget(tpwd, 1, 1);
  page->addLayout(fields);
  btnOK = qui::namedButton(this, u"btnOK"_s, u"确定(F5)"_s);
  btnCancel = qui::namedButton(this, u"btnCancel"_s, u"取消(Esc)"_s);
  qui::addDialogButtons(page, btnOK, btnCancel);
  connect(btnOK, &QPushButton::clicked, this, &TF_Posxs_Login::btnOKClick);
}

void TF_Posxs_Login::formActivate() {
  if (takeShowing()) FormActivate();
}

void TF_Posxs_Login::FormActivate() {
  comAdmin->clear();
  openSelect(u"select a_sn, a_name from jxc_admin order by id"_s);
  qdb::Query& q = F_DataModule->QuerySelect;
  // The list shows a_name but carries a_sn as the key, which btnOKClick looks up. QuerySelect
  // belongs to the data module and is used again there, so it is closed once the rows are copied.
  for (; !q.eof(); q.next()) qui::addKeyedItem(comAdmin, q.field("a_name").asText(), q.field("a_sn").asText());
  q.close();
  // An empty jxc_admin leaves the list without a selection.
  comAdmin->setCurrentIndex(comAdmin->count() > 0 ? 0 : -1);
  tpwd->clear();
  tpwd->setFocus();
}

void TF_Posxs_Login::btnOKClick() {
  // The operator is found by his key: two operators may share a name.
  const QString sn = qui::currentKey(comAdmin);
  QString name, role, stored;
  bool found = false;
  if (!sn.isEmpty()) {
    openSelect(u"select a_name, r_sn, a_pwd from jxc_admin where a_sn = :sn order by id limit 1"_s, {{u"sn"_s, sn}});
    qdb::Query& q = F_DataModule->QuerySelect;
    if (!q.eof()) {
      found = true;
      name = q.field("a_name").asText();
      role = q.field("r_sn").asText();
      stored = q.field("a_pwd").asText();
    }
    q.close();
  }
  // When no row was found the password is not checked at all, since stored is still empty then.
  // Both cases give the same message, and the dialog stays open with the operator still chosen.
  if (!found || !verifyPassword(tpwd->text(), stored)) {
    qui::info(u"用户密码不正确，请重新输入！"_s);
    tpwd->clear();
    tpwd->setFocus();
    return;
  }
  authOperatorName = name;
  authRoleSn = role;
  accept();
}

bool TF_Posxs_Login::formKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F5:
      // Enter confirms from the operator list as well as from the password, so typing the password
      // and pressing Enter is enough.
      btnOKClick();
      return true;
    default:
      return false;
  }
}
