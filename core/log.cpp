#include "core/log.h"

#include "core/dbo.h"
#include "core/globals.h"
#include "core/schema/textrules.h"
#include "platform/os/clock.h"

void writeLog(const QString& text) {
  // A line longer than the log's column is kept cut to it, on the file as on a server, and a
  // NUL (in a name an older version stored) is left out: the line must not fail the operation
  // it records.
  const QString table = QStringLiteral("jxc_log");
  const QString note = QString(text).remove(QChar(0));
  const QString name = QString(curOperatorName).remove(QChar(0));
  execSql(QStringLiteral("insert into jxc_log (log_time, a_name, log_note) values (:time, :operator, :note)"),
          {{QStringLiteral("time"), qos::Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
           {QStringLiteral("operator"), cutToColumn(name, table, QStringLiteral("a_name"))},
           {QStringLiteral("note"), cutToColumn(note, table, QStringLiteral("log_note"))}});
}
