/*
 * Maintains the supplier types in a list with an edit panel and hands the chosen type back to the
 * calling form. formActivate opens Q_GhsType, which the grid, the current-row getters, saving and
 * deleting all share, and formClose closes it. Each write runs in a transaction on ADOConn, and
 * the query is refreshed after the commit.
 */
#include "basicdata/ghsgltype.h"

#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/numbering.h"
#include "core/textsafety.h"
#include "platform/db/transaction.h"
#include "platform/ui/caller.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

TF_Ghsgl_Type::TF_Ghsgl_Type(QWidget* parent) : NamedRowListForm(u"供货商类型："_s, 32, parent) {
  setObjectName(u"F_Ghsgl_Type"_s);
  setWindowTitle(u"基本资料设置"_s);
  auto* tabs = new QTabBar(this);
  tabs->addTab(u"供货商类型设置"_s);
  // The cast relies on the base form using a QVBoxLayout; index 0 puts the tab bar on top.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, tabs);
  bindModel(&F_DataModule->D_GhsType);
  grid()->setCaption(u"gt_sn"_s, u"编号"_s);
  grid()->setCaption(u"gt_name"_s, u"供货商类型"_s);
  grid()->setCaption(u"gt_default"_s, u"默认选择"_s);
  grid()->setColumnHidden(u"id"_s, true);
  auto* exit = control<QPushButton>(u"btnExit"_s);
  // Removes the button's existing connections to this form, so that a click runs btnExitClick
  // alone. It must come before the connect, or it would remove the new connection too.
  disconnect(exit, &QPushButton::clicked, this, nullptr);
  connect(exit, &QPushButton::clicked, this, [this] { btnExitClick(); });
}

void TF_Ghsgl_Type::formActivate() {
  // The id column is hidden in the grid but needed by the update and the delete.
  openQuery(F_DataModule->Q_GhsType, u"select gt_sn, gt_name, gt_default, id from jxc_ghstype order by id"_s);
  forgetEditMode();
}

void TF_Ghsgl_Type::formClose() { F_DataModule->Q_GhsType.close(); }

void TF_Ghsgl_Type::btnExitClick() {
  // With an empty list there is no name to hand back, and the form just closes.
  if (hasRows()) qui::handBack(u"comType"_s, currentName());
  accept();
}

QString TF_Ghsgl_Type::currentName() const { return F_DataModule->Q_GhsType.field(u"gt_name"_s).asText(); }

bool TF_Ghsgl_Type::currentDefault() const { return F_DataModule->Q_GhsType.field(u"gt_default"_s).asBool(); }

bool TF_Ghsgl_Type::savePanel(EditMode mode, const QString& trimmedName, bool isDefault) {
  if (trimmedName.isEmpty()) {
    qui::info(u"供货商类型名称必须填写！"_s);
    return false;
  }
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Clearing the flag on all rows first leaves at most one default type, whether the row is then
  // added or changed.
  if (isDefault) execSql(u"update jxc_ghstype set gt_default = 0"_s);
  QVariantMap values{{u"name"_s, safeName(trimmedName)}, {u"dflt"_s, isDefault ? 1 : 0}};
  if (mode == EditMode::Add) {
    values.insert(u"sn"_s, nextSn(u"jxc_ghstype"_s, u"gt_sn"_s));
    execSql(u"insert into jxc_ghstype (gt_sn, gt_name, gt_default) values (:sn, :name, :dflt)"_s, values);
  } else {
    values.insert(u"id"_s, F_DataModule->Q_GhsType.field(u"id"_s).asInteger());
    execSql(u"update jxc_ghstype set gt_name = :name, gt_default = :dflt where id = :id"_s, values);
  }
  transaction.commit();
  F_DataModule->Q_GhsType.refresh();
  return true;
}

void TF_Ghsgl_Type::onDelete() {
  qdb::Query& q = F_DataModule->Q_GhsType;
  // Suppliers refer to their type by name, so use is looked up by name although the row is deleted
  // by id.
  if (!queryValue(u"select 1 from jxc_ghsxx where gt_name = :name limit 1"_s, {{u"name"_s, currentName()}}).isEmpty()) {
    qui::info(u"该类型供货商在使用，不能删除！"_s);
    return;
  }
  // Asked before the transaction starts, so none stays open while the operator decides.
  if (!qui::question(u"您确定要删除当前类型吗！"_s, qui::kSystemTitle)) return;
  qdb::Transaction transaction(F_DataModule->ADOConn);
  execSql(u"delete from jxc_ghstype where id = :id"_s, {{u"id"_s, q.field(u"id"_s).asInteger()}});
  transaction.commit();
  q.refresh();
}
