/*
 * Replaces the operator's stored password hash after checking the old password.
 * operatorCondition() builds the where clause and puts its value into params; saveValue() uses
 * that pair for both lookups and for the update, so all three address the operator in the same
 * way.
 */
#include "admin/pwdmodi.h"

#include <QLabel>
#include <QLineEdit>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/password.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

QUARROW_COMMAND_FORM(TF_PwdModi, F_PwdModi)

namespace {
// The operator of this login: by number when the login gave one (two operators may share a
// name), else by name.
QString operatorCondition(QVariantMap& params) {
  if (!curOperatorSn.isEmpty()) {
    // The name bound here must match the placeholder in the returned condition, here :sn and below
    // :name.
    params.insert(QStringLiteral("sn"), curOperatorSn);
    return QStringLiteral("a_sn = :sn");
  }
  params.insert(QStringLiteral("name"), curOperatorName);
  return QStringLiteral("a_name = :name");
}
}  // namespace

TF_PwdModi::TF_PwdModi(QWidget* parent) : qui::RecordDialog(QString(), parent) {
  setObjectName(QStringLiteral("F_PwdModi"));
  setWindowTitle(QStringLiteral("修改密码"));
  setButtonTexts(QStringLiteral("修改(F5)"), QStringLiteral("退出(Esc)"));
  operatorName_ = new QLabel;
  tOldPwd_ = new QLineEdit;
  tnewpwd_ = new QLineEdit;
  tnewpwd2_ = new QLineEdit;
  for (QLineEdit* e : {tOldPwd_, tnewpwd_, tnewpwd2_}) e->setEchoMode(QLineEdit::Password);
  qui::refuseReservedPunctuation(tnewpwd_);
  qui::refuseReservedPunctuation(tnewpwd2_);
  addField(QStringLiteral("操  作  员："), operatorName_, QStringLiteral("lblOperator"));
  addField(QStringLiteral("当前密码："), tOldPwd_, QStringLiteral("tOldPwd"));
  addField(QStringLiteral("新 密  码："), tnewpwd_, QStringLiteral("tnewpwd"));
  addField(QStringLiteral("再次输入新密码："), tnewpwd2_, QStringLiteral("tnewpwd2"));
  resize(360, 230);
}

void TF_PwdModi::formActivate() {
  operatorName_->setText(curOperatorName);
  // The fields are emptied on activation, so passwords typed earlier don't stay in the form.
  tOldPwd_->clear();
  tnewpwd_->clear();
  tnewpwd2_->clear();
  tOldPwd_->setFocus();
}

bool TF_PwdModi::saveValue() {
  // Both new entries are trimmed before they are compared, and the trimmed text is what gets
  // hashed.
  const QString newPwd = tnewpwd_->text().trimmed();
  if (newPwd != tnewpwd2_->text().trimmed()) {
    qui::info(QStringLiteral("两次密码输入不一致，不能修改密码！"));
    tnewpwd_->setFocus();
    return false;
  }
  QVariantMap params;
  const QString where = operatorCondition(params);
  // A missing operator and an empty a_pwd would both read as empty text, so the id tells them
  // apart. A missing row is refused with the same message as a wrong password.
  const bool known = !queryValue(QStringLiteral("select id from jxc_admin where ") + where, params).isEmpty();
  const QString stored = queryValue(QStringLiteral("select a_pwd from jxc_admin where ") + where, params);
  if (!known || !verifyPassword(tOldPwd_->text(), stored)) {
    qui::info(QStringLiteral("当前密码错误，不能修改密码！"));
    tOldPwd_->setFocus();
    return false;
  }
  // params still holds the operator's number or name, so only the hash is added for the update.
  params.insert(QStringLiteral("pwd"), hashPassword(newPwd));
  execSql(QStringLiteral("update jxc_admin set a_pwd = :pwd where ") + where, params);
  qui::info(QStringLiteral("密码修改成功！"));
  return true;
}
