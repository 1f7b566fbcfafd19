#pragma once
// The rows a statement reads, as one text a case compares with what it expects: the cells of a
// row joined by `cellSeparator`, the rows (in the statement's order) by `rowSeparator`. A
// whole number shows whole, any other number as C's "%g" shows it (6 significant digits, no
// trailing zeros: 5, 5.5, 1.23457e+06), a null as an empty text. The same text on the file and on a server, where
// SQL's own formatting and string aggregation differ.
#include <QString>
#include <QVariantMap>

namespace qdb {
class Database;
}

QString tableText(const QString& sql, const QVariantMap& params = {},
                  const QString& cellSeparator = QStringLiteral(":"),
                  const QString& rowSeparator = QStringLiteral(","));
// The same of a statement read on another connection than the main one.
QString tableText(qdb::Database& db, const QString& sql, const QVariantMap& params = {},
                  const QString& cellSeparator = QStringLiteral(":"),
                  const QString& rowSeparator = QStringLiteral(","));
// Every row of every table of the schema the database holds, table by table, each table's
// rows in the order of their ids: two databases of the same rows give the same text, whatever
// their engines.
QString everyTableText(qdb::Database& db);
// The same rows, each written by the pattern with its cells (as tableText writes them) in place
// of %1 to %9: "%1 %2@%3" for a row of three cells.
QString rowsText(const QString& sql, const QVariantMap& params, const QString& rowPattern,
                 const QString& rowSeparator = QStringLiteral(","));
// A number as "%g" shows it.
QString gText(double value);
