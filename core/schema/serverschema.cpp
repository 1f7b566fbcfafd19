#include "core/schema/serverschema.h"

#include "core/schema/indexes.h"
#include "core/schema/schema.h"
#include "platform/db/postgrestext.h"

using namespace Qt::StringLiterals;

QStringList serverFunctionStatements() {
  const QString round = QString::fromUtf16(qdb::kServerRoundFunction);
  return {
      // Half away from zero, as C's round: the fraction is exact in binary, so no sum of a half
      // rounds the wrong way. The server's own round sends a float's halves to the even neighbour.
      u"create or replace function quarrow_half_away(x double precision) returns double precision"
      " language sql immutable strict parallel safe"
      " as $$ select trunc(x) + case when abs(x - trunc(x)) >= 0.5 then sign(x) else 0 end $$"_s,
      // The engine's rounding (core/rounding.h): 1e-9 added, then half away from zero.
      u"create or replace function %1(v double precision, d integer default 0) returns double precision"
      " language sql immutable strict parallel safe"
      " as $$ select quarrow_half_away((v + 1e-9::double precision) * power(10::double precision, d))"
      " / power(10::double precision, d) $$"_s.arg(round),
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
