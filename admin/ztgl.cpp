/*
 * Lists the account sets of jxc_xtzt in a grid, from which they can be added, changed, deleted,
 * backed up and restored. The window works on QueryXtzt of the data module, which is opened on
 * activation and closed with the form, and whose current row tells the delete and restore steps
 * which set they act on. Deletion is done here, while the other operations are handed to modal
 * forms.
 */
#include "admin/ztgl.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

#include "admin/accountsetsfile.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Ztgl, F_Ztgl)

namespace {
// The set that setDefaultZT falls back on. onDelete refuses to remove it, which keeps the fallback
// in the list.
const QString kBuiltInSet = u"100001"_s;
}

void openAccountSetQuery() {
  openQuery(F_DataModule->QueryXtzt,
            u"select id, zt_sn, zt_name, zt_default, zt_forbid, zt_note, zt_dbname from jxc_xtzt order by id"_s);
}

void setDefaultZT() {
  // Any count other than 0 ends the function, so an existing default is not moved.
  if (queryValueZt(u"select count(*) from jxc_xtzt where zt_default = 1"_s) != u"0") return;
  F_DataModule->ADOConnZT.exec(u"update jxc_xtzt set zt_default = 1 where zt_sn = :sn"_s, {{u"sn"_s, kBuiltInSet}});
}

TF_Ztgl::TF_Ztgl(QWidget* parent) : qui::MasterListForm(parent) {
  setObjectName(u"F_Ztgl"_s);
  setWindowTitle(u"帐套管理"_s);
  qdb::QueryModel& model = F_DataModule->dsXtzt;
  for (const QString& flag : {u"zt_default"_s, u"zt_forbid"_s})
    model.setFormatter(flag, [](const QVariant& v) { return strToBool(v.toString()) ? u"是"_s : u"否"_s; });
  bindModel(&model);
  qui::DataGrid* g = grid();
  g->setCaption(u"zt_sn"_s, u"编号"_s);
  g->setCaption(u"zt_name"_s, u"帐套名称"_s);
  g->setCaption(u"zt_default"_s, u"默认帐套"_s);
  g->setCaption(u"zt_forbid"_s, u"是否禁用"_s);
  g->setCaption(u"zt_note"_s, u"备注"_s);
  // Hidden but still needed: onDelete finds its row by id, and both onDelete and restoreClick take
  // the file name from zt_dbname.
  for (const QString& hidden : {u"id"_s, u"zt_dbname"_s}) g->setColumnHidden(hidden, true);
  g->setColumnWidth(u"zt_sn"_s, 80);
  g->setColumnWidth(u"zt_name"_s, 180);
  g->setCountCaption(u"合计:"_s);

  auto* copies = new QPushButton(u"备份恢复"_s, this);
  copies->setObjectName(u"btnBackup"_s);
  copies->setAutoDefault(false);
  copies->setMinimumWidth(110);
  backupMenu_ = new QMenu(copies);
  backupMenu_->setObjectName(u"PopupMenu_Backup"_s);
  backupMenu_->addAction(u"备份帐套数据到文件(&Y)"_s, this, [this] { backupClick(); });
  backupMenu_->addAction(u"从帐套备份文件恢复数据(&Z)"_s, this, [this] { restoreClick(); });
  copies->setMenu(backupMenu_);
  // Inserts ahead of the last item, which stays at the end: with 4 items the index is 3, and the
  // old fourth item becomes the fifth.
  buttonRow()->insertWidget(buttonRow()->count() - 1, copies);
  resize(640, 420);
}

void TF_Ztgl::formActivate() {
  // The query is opened only after connectCodeInfo(), and formClose takes the two down in reverse
  // order.
  connectCodeInfo();
  openAccountSetQuery();
}

void TF_Ztgl::formClose() {
  F_DataModule->QueryXtzt.close();
  closeCodeInfo();
}

void TF_Ztgl::onAdd() { qui::runModal(*F_Ztgl_Add()); }

void TF_Ztgl::onModify() { qui::runModal(*F_Ztgl_Modi()); }

void TF_Ztgl::onDelete() {
  qdb::Query& q = F_DataModule->QueryXtzt;
  // The refusals come before the question, so the user is asked to confirm only when none of them
  // applies.
  if (strToBool(q.field(u"zt_default"_s).asText())) {
    qui::info(u"默认帐套不能删除！"_s);
    return;
  }
  const QString sn = q.field(u"zt_sn"_s).asText();
  const QString fileName = q.field(u"zt_dbname"_s).asText();
  if (sn == kBuiltInSet) {
    qui::info(u"系统内置帐套不能删除！"_s);
    return;
  }
  // The file in use is never deleted, whatever row names it.
  if (fileName.compare(curDbFile, Qt::CaseInsensitive) == 0) {
    qui::info(u"该帐套为当前正在使用帐套，不能删除！"_s);
    return;
  }
  if (!qui::question(u"删除帐套后，该帐套所包含的数据也将一起被删除，\r\n\r\n确定要删除所选的帐套信息吗？"_s)) return;
  try {
    qdb::Transaction transaction(F_DataModule->ADOConnZT);
    F_DataModule->ADOConnZT.exec(u"delete from jxc_xtzt where id = :id"_s, {{u"id"_s, q.field(u"id"_s).value()}});
    // Runs after the row is deleted, so the count of defaults no longer includes it.
    setDefaultZT();
    // A row naming no plain file of data/ (an edited list) loses its row and touches no file.
    if (isPlainFileName(fileName)) removeAccountSet(fileName);
    // Comes last, so an error thrown by a step above skips the commit. In the Busy case the user
    // then gets a message and the list is not reloaded.
    transaction.commit();
  } catch (const qdb::DbError& e) {
    if (e.cause() != qdb::DbError::Cause::Busy) throw;
    qui::info(u"该帐套正被其他工作站使用，不能删除！"_s);
    return;
  }
  openAccountSetQuery();
}

void TF_Ztgl::backupClick() {
  // With an empty list there is no current set, so the click does nothing. The set in use is not
  // refused here, unlike in restoreClick.
  if (hasRows()) qui::runModal(*F_Ztgl_BackUp());
}

void TF_Ztgl::restoreClick() {
  if (!hasRows()) return;
  const QString fileName = F_DataModule->QueryXtzt.field(u"zt_dbname"_s).asText();
  // Ignores case, so DATA1.DB in the row matches data1.db in curDbFile. For the set in use the
  // user is sent to the 系统维护 window and the restore form is not opened.
  if (fileName.compare(curDbFile, Qt::CaseInsensitive) == 0) {
    qui::info(u"该帐套为当前正在使用帐套，请在软件“系统维护”窗口，\r\n\r\n打开“备份恢复数据”窗口进行恢复操作！"_s);
    return;
  }
  qui::runModal(*F_Ztgl_Restore());
}
