/*
 * Lists the departments, adds, renames and deletes them, and can hand the chosen one back to the
 * form that asked. The list tells its one edit dialog what to do through the global openMode,
 * which the dialog copies when it is activated. Both work on Q_Dept: the dialog reads the current
 * row from it and refreshes it after saving.
 */
#include "basicdata/staff/dept.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/textsafety.h"
#include "platform/db/field.h"
#include "platform/db/transaction.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Dept, F_Dept)

namespace {
// The column holds 16 characters; the name is cut to fit rather than refused by the engine.
constexpr int kDeptNameLength = 16;
}  // namespace

TF_Dept::TF_Dept(QWidget* parent) : BasicDataList(parent) {
  setObjectName(u"F_Dept"_s);
  setWindowTitle(u"部门管理"_s);
  bindModel(&F_DataModule->D_Dept);
  grid()->setCaption(u"de_sn"_s, u"部门编号"_s);
  grid()->setCaption(u"de_name"_s, u"部门名称"_s);
  grid()->setColumnHidden(u"id"_s, true);
  connect(addToolButton("btnQd", u"确定"_s), &QPushButton::clicked, this, [this] { btnQdClick(); });
  resize(420, 400);
}

void TF_Dept::formActivate() {
  qdb::Query& q = F_DataModule->Q_Dept;
  // Runs at each activation, including after the edit dialog, so the helper keeps the current row
  // across the reload.
  reopenAtSameRow(q, [&q] { openQuery(q, u"select de_sn, de_name, id from jxc_dept order by id"_s); });
}

void TF_Dept::formClose() { F_DataModule->Q_Dept.close(); }

// openMode may still hold the mode of the form that opened this one, so it is put back once the
// dialog has closed. onModify does the same.
void TF_Dept::onAdd() {
  const QString callerMode = openMode;
  openMode = u"add"_s;
  qui::runModal(*F_Dept_Sele());
  openMode = callerMode;
}

void TF_Dept::onModify() {
  const QString callerMode = openMode;
  openMode = u"modi"_s;
  qui::runModal(*F_Dept_Sele());
  openMode = callerMode;
}

// The built-in department is refused first, then one that a jxc_yyfy row refers to by number; a
// renamed department therefore still counts as used.
void TF_Dept::onDelete() {
  qdb::Query& q = F_DataModule->Q_Dept;
  const QString sn = q.field(u"de_sn"_s).asText();
  if (sn == u"100001"_s) {
    qui::info(u"该部门是系统内置部门，不能删除！"_s);
    return;
  }
  if (!queryValue(u"select 1 from jxc_yyfy where de_sn = :sn limit 1"_s, {{u"sn"_s, sn}}).isEmpty()) {
    qui::info(u"该部门已经在使用，不能删除！"_s);
    return;
  }
  if (!qui::question(u"您确定要删除该部门信息吗！"_s)) return;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from jxc_dept where de_sn = :sn"_s, {{u"sn"_s, sn}});
  transaction.commit();
  q.refresh();
}

// With no department to choose, nothing is handed back, but the form still closes as accepted.
void TF_Dept::btnQdClick() {
  const qdb::Query& q = F_DataModule->Q_Dept;
  if (q.isOpen() && !q.isEmpty()) qui::handBack(u"comDept"_s, q.field(u"de_name"_s).asText());
  accept();
}

TF_Dept_Sele::TF_Dept_Sele(QWidget* parent) : FieldDialog(u"部门"_s, parent) {
  setObjectName(u"F_Dept_Sele"_s);
  setWindowTitle(u"部门信息"_s);
  tname_ = addLine(u"部门名称："_s, u"tname"_s, kDeptNameLength);
  setButtonTexts(u"保存(F5)"_s, u"退出(Esc)"_s);
  resize(320, 140);
}

void TF_Dept_Sele::formActivate() {
  // Copied so that saveValue keeps to the mode the dialog was opened in, whatever happens to the
  // global later.
  mode_ = openMode;
  if (mode_ == u"modi"_s) tname_->setText(F_DataModule->Q_Dept.field(u"de_name"_s).asText());
  tname_->setFocus();
}

bool TF_Dept_Sele::saveValue() {
  const QString trimmed = tname_->text().trimmed();
  if (trimmed.isEmpty()) {
    qui::info(u"部门名称必须填写！"_s);
    return false;
  }
  // Cut after the mapping, because the field's own limit of 16 applies to the typed text and not
  // to what safeText makes of it.
  const QString name = safeText(trimmed).left(kDeptNameLength);
  qdb::Query& q = F_DataModule->Q_Dept;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Set by whichever branch writes a row. In another mode nothing is written, sn stays empty and
  // the list is not repositioned.
  QString sn;
  if (mode_ == u"add"_s) {
    sn = nextSn(u"jxc_dept"_s, u"de_sn"_s);
    execSql(u"insert into jxc_dept (de_sn, de_name) values (:sn, :name)"_s, {{u"sn"_s, sn}, {u"name"_s, name}});
  } else if (mode_ == u"modi"_s) {
    sn = q.field(u"de_sn"_s).asText();
    execSql(u"update jxc_dept set de_name = :name where de_sn = :sn"_s, {{u"sn"_s, sn}, {u"name"_s, name}});
  }
  transaction.commit();
  // A refresh needs an open query. Afterwards the row is found by number, which also works for a
  // department that was just added or renamed.
  if (q.isOpen()) {
    q.refresh();
    if (!sn.isEmpty()) q.locate(u"de_sn"_s, sn);
  }
  return true;
}
