/*
 * Gives pickers their shared keys, deletion of a staged row and closing question, while subclasses
 * supply adding, modifying, taking over and refreshing. A subclass must call setStaging first,
 * because deleteStaged uses the stored grid without a null check.
 */
#include "documents/stagingpicker.h"

#include <QKeyEvent>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace docs {

StagingPicker::StagingPicker(QWidget* parent) : qui::BaseForm(parent) { setOpensLarge(true); }

void StagingPicker::setStaging(qui::DataGrid* grid, const QString& closeQuestion) {
  stagedGrid_ = grid;
  closeQuestion_ = closeQuestion;
}

void StagingPicker::deleteStaged() {
  qdb::Query& q = F_DataModule->Q_Tempspxf;
  if (!q.isOpen() || q.recordCount() == 0) return;
  if (!qui::question(u"您确定要删除当前选中的商品吗！"_s)) return;
  // Without a current row the first one is taken, which exists because the count was checked
  // above. The grid's row number indexes the query directly, so both must keep the same order.
  const int row = stagedGrid_->currentIndex().isValid() ? stagedGrid_->currentIndex().row() : 0;
  execSql(u"delete from jxc_tempspxf where id = :id and a_name = :op"_s,
          {{u"id"_s, q.value(row, u"id"_s)}, {u"op"_s, curOperatorName}});
  stagedChanged();
}

bool StagingPicker::formKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F8:
      addSelected();
      return true;
    case Qt::Key_F9:
      modifyStaged();
      return true;
    case Qt::Key_Delete:
      deleteStaged();
      return true;
    default:
      return false;
  }
}

bool StagingPicker::formCloseQuery() {
  // Counts in the table itself, so the question does not depend on the grid's query being open.
  if (stagedCount() == 0) return true;
  switch (qui::questionWithCancel(closeQuestion_)) {
    case qui::Answer::Yes:
      takeStaged();
      return true;
    case qui::Answer::No:
      clearStaging();
      return true;
    case qui::Answer::Cancel:
      return false;
  }
  return true;
}

}  // namespace docs
