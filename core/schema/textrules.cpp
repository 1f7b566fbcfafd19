/*
 * Turns the type strings of the schema into width rules for text. declaredWidth reads the number,
 * textColumnsOf gathers the columns that the database really has, and the two setters pass them to
 * qdb, on SQLite only. cutToColumn applies the same widths to a value before it is written.
 */
#include "core/schema/textrules.h"

#include <QRegularExpression>

#include "core/schema/schema.h"
#include "platform/db/database.h"

using namespace Qt::StringLiterals;

int declaredWidth(const QString& type) {
  // Anchored at the start, so "numeric(28,6)" does not match; "nvarchar (max)" has no digits and
  // also gives 0.
  static const QRegularExpression width(u"^n?varchar\\s*\\((\\d+)\\)"_s, QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = width.match(type.trimmed());
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

namespace {

bool isText(const QString& type) {
  const QString t = type.trimmed().toLower();
  // A text column has width 0 but is still listed, as the ban on NUL applies to it too.
  return declaredWidth(t) > 0 || t == u"text";
}

}  // namespace

int columnWidth(const QString& table, const QString& column) {
  if (const TableDef* def = findTableDef(table))
    for (const ColumnDef& c : def->columns)
      if (c.name.compare(column, Qt::CaseInsensitive) == 0) return declaredWidth(c.type);
  return 0;
}

QList<qdb::TextColumn> textColumnsOf(qdb::Database& db, const TableDef& def) {
  // A table from an older file may lack columns of the definition, and a rule must not name a
  // missing one.
  const QStringList present = db.columnNames(def.name);
  QList<qdb::TextColumn> columns;
  for (const ColumnDef& c : def.columns)
    if (isText(c.type) && present.contains(c.name, Qt::CaseInsensitive))
      columns.append({c.name, declaredWidth(c.type)});
  return columns;
}

void setTableTextRules(qdb::Database& db, const TableDef& def) {
  if (db.engine() != qdb::Engine::Sqlite) return;
  qdb::setTextRules(db, def.name, textColumnsOf(db, def));
}

void setTextRulesOfAllTables(qdb::Database& db) {
  if (db.engine() != qdb::Engine::Sqlite) return;
  QList<qdb::TableTextColumns> tables;
  for (const TableDef* def : allTableDefs())
    if (db.tableExists(def->name)) tables.append({def->name, textColumnsOf(db, *def)});
  qdb::setTextRules(db, tables);
}

QString cutToColumn(const QString& text, const QString& table, const QString& column) {
  const int width = columnWidth(table, column);
  // Width 0 means no limit or an unknown column, so the text stays whole.
  return width > 0 ? qdb::cutToWidth(text, width) : text;
}
