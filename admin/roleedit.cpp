/*
 * Edits one role's name and its rights. On activation the tree is rebuilt from rightsModules(),
 * and in mode "modi" the name and ticks are filled in from the current row of Q_Role. On saving,
 * rightsStrings() turns the ticks back into one string per module, and saveValue writes them to
 * the column of the same index. Tree groups, strings and columns are matched by position alone, so
 * all of them have to follow the order of rightsModules().
 */
#include "admin/roleedit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "admin/role.h"
#include "admin/rolerights.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/textsafety.h"
#include "platform/db/field.h"
#include "platform/ui/checktree.h"
#include "platform/ui/prompt.h"

TF_Role_Add::TF_Role_Add(QWidget* parent) : qui::RecordDialog(QString(), parent) {
  setObjectName(QStringLiteral("F_Role_Add"));
  setWindowTitle(QStringLiteral("增加角色"));
  tname_ = new QLineEdit;
  tname_->setMaxLength(16);
  addField(QStringLiteral("角色名称："), tname_, QStringLiteral("tname"));

  auto* rights = new QGroupBox(QStringLiteral("操作权限"));
  auto* box = new QVBoxLayout(rights);
  chkTree_ = new qui::CheckTree(rights);
  chkTree_->setObjectName(QStringLiteral("chkTree"));
  setEnterMovesFocus(chkTree_, false);
  box->addWidget(chkTree_);
  chkSele_ = new QCheckBox(QStringLiteral("全选"), rights);
  chkSele_->setObjectName(QStringLiteral("chkSele"));
  box->addWidget(chkSele_);
  addWideRow(rights);
  // The clicked signal comes from the user only, not from setChecked, so resetting the box in
  // formActivate does not touch the tree.
  connect(chkSele_, &QCheckBox::clicked, this, [this] { chkSeleClick(); });
  resize(420, 560);
}

void TF_Role_Add::chkSeleClick() { chkTree_->setAllChecked(chkSele_->isChecked()); }

// The fields are cleared before setChkTree runs, because in mode "modi" that call fills in the
// name, which a later clear would wipe.
void TF_Role_Add::formActivate() {
  tname_->clear();
  chkSele_->setChecked(false);
  setChkTree();
  tname_->setFocus();
}

void TF_Role_Add::setChkTree() {
  chkTree_->clear();
  for (const RightsModule& module : rightsModules()) {
    QTreeWidgetItem* group = chkTree_->addGroup(module.caption);
    for (const QString& right : module.rights) chkTree_->addItem(group, right);
  }
  chkTree_->expandAll();
  if (openMode != QLatin1String("modi")) return;
  const qdb::Query& q = F_DataModule->Q_Role;
  tname_->setText(q.field(QStringLiteral("r_name")).asText());
  const QList<RightsModule>& modules = rightsModules();
  for (int m = 0; m < modules.size(); ++m) {
    const QString stored = q.field(modules[m].column).asText();
    // Group m belongs to module m because the loop above added the groups in that order. A stored
    // "101" ticks the first and third rights and leaves the rest unticked.
    QTreeWidgetItem* group = chkTree_->topLevelItem(m);
    // Right n is character n; a missing or other character denies it.
    for (int n = 0; n < group->childCount(); ++n)
      qui::CheckTree::setChecked(group->child(n), n < stored.size() && stored[n] == QLatin1Char('1'));
  }
}

// Unticked rights are written as '0' rather than left out, so each string is as long as its
// module's list: 17 characters for cggl, starting "01" when only the second right is ticked.
QStringList TF_Role_Add::rightsStrings() const {
  QStringList strings;
  for (int m = 0; m < chkTree_->topLevelItemCount(); ++m) {
    const QTreeWidgetItem* group = chkTree_->topLevelItem(m);
    QString s;
    for (int n = 0; n < group->childCount(); ++n)
      s += qui::CheckTree::isChecked(group->child(n)) ? QLatin1Char('1') : QLatin1Char('0');
    strings.append(s);
  }
  return strings;
}

bool TF_Role_Add::saveValue() {
  const QString trimmed = tname_->text().trimmed();
  if (trimmed.isEmpty()) {
    qui::info(QStringLiteral("角色名称必须填写！"));
    tname_->setFocus();
    return false;
  }
  // The duplicate check and the save both use this form of the name, so what is compared is what
  // gets stored.
  const QString name = safeName(trimmed);
  const bool modi = openMode == QLatin1String("modi");
  qdb::Query& q = F_DataModule->Q_Role;
  // The role's own id is excluded from the duplicate check, so saving under an unchanged name is
  // accepted. It is also read before the query is reopened, while the current row is still the
  // edited one.
  const qint64 id = modi ? q.field(QStringLiteral("id")).asInteger() : 0;
  if (!queryValue(QStringLiteral("select id from jxc_role where r_name = :name and id <> :id limit 1"),
                  {{QStringLiteral("name"), name}, {QStringLiteral("id"), id}})
           .isEmpty()) {
    qui::info(QStringLiteral("角色名称已经存在，请重新输入！"));
    tname_->setFocus();
    return false;
  }
  const QList<RightsModule>& modules = rightsModules();
  const QStringList strings = rightsStrings();
  QVariantMap values{{QStringLiteral("name"), name}};
  QStringList columns;
  for (int m = 0; m < modules.size(); ++m) {
    columns.append(modules[m].column);
    values.insert(modules[m].column, strings.value(m));
  }
  QString sql;
  QString sn;
  if (modi) {
    // Each column name doubles as its parameter name, giving "r_name = :name, cggl = :cggl, ...".
    // The names come from the fixed module table, and the values are bound.
    QStringList sets{QStringLiteral("r_name = :name")};
    for (const QString& c : columns) sets.append(c + QStringLiteral(" = :") + c);
    sql = QStringLiteral("update jxc_role set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where id = :id");
    values.insert(QStringLiteral("id"), id);
  } else {
    // The number is requested only once the name has passed both checks.
    sn = nextSn(QStringLiteral("jxc_role"), QStringLiteral("r_sn"));
    values.insert(QStringLiteral("sn"), sn);
    // The leading colon and the ", :" separator together turn the column list into placeholders:
    // ":cggl, :xsgl, ...".
    sql = QStringLiteral("insert into jxc_role (r_sn, r_name, ") + columns.join(QStringLiteral(", ")) +
          QStringLiteral(") values (:sn, :name, :") + columns.join(QStringLiteral(", :")) + QStringLiteral(")");
  }
  execSql(sql, values);
  // Reopening loses the grid's position, so the saved row is located again: by id after a change,
  // by its new number after an insert, whose id is not known here.
  openRoleQuery();
  if (modi)
    q.locate(QStringLiteral("id"), id);
  else
    q.locate(QStringLiteral("r_sn"), sn);
  return true;
}
