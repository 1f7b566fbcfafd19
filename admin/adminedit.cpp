/*
 * Two dialogs, one to add an operator and one to change one, share a base with the fields, the
 * role list and the checks. Activation fills the fields; saving checks the entries, then that the
 * name is free, writes the record and the log, and reopens the operator list on the saved row. A
 * refused entry shows a message, puts the focus on its field and makes saveValue return false.
 * Since warehouses list operators by name, a rename is carried into their lists as well.
 */
#include "admin/adminedit.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>

#include "admin/admin.h"
#include "admin/adminrights.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/password.h"
#include "core/textsafety.h"
#include "platform/db/field.h"
#include "platform/db/transaction.h"
#include "platform/ui/combokey.h"
#include "platform/ui/prompt.h"

OperatorDialog::OperatorDialog(const QString& caption, QWidget* parent)
    : qui::RecordDialog(QStringLiteral("操作员信息"), parent) {
  setWindowTitle(caption);
  tname_ = new QLineEdit;
  tname_->setMaxLength(16);
  comRole_ = new QComboBox;
  tpwd_ = new QLineEdit;
  tpwd1_ = new QLineEdit;
  for (QLineEdit* pwd : {tpwd_, tpwd1_}) {
    pwd->setEchoMode(QLineEdit::Password);
    pwd->setMaxLength(16);
  }
  tzreoje_ = new QDoubleSpinBox;
  QDoubleSpinBox* amount = tzreoje_;
  amount->setButtonSymbols(QAbstractSpinBox::NoButtons);
  amount->setPrefix(QStringLiteral("￥"));
  amount->setDecimals(2);
  amount->setRange(-999.99, 999.99);  // at most 6 characters
  amount->setGroupSeparatorShown(true);
  addField(QStringLiteral("用户名称："), tname_, QStringLiteral("tname"));
  addField(QStringLiteral("所属角色："), comRole_, QStringLiteral("comRole"));
  // A new shop has the administrator role alone: say where the others (a cashier's) are made.
  auto* roleHint = new QLabel(QStringLiteral("角色及其权限在“系统维护”的“角色管理”中设置。"));
  roleHint->setWordWrap(true);
  addField(QString(), roleHint, QStringLiteral("lblRoleHint"));
  addField(QStringLiteral("用户密码："), tpwd_, QStringLiteral("tpwd"));
  addField(QStringLiteral("再次输入密码："), tpwd1_, QStringLiteral("tpwd1"));
  addField(QStringLiteral("抹零金额："), amount, QStringLiteral("tzreoje"));
  resize(420, 310);
}

// The list is emptied first, so a repeated activation does not double the roles. Each item shows
// the role's name and carries its number as key, which is what gets checked and stored.
void OperatorDialog::fillRoles() {
  comRole_->clear();
  openSelect(QStringLiteral("select r_sn, r_name from jxc_role order by id"));
  qdb::Query& q = F_DataModule->QuerySelect;
  for (q.first(); !q.eof(); q.next())
    qui::addKeyedItem(comRole_, q.field(QStringLiteral("r_name")).asText(), q.field(QStringLiteral("r_sn")).asText());
  // QuerySelect is shared with other code, such as the warehouse renaming below, so it is closed
  // once read.
  q.close();
}

// The name in the form it is stored in. The duplicate check and the write both use it, so two
// entries that map to the same name count as duplicates.
QString OperatorDialog::mappedName() const { return safeName(tname_->text().trimmed()); }

double OperatorDialog::amount() const { return tzreoje_->value(); }

bool OperatorDialog::checkEntries() {
  if (tname_->text().trimmed().isEmpty()) {
    qui::info(QStringLiteral("用户名称必须填写！"));
    tname_->setFocus();
    return false;
  }
  // Compared trimmed because they are also saved trimmed. Two blank fields pass: for a new
  // operator that means an empty password, for an existing one that the password stays.
  if (tpwd_->text().trimmed() != tpwd1_->text().trimmed()) {
    qui::info(QStringLiteral("两次密码输入不一致！"));
    tpwd_->setFocus();
    return false;
  }
  // This concerns the role being given; whether the operator's present role may be touched is
  // asked before the change dialog opens.
  if (!mayGrantRole(qui::currentKey(comRole_))) {
    qui::info(kGrantAdminRoleRefusal);
    comRole_->setFocus();
    return false;
  }
  return true;
}

// The record exceptId is left out, so an operator can be saved under his own unchanged name. The
// add dialog passes 0, having no record yet.
bool OperatorDialog::nameTaken(const QString& name, qint64 exceptId) {
  return !queryValue(QStringLiteral("select id from jxc_admin where a_name = :name and id <> :id limit 1"),
                     {{QStringLiteral("name"), name}, {QStringLiteral("id"), exceptId}})
              .isEmpty();
}

// Call it inside the transaction that inserts the operator, as both callers do, so that number and
// row belong together.
QString nextOperatorSn() {
  return nextSnNeverGivenTwice(QStringLiteral("jxc_admin"), QStringLiteral("a_sn"), QStringLiteral("cs_adminsn"));
}

// Example: renaming A to C in "A,AB," splits it into "A", "AB" and an empty last item, and joining
// gives "C,AB,", with the closing comma kept. Renaming B leaves that list alone, because ",B,"
// does not occur in it.
void renameOperatorInWarehouses(const QString& oldName, const QString& newName) {
  // Each list holds names each followed by ","; only whole items are replaced.
  openSelect(QStringLiteral("select id, ck_aname from jxc_ckxx where instr(',' || ck_aname, ',' || :name || ',') > 0"),
             {{QStringLiteral("name"), oldName}});
  qdb::Query& q = F_DataModule->QuerySelect;
  // The new lists are collected and written only after the query is closed, so no update runs
  // while its rows are being walked.
  QList<QPair<qint64, QString>> changed;
  for (q.first(); !q.eof(); q.next()) {
    QStringList items = q.field(QStringLiteral("ck_aname")).asText().split(QLatin1Char(','));
    bool hit = false;
    for (QString& item : items) {
      if (item == oldName) {
        item = newName;
        hit = true;
      }
    }
    // The exact comparison decides: a row the query found but in which no item equals the old name
    // is not written.
    if (hit) changed.append({q.field(QStringLiteral("id")).asInteger(), items.join(QLatin1Char(','))});
  }
  q.close();
  for (const auto& [id, list] : changed)
    execSql(QStringLiteral("update jxc_ckxx set ck_aname = :list where id = :id"),
            {{QStringLiteral("list"), list}, {QStringLiteral("id"), id}});
}

TF_Admin_Add::TF_Admin_Add(QWidget* parent) : OperatorDialog(QStringLiteral("增加操作员"), parent) {
  setObjectName(QStringLiteral("F_Admin_Add"));
}

void TF_Admin_Add::formActivate() {
  tname_->clear();
  tpwd_->clear();
  tpwd1_->clear();
  tzreoje_->setValue(0);
  fillRoles();
  // The first role in id order is preselected; with no roles at all nothing is.
  comRole_->setCurrentIndex(comRole_->count() > 0 ? 0 : -1);
  tname_->setFocus();
}

bool TF_Admin_Add::saveValue() {
  if (!checkEntries()) return false;
  const QString name = mappedName();
  if (nameTaken(name, 0)) {
    qui::info(QStringLiteral("用户名称不能重复！"));
    tname_->setFocus();
    return false;
  }
  // Drawing the number, inserting the row and writing the log entry form one transaction; the list
  // is reopened only after the commit.
  qdb::Transaction transaction(F_DataModule->ADOConn);
  const QString sn = nextOperatorSn();
  execSql(QStringLiteral("insert into jxc_admin (a_sn, a_name, r_sn, a_zreoje, a_pwd) "
                         "values (:sn, :name, :role, :zreoje, :pwd)"),
          {{QStringLiteral("sn"), sn},
           {QStringLiteral("name"), name},
           {QStringLiteral("role"), qui::currentKey(comRole_)},
           {QStringLiteral("zreoje"), amount()},
           {QStringLiteral("pwd"), hashPassword(tpwd_->text().trimmed())}});
  writeLog(QStringLiteral("增加操作员：") + name);
  transaction.commit();
  openOperatorQuery();
  F_DataModule->Q_Admin.locate(QStringLiteral("a_sn"), sn);
  return true;
}

TF_Admin_Modi::TF_Admin_Modi(QWidget* parent) : OperatorDialog(QStringLiteral("修改操作员"), parent) {
  setObjectName(QStringLiteral("F_Admin_Modi"));
}

// Keeps the record's id, number, old name and role in members, so saveValue works on the operator
// that was loaded and can tell whether the name has changed.
void TF_Admin_Modi::formActivate() {
  const qdb::Query& q = F_DataModule->Q_Admin;
  id_ = q.field(QStringLiteral("id")).asInteger();
  sn_ = q.field(QStringLiteral("a_sn")).asText();
  oldName_ = q.field(QStringLiteral("a_name")).asText();
  roleSn_ = q.field(QStringLiteral("r_sn")).asText();
  tname_->setText(oldName_);
  fillRoles();
  // Must follow fillRoles, which rebuilds the items. When no role has that name, findText gives -1
  // and nothing is selected.
  comRole_->setCurrentIndex(comRole_->findText(q.field(QStringLiteral("r_name")).asText()));
  // Set in both directions, so the role can be chosen again after the built-in operator was shown.
  comRole_->setEnabled(sn_ != kBuiltInOperator);
  tzreoje_->setValue(q.field(QStringLiteral("a_zreoje")).asNumber());
  tpwd_->clear();
  tpwd1_->clear();
  tname_->setFocus();
}

bool TF_Admin_Modi::saveValue() {
  if (!checkEntries()) return false;
  const QString name = mappedName();
  if (nameTaken(name, id_)) {
    qui::info(QStringLiteral("用户名称不能重复！"));
    tname_->setFocus();
    return false;
  }
  // The built-in operator keeps its role.
  const QString role = sn_ == kBuiltInOperator ? roleSn_ : qui::currentKey(comRole_);
  QVariantMap values{{QStringLiteral("name"), name},
                     {QStringLiteral("role"), role},
                     {QStringLiteral("zreoje"), amount()},
                     {QStringLiteral("id"), id_}};
  QString sql = QStringLiteral("update jxc_admin set a_name = :name, r_sn = :role, a_zreoje = :zreoje");
  const QString pwd = tpwd_->text().trimmed();
  // A blank password leaves a_pwd out of the update, so the old one stays valid.
  if (!pwd.isEmpty()) {
    sql += QStringLiteral(", a_pwd = :pwd");
    values.insert(QStringLiteral("pwd"), hashPassword(pwd));
  }
  execSql(sql + QStringLiteral(" where id = :id"), values);
  // The stored form of the name is compared, so an entry that differs only in outer spaces is no
  // rename and the warehouses are left alone.
  if (name != oldName_) renameOperatorInWarehouses(oldName_, name);
  writeLog(QStringLiteral("修改操作员：") + oldName_ +
           (name != oldName_ ? QStringLiteral("，改名为：") + name : QString()));
  openOperatorQuery();
  // Looked up by id, which this update does not change, while the name may be new.
  F_DataModule->Q_Admin.locate(QStringLiteral("id"), id_);
  return true;
}
