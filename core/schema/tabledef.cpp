/*
 * Turns table definitions into SQLite statements and runs them through execSql(). createTable()
 * drives the rest: it drops the old table, joins the column definitions into a create statement,
 * adds the indexes, then sends the default rows through insertRow(), which binds values instead of
 * writing them into the SQL. The functions that return a string touch no database.
 */
#include "core/schema/tabledef.h"

#include <QRegularExpression>
#include <QStringList>

#include "core/dbo.h"
#include "core/schema/indexes.h"

namespace {

QString sqliteColumnType(const QString& declared) {
  const QString t = declared.trimmed().toLower();
  static const QRegularExpression textWithWidth(QStringLiteral("^n?varchar\\s*\\((\\d+)\\)$"));
  // The input is trimmed and lower-cased first: "nvarchar (64)" gives "nvarchar(64) collate
  // nocase". A type that no rule below matches comes back as declared.
  if (auto m = textWithWidth.match(t); m.hasMatch())
    return QStringLiteral("%1(%2) collate nocase").arg(t.startsWith('n') ? "nvarchar" : "varchar", m.captured(1));
  if (t.startsWith(QLatin1String("numeric"))) return QStringLiteral("real");
  if (t == QLatin1String("int") || t == QLatin1String("integer")) return QStringLiteral("integer");
  if (t == QLatin1String("bit")) return QStringLiteral("bit");
  if (t == QLatin1String("text")) return QStringLiteral("text collate nocase");
  if (t == QLatin1String("datetime")) return QStringLiteral("datetime");
  return declared;
}

}  // namespace

QString columnDefinition(const ColumnDef& c) {
  return QStringLiteral("[%1] %2%3").arg(c.name, sqliteColumnType(c.type), c.notNull ? " not null" : " null");
}

QString createStatement(const TableDef& table) {
  QStringList parts;
  parts << (table.idStyle == TableDef::IdStyle::Identity
                ? QStringLiteral("[id] integer primary key autoincrement not null")
                : QStringLiteral("[id] integer primary key autoincrement"));
  for (const ColumnDef& c : table.columns) parts << columnDefinition(c);
  return QStringLiteral("create table [%1] (%2)").arg(table.name, parts.join(QStringLiteral(", ")));
}

QString insertStatement(const QString& table, const QVariantMap& row, QVariantMap* values) {
  QStringList columns, params;
  int i = 0;
  // The map iterates in key order: a row with skin_name and a_name binds a_name as :p0. The keys
  // in *values carry no colon.
  for (auto it = row.constBegin(); it != row.constEnd(); ++it, ++i) {
    columns << QStringLiteral("[%1]").arg(it.key());
    const QString p = QStringLiteral("p%1").arg(i);
    params << ":" + p;
    values->insert(p, it.value());
  }
  return QStringLiteral("insert into [%1] (%2) values (%3)").arg(table, columns.join(','), params.join(','));
}

void insertRow(const QString& table, const QVariantMap& row) {
  QVariantMap values;
  const QString sql = insertStatement(table, row, &values);
  execSql(sql, values);
}

void createTable(const TableDef& table) {
  // Rows of an existing table are lost here.
  dropTable(table.name);
  execSql(createStatement(table));
  createIndexes(table);
  if (table.defaultRows)
    for (const QVariantMap& row : table.defaultRows()) insertRow(table.name, row);
}
