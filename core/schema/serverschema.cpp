#include "core/schema/serverschema.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/schema/indexes.h"
#include "core/schema/schema.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/postgrestext.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/os/errorlog.h"

using namespace Qt::StringLiterals;

QStringList serverFunctionStatements() {
  const QString round = QString::fromUtf16(qdb::kServerRoundFunction);
  return {
      // Half away from zero, as C's round: the fraction is exact in binary, so no sum of a half
      // rounds the wrong way. The server's own round sends a float's halves to the even neighbour.
      u"create or replace function quarrow_half_away(x double precision) returns double precision"
      " language sql immutable strict parallel safe"
      " as $$ select trunc(x) + case when abs(x - trunc(x)) >= 0.5 then sign(x) else 0 end $$"_s,
      // The rounding of amounts (platform/numeric/decimalround.h): half away from zero on the
      // magnitude nudged by 1e-9, the sign put back after; "+ 0" makes a negative zero 0.
      u"create or replace function %1(v double precision, d integer default 0) returns double precision"
      " language sql immutable strict parallel safe"
      " as $$ select sign(v) * quarrow_half_away((abs(v) + 1e-9::double precision) * power(10::double precision, d))"
      " / power(10::double precision, d) + 0::double precision $$"_s.arg(round),
      // The till's rounding of line amounts and totals: a half (within a hair that binary
      // fractions cannot hold) goes to the even neighbour.
      u"create or replace function round_even(v double precision, d integer) returns double precision"
      " language sql immutable strict parallel safe"
      " as $$ select case when abs(v * power(10::double precision, d) - floor(v * power(10::double precision, d)) - "
      "0.5)"
      " < 1e-7::double precision"
      " then floor(v * power(10::double precision, d))"
      " + (floor(v * power(10::double precision, d)) - 2 * floor(floor(v * power(10::double precision, d)) / 2))"
      " else quarrow_half_away(v * power(10::double precision, d)) end / power(10::double precision, d) $$"_s,
      u"create or replace function iif(c boolean, a anycompatible, b anycompatible) returns anycompatible"
      " language sql immutable parallel safe as $$ select case when c then a else b end $$"_s,
      // The position of b in a, from 1, letter case included; 0 when absent.
      u"create or replace function instr(a text, b text) returns integer"
      " language sql immutable strict parallel safe as $$ select strpos(a, b) $$"_s,
      // The file's total: the sum of the values that are not null, 0 over none.
      u"create or replace aggregate total(double precision)"
      " (sfunc = float8pl, stype = double precision, initcond = '0')"_s,
  };
}

namespace {

// The server holds the function as the statement defines it: its name and body are those of
// the statement.
bool holdsFunctionAsDefined(qdb::Database& db, const QString& statement) {
  static const QRegularExpression definition(u"function (\\w+)\\(.*?\\$\\$(.*)\\$\\$"_s);
  const QRegularExpressionMatch m = definition.match(statement);
  if (!m.hasMatch()) return true;  // an aggregate: no body to compare
  qdb::Statement st(db,
                    u"select count(*) from pg_proc where proname = :n and prosrc = :b and pronamespace = "
                    "(select oid from pg_namespace where nspname = current_schema())"_s);
  st.bind({{u"n"_s, m.captured(1)}, {u"b"_s, m.captured(2)}});
  const bool held = st.step() && st.columnInteger(0) > 0;
  st.reset();
  return held;
}

}  // namespace

void refreshServerFunctions(qdb::Database& db) {
  const QStringList statements = serverFunctionStatements();
  if (std::all_of(statements.begin(), statements.end(),
                  [&](const QString& s) { return holdsFunctionAsDefined(db, s); }))
    return;
  try {
    qdb::Transaction transaction(db);
    for (const QString& statement : statements) db.exec(statement);
    transaction.commit();
  } catch (const qdb::DbError& e) {
    // Another workstation replaced them at the same moment, or the login may not replace
    // them: the next connection looks again, and the administrator finds why in the log.
    const QString line = qos::Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s) + u"\tserver functions not replaced\t"_s +
                         e.message();
    if (!qos::appendErrorLog(line)) qWarning("%s", line.toUtf8().constData());
  }
}

QStringList serverPreambleStatements() {
  return QStringList{u"create extension if not exists citext"_s} + serverFunctionStatements();
}

QStringList serverSchemaStatements() {
  QStringList statements = serverPreambleStatements();
  for (const TableDef* def : allTableDefs()) {
    statements << createStatement(*def, qdb::Engine::Postgres);
    for (const IndexDef& index : indexesOf(*def)) statements << qdb::postgresText(index.createStatement()).text;
  }
  return statements;
}
