/*
 * Copies chosen lines of one document into another with a single insert-select, so the database
 * moves the rows itself.
 */
#include "documents/linecopy.h"

#include <QStringList>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/sqlnames.h"

using namespace Qt::StringLiterals;

namespace docs {

int copyDocumentLines(const LineTables& source, const QString& sourceNo, const LineTables& target,
                      const QString& targetNo, const QList<std::pair<QString, QString>>& columns,
                      const QVariantMap& extra, const LineSelection& selection) {
  // Both lists pair up by position, so each target column needs its source at the same place.
  QStringList targets{plainName(target.number), u"a_name"_s, u"a_window"_s};
  QStringList sources{u":target"_s, u":op"_s, u":win"_s};
  for (const auto& [to, from] : columns) {
    targets << plainName(to);
    // Sources enter the statement as written, so they may be expressions over alias s or
    // parameters from extra.
    sources << from;
  }
  QVariantMap params = extra;
  // Set after extra is taken over, so these names override equal ones in it.
  params.insert(u"target"_s, targetNo);
  params.insert(u"op"_s, curOperatorName);
  // Lines copied into an entry name its window.
  params.insert(u"win"_s, lineWindowOf(target.table, targetNo));
  params.insert(u"source"_s, sourceNo);
  const QString picked = selection.condition.isEmpty() ? QString() : u" and "_s + selection.condition;
  // Ordering by id inserts the lines in their source order.
  execSql(u"insert into [%1] (%2) select %3 from [%4] s %5 where s.[%6] = :source%7 order by s.id"_s.arg(
              plainName(target.table), targets.join(u", "_s), sources.join(u", "_s), plainName(source.table),
              selection.join, plainName(source.number), picked),
          params);
  return F_DataModule->ADOConn.changes();
}

}  // namespace docs
