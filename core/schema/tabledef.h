#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "platform/db/dialect.h"

// The definition of one table: its columns in order, with their declared types, and the
// default rows a new table receives.
//
// Declared types are written as the schema declares them: "varchar (16)", "nvarchar (64)",
// "numeric(28,6)", "int", "integer", "bit", "text", "datetime". createStatement() maps them
// to each engine. On the file: text columns keep their width and compare without regard to
// case, numeric(28,6) becomes real, bit holds 0 / 1, dates stay text. On the server: text
// columns are citext, which compares, sorts, groups and matches like without regard to case
// wherever the column is used, as the file's nocase columns do, with a check of their width;
// numbers are double precision (the file's real, so sums and roundings give the same
// figures), bit and int are integer, dates are text, and the id is an identity.
struct ColumnDef {
  QString name;
  QString type;
  bool notNull = false;
};

struct TableDef {
  // How the first column `id` is declared: every table has an auto-number that never
  // reuses a value (the line links id2 / id3 rely on that); the repair tables declare it
  // as an identity column, which is the same auto-number, declared not null.
  enum class IdStyle { Counter, Identity };

  QString name;
  QList<ColumnDef> columns;  // without `id`, which every table has first
  IdStyle idStyle = IdStyle::Counter;
  // The default rows, in order (column -> value); computed when the table is created, so
  // rows that carry today's date or the product constants get them then.
  std::function<QList<QVariantMap>()> defaultRows = {};
};

// The create statement of a table on the engine.
QString createStatement(const TableDef& table, qdb::Engine engine = qdb::Engine::Sqlite);
// One column's definition in that statement ("[name] type null"), also used to add it to a
// table that lacks it.
QString columnDefinition(const ColumnDef& column, qdb::Engine engine = qdb::Engine::Sqlite);

// Drops the table if present, creates it with its indexes and writes its default rows
// (bound parameters), on the main connection, in its engine's terms.
void createTable(const TableDef& table);

// The insert statement of one row; its values, named ":p0", ":p1" ..., go into *values.
QString insertStatement(const QString& table, const QVariantMap& row, QVariantMap* values);
// Inserts one row with bound values on the main connection.
void insertRow(const QString& table, const QVariantMap& row);
