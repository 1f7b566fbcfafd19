/*
 * Lists the roles and starts adding, changing and deleting them. The list and the editor share the
 * data module's Q_Role: the editor reads the role to change from its current row, and the global
 * openMode tells it whether to add or modify. Q_Role is opened on activation and closed with the
 * form, so the handlers work on the row selected in the grid.
 */
#include "admin/role.h"

#include "admin/adminrights.h"
#include "admin/roleedit.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "platform/db/field.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

QUARROW_COMMAND_FORM(TF_Role, F_Role)

namespace {
const QString kAdministratorsOnly = QStringLiteral("只有系统管理员才能使用此功能！");
}

// Also called after a delete and by the editor after a save, to show the changed table.
void openRoleQuery() { openQuery(F_DataModule->Q_Role, QStringLiteral("select * from jxc_role order by id")); }

TF_Role::TF_Role(QWidget* parent) : qui::MasterListForm(parent) {
  setObjectName(QStringLiteral("F_Role"));
  setWindowTitle(QStringLiteral("角色管理"));
  bindModel(&F_DataModule->D_Role);
  qui::DataGrid* g = grid();
  g->setCaption(QStringLiteral("r_sn"), QStringLiteral("角色编号"));
  g->setCaption(QStringLiteral("r_name"), QStringLiteral("角色名称"));
  // The row id and the seven rights strings are hidden but must stay in the query: onDelete and
  // the editor read them from the current row.
  for (const char* hidden : {"id", "cggl", "xsgl", "kcgl", "wlzk", "tjgl", "rcgl", "qtcz"})
    g->setColumnHidden(QString::fromLatin1(hidden), true);
  g->setColumnWidth(QStringLiteral("r_sn"), 120);
  resize(460, 400);
}

void TF_Role::formActivate() { openRoleQuery(); }

void TF_Role::formClose() { F_DataModule->Q_Role.close(); }

void TF_Role::runEditor(const QString& mode) {
  // The list is the administrators' own; the opener checks too, this keeps the rule here.
  if (!currentIsAdministrator()) {
    qui::info(kAdministratorsOnly);
    return;
  }
  // Must be set before the dialog opens, since the editor reads it both when it fills its fields
  // and when it saves; it is cleared only after the dialog has ended.
  openMode = mode;
  qui::runModal(*F_Role_Add());
  openMode.clear();
}

void TF_Role::onAdd() { runEditor(QStringLiteral("add")); }

void TF_Role::onModify() {
  if (F_DataModule->Q_Role.field(QStringLiteral("r_sn")).asText() == kAdministratorRole) {
    qui::info(QStringLiteral("系统管理员不能修改！"));
    return;
  }
  runEditor(QStringLiteral("modi"));
}

// The checks run in order and the first that fails ends the delete: the role is assigned to an
// operator in jxc_admin, it is the administrator role, or the user is not an administrator. Only
// then is confirmation asked.
void TF_Role::onDelete() {
  qdb::Query& q = F_DataModule->Q_Role;
  const QString sn = q.field(QStringLiteral("r_sn")).asText();
  if (!queryValue(QStringLiteral("select id from jxc_admin where r_sn = :sn limit 1"), {{QStringLiteral("sn"), sn}})
           .isEmpty()) {
    qui::info(QStringLiteral("该角色已在使用，不能删除！"));
    return;
  }
  if (sn == kAdministratorRole) {
    qui::info(QStringLiteral("系统管理员不能删除！"));
    return;
  }
  if (!currentIsAdministrator()) {
    qui::info(kAdministratorsOnly);
    return;
  }
  if (!qui::question(QStringLiteral("您确定要删除选中的角色吗？"))) return;
  execSql(QStringLiteral("delete from jxc_role where id = :id"),
          {{QStringLiteral("id"), q.field(QStringLiteral("id")).asInteger()}});
  openRoleQuery();
}
