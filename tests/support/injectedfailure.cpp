/*
 * Makes writes fail by means of a before-row trigger that raises the given message. The trigger's
 * name ties the two calls together: stopFailing() needs the name and table failWrites() was given.
 */
#include "tests/support/injectedfailure.h"

#include "core/datamodule.h"
#include "core/dbo.h"

using namespace Qt::StringLiterals;

namespace {

bool onServer() { return F_DataModule->ADOConn.engine() == qdb::Engine::Postgres; }

// The message as an SQL string literal; the cases' messages are their own texts.
QString literal(QString text) { return u"'"_s + text.replace(u"'"_s, u"''"_s) + u"'"_s; }

}  // namespace

void failWrites(const QString& name, const QString& operation, const QString& table, const QString& message,
                const QString& rowCondition) {
  const QString when = rowCondition.isEmpty() ? QString() : u" when ("_s + rowCondition + u")"_s;
  if (!onServer()) {
    execSql(u"create trigger %1 before %2 on %3 for each row%4 begin select raise(abort, %5); end"_s.arg(
        name, operation, table, when, literal(message)));
    return;
  }
  // The function is made first because the trigger refers to it; sharing one name lets
  // stopFailing() find both.
  execSql(
      u"create or replace function %1() returns trigger language plpgsql as $$ begin raise exception %2; end $$"_s.arg(
          name, literal(message)));
  execSql(
      u"create trigger %1 before %2 on %3 for each row%4 execute function %1()"_s.arg(name, operation, table, when));
}

void stopFailing(const QString& name, const QString& table) {
  if (!onServer()) {
    execSql(u"drop trigger %1"_s.arg(name));
    return;
  }
  // Postgres refuses to drop a function that a trigger still uses, so the trigger goes first.
  execSql(u"drop trigger %1 on %2"_s.arg(name, table));
  execSql(u"drop function %1()"_s.arg(name));
}
