/*
 * Lists the operators and lets the user search, add, change, delete, copy and paste them. The rows
 * come from the shared query Q_Admin: the handlers and the change dialog read its current row, and
 * openOperatorQuery opens it again after a deletion or a paste. Changing, deleting and copying
 * first ask whether the user may touch an operator of that role. A copy only keeps values in
 * memory; the paste writes the new operator.
 */
#include "admin/admin.h"

#include <QAction>
#include <QMenu>

#include "admin/adminedit.h"
#include "admin/adminrights.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/listedentries.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/operatorsatwork.h"
#include "core/password.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "platform/db/field.h"
#include "platform/db/likepattern.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

QUARROW_COMMAND_FORM(TF_Admin, F_Admin)

namespace {}

void openOperatorQuery(const QString& search) {
  // The left join keeps an operator whose role no longer exists; the role name is then null.
  QString sql = QStringLiteral(
      "select a.id, a.a_sn, a.a_name, a.r_sn, r.r_name, a.a_zreoje from jxc_admin a "
      "left join jxc_role r on r.r_sn = a.r_sn");
  QVariantMap params;
  if (!search.isEmpty()) {
    // Both columns are matched against the one bound pattern, and the escape clause lets a
    // backslash make a following % or _ literal.
    sql += QStringLiteral(" where a.a_name like :pattern escape '\\' or a.a_sn like :pattern escape '\\'");
    params.insert(QStringLiteral("pattern"), qdb::containsPattern(search));
  }
  sql += QStringLiteral(" order by a.id");
  openQuery(F_DataModule->Q_Admin, sql, params);
}

TF_Admin::TF_Admin(QWidget* parent) : qui::MasterListForm(parent) {
  setObjectName(QStringLiteral("F_Admin"));
  setWindowTitle(QStringLiteral("操作员设置"));
  enableSearch(QStringLiteral("请输入操作员的相关信息进行查询："));
  bindModel(&F_DataModule->D_Admin);
  // The number of decimals is read when a value is formatted, not when the form is built.
  F_DataModule->D_Admin.setFormatter(QStringLiteral("a_zreoje"), [](const QVariant& v) {
    return formatByMask(qdb::Field(v).asNumber(), moneyDisplayFormat(moneyDecimals));
  });
  qui::DataGrid* g = grid();
  g->setCaption(QStringLiteral("a_sn"), QStringLiteral("编号"));
  g->setCaption(QStringLiteral("a_name"), QStringLiteral("用户名称"));
  g->setCaption(QStringLiteral("r_name"), QStringLiteral("所属角色"));
  g->setCaption(QStringLiteral("a_zreoje"), QStringLiteral("最多抹零金额"));
  // Hidden but still needed: r_sn feeds the role checks and the copy, id tells the change dialog
  // which record to update.
  for (const char* hidden : {"id", "r_sn"}) g->setColumnHidden(QString::fromLatin1(hidden), true);
  g->setColumnWidth(QStringLiteral("a_sn"), 90);
  g->setColumnWidth(QStringLiteral("a_name"), 180);
  g->setColumnWidth(QStringLiteral("r_name"), 160);
  g->setCountCaption(QStringLiteral("数量："));

  addStandardMenuItems();
  gridMenu()->addSeparator();
  gridMenu()
      ->addAction(QStringLiteral("复制操作员(&Y)"), this, [this] { btnRCopyClick(); })
      ->setObjectName(QStringLiteral("mnuCopy"));
  // Kept in a member because its state follows copied_: off until a copy is made, and off again
  // when the form is activated.
  paste_ = gridMenu()->addAction(QStringLiteral("粘贴操作员(&Z)"), this, [this] { btnRPasteClick(); });
  paste_->setObjectName(QStringLiteral("mnuPaste"));
  paste_->setEnabled(false);
}

// A copy lasts for one activation of the form, so a paste can't bring back an operator copied
// earlier.
void TF_Admin::formActivate() {
  openOperatorQuery();
  copied_.reset();
  paste_->setEnabled(false);
}

void TF_Admin::formClose() { F_DataModule->Q_Admin.close(); }

void TF_Admin::onAdd() { qui::runModal(*F_Admin_Add()); }

void TF_Admin::onModify() {
  // Changing an administrator, the built-in admin's password included, is for administrators.
  if (!mayTouchOperatorOfRole(F_DataModule->Q_Admin.field(QStringLiteral("r_sn")).asText())) {
    qui::info(kModifyAdminRefusal);
    return;
  }
  // The dialog loads the current row of Q_Admin, the same row whose role was checked above.
  qui::runModal(*F_Admin_Modi());
}

// Number and name are taken at the start, so the checks, the question and the deletion all concern
// the same operator. The refusals run in order: used in documents, built-in, role not allowed, at
// work.
void TF_Admin::onDelete() {
  qdb::Query& q = F_DataModule->Q_Admin;
  const QString sn = q.field(QStringLiteral("a_sn")).asText();
  const QString name = q.field(QStringLiteral("a_name")).asText();
  const QVariantMap byName{{QStringLiteral("name"), name}};
  // The documents hold the operator by name, so the search is by name; one row in either table is
  // enough to refuse.
  if (!queryValue(QStringLiteral("select a_name from jxc_jhd where a_name = :name limit 1"), byName).isEmpty() ||
      !queryValue(QStringLiteral("select a_name from jxc_lsxsd where a_name = :name limit 1"), byName).isEmpty()) {
    qui::info(QStringLiteral("该操作员已发生过业务，不能删除！"));
    return;
  }
  if (sn == kBuiltInOperator) {
    qui::info(QStringLiteral("内置系统管理员不能删除！"));
    return;
  }
  if (!mayTouchOperatorOfRole(q.field(QStringLiteral("r_sn")).asText())) {
    qui::info(kDeleteAdminRefusal);
    return;
  }
  // Logged in here or at another workstation: his work would go on under a number nobody has.
  // Asked again after the question, which may have waited while he logged in.
  const auto atWork = [&] {
    if (!operatorAtWork(sn)) return false;
    qui::info(QStringLiteral("该操作员正在使用系统，不能删除！"));
    return true;
  };
  // Evaluated left to right: an operator at work is refused without the question, and the second
  // check runs only after a yes.
  if (atWork() || !qui::question(QStringLiteral("您确定要删除当前操作员吗！")) || atWork()) return;
  // The row, the record of its number, the warehouse lists and the log entry are changed in one
  // transaction, so they stay in step.
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(QStringLiteral("delete from jxc_admin where a_sn = :sn"), {{QStringLiteral("sn"), sn}});
  // Records the number under the key that nextOperatorSn also uses, so a later operator does not
  // receive it again.
  keepSnGiven(QStringLiteral("cs_adminsn"), sn);
  // The warehouses he was let into forget him: nobody takes his place in their lists.
  removeListedEntry(QStringLiteral("jxc_ckxx"), QStringLiteral("ck_aname"), QStringLiteral("ck_asn"), name, sn);
  writeLog(QStringLiteral("删除操作员：") + name);
  transaction.commit();
  openOperatorQuery();
}

// The text goes through the same trimming and safeName as a name being saved, so a name that was
// altered on saving is still found by what the user typed.
void TF_Admin::onSearch(const QString& text) { openOperatorQuery(safeName(text.trimmed())); }

void TF_Admin::btnRCopyClick() {
  if (!hasRows()) return;
  const qdb::Query& q = F_DataModule->Q_Admin;
  const QString roleSn = q.field(QStringLiteral("r_sn")).asText();
  if (!mayTouchOperatorOfRole(roleSn)) {
    qui::info(kCopyAdminRefusal);
    return;
  }
  // The values are copied out, so the paste does not depend on which row is current by then.
  copied_ = Copy{QStringLiteral("复制 ") + q.field(QStringLiteral("a_name")).asText(), roleSn,
                 q.field(QStringLiteral("a_zreoje")).asNumber()};
  paste_->setEnabled(true);
}

void TF_Admin::btnRPasteClick() {
  if (!copied_) return;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // The number is drawn before the insert because the name ends with it: copying A and pasting
  // under number 7 gives "复制 A7". Pasting twice therefore gives two different names.
  const QString sn = nextOperatorSn();
  // The password column gets the hash of an empty text, just as the add dialog stores it when both
  // password fields are blank.
  execSql(QStringLiteral("insert into jxc_admin (a_sn, a_name, r_sn, a_pwd, a_zreoje) "
                         "values (:sn, :name, :role, :pwd, :zreoje)"),
          {{QStringLiteral("sn"), sn},
           {QStringLiteral("name"), copied_->name + sn},
           {QStringLiteral("role"), copied_->roleSn},
           {QStringLiteral("pwd"), hashPassword(QString())},
           {QStringLiteral("zreoje"), copied_->zreoje}});
  writeLog(QStringLiteral("增加操作员：") + copied_->name + sn);
  transaction.commit();
  openOperatorQuery();
  // Reopening the query loses the position, so the new row is looked up by its number.
  F_DataModule->Q_Admin.locate(QStringLiteral("a_sn"), sn);
}
