#include "core/log.h"

#include "core/dbo.h"
#include "core/globals.h"
#include "platform/os/clock.h"

void writeLog(const QString& text) {
  execSql(QStringLiteral("insert into jxc_log (log_time, a_name, log_note) values (:time, :operator, :note)"),
          {{QStringLiteral("time"), qos::Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
           {QStringLiteral("operator"), curOperatorName},
           {QStringLiteral("note"), text}});
}
