/*
 * Turns the global openMode into a LineMode and writes a confirmed line to the matching place: the
 * entry, the picker's staging table or a pending document. lineModeRow and writeLineByMode choose
 * by the same modes, so a dialog reads and updates one and the same row. Updates rely on the data
 * module's queries still standing on the row being edited.
 */
#include "documents/linetarget.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "documents/entrystate.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// The set list is built before rowid_ joins the map, so the id is bound but not assigned: {price:
// 5} becomes set [price] = :price where id = :rowid_. No column passed in may be called rowid_.
void updateRow(const QString& table, QVariantMap values, const QVariant& id) {
  QStringList sets;
  for (auto it = values.begin(); it != values.end(); ++it) sets << u"[%1] = :%1"_s.arg(plainName(it.key()));
  values.insert(u"rowid_"_s, id);
  execSql(u"update [%1] set %2 where id = :rowid_"_s.arg(plainName(table), sets.join(u", "_s)), values);
}

}  // namespace

LineMode currentLineMode(const LineTarget& target) {
  const QString& m = target.entryMode;
  if (openMode == m + u"_new"_s) return target.hasNewMode ? LineMode::New : LineMode::None;
  if (openMode == m) return target.entryLines ? LineMode::Entry : LineMode::None;
  if (openMode == m + u"_add"_s) return LineMode::Add;
  if (openMode == m + u"_modi"_s) return LineMode::Modify;
  if (openMode == m + u"_modish"_s) return LineMode::Pending;
  return LineMode::None;
}

qdb::Query* lineModeRow(const LineTarget& target, LineMode mode) {
  switch (mode) {
    case LineMode::Entry:
      return target.entryLines();
    case LineMode::Modify:
      return &F_DataModule->Q_Tempspxf;
    case LineMode::Pending:
      return &F_DataModule->Q_Shsp;
    case LineMode::None:
    case LineMode::New:
    case LineMode::Add:
      break;
  }
  return nullptr;
}

void writeLineByMode(const LineTarget& target, QVariantMap line, QVariantMap staged) {
  const LineMode mode = currentLineMode(target);
  PickTarget& pick = currentPickTarget();
  qdb::Transaction tx(F_DataModule->ADOConn);
  switch (mode) {
    case LineMode::New:
      if (!pick.entry) break;
      // The number is settled before the line is appended, so the line goes in under the number
      // the entry keeps.
      pick.entry->leaveTakenNumber();
      line.insert(u"g_sn"_s, passDjh);
      pick.entry->appendLine(line);
      break;
    case LineMode::Entry:
      updateRow(target.lineTable, line, target.entryLines()->field(u"id"_s).value());
      break;
    case LineMode::Add:
      staged.insert(u"g_sn"_s, passDjh);
      staged.insert(u"a_name"_s, curOperatorName);
      insertRow(u"jxc_tempspxf"_s, staged);
      break;
    case LineMode::Modify:
      updateRow(u"jxc_tempspxf"_s, staged, F_DataModule->Q_Tempspxf.field(u"id"_s).value());
      break;
    case LineMode::Pending:
      line.insert(u"a_name"_s, curOperatorName);
      updateRow(target.lineTable, line, F_DataModule->Q_Shsp.field(u"id"_s).value());
      // Runs after the line is updated and before the commit, so it works on the new values within
      // the same transaction.
      if (pick.recompute) pick.recompute(pick.pendingNumber);
      break;
    case LineMode::None:
      break;
  }
  tx.commit();
}

}  // namespace docs
