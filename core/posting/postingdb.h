#pragma once
// Statement helpers of the posting engine. Every statement is prepared once per connection
// (Database::cached) and takes its values as bound parameters; reads step through all rows
// and reset, so no statement stays open across a commit or rollback.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include "platform/db/dialect.h"

namespace qdb {
class Database;
class Statement;
}  // namespace qdb

namespace posting {

using Row = QVector<QVariant>;

qdb::Database& db();
// What the connection's engine says its own way.
const qdb::Dialect& dialect();

// Runs a statement that returns no rows.
void run(const QString& sql, const QVariantMap& params = {});
// Every row of the result.
QVector<Row> rows(const QString& sql, const QVariantMap& params = {});
// The first row; empty when there is none.
Row firstRow(const QString& sql, const QVariantMap& params = {});
// The first field of the first row; an invalid QVariant when there is no row.
QVariant value(const QString& sql, const QVariantMap& params = {});

double num(const QVariant& v);  // null and text that is no number read as 0
// A count, status or marker column as a whole number, read as num() reads it.
qint64 integer(const QVariant& v);
// A flag column (or a condition a statement returns): true where it is not 0.
bool flag(const QVariant& v);
// A running value of the current row as stored, read as num() reads it but NaN where it is
// null: a walk that compares it with the value it computes then writes it.
double storedNumber(const qdb::Statement& st, int column);
QString text(const QVariant& v);  // null reads as empty
QString numberText(double v);     // general format, as balances are returned

// "yyyy-MM-dd" of today, from the system clock.
QString todayText();

}  // namespace posting
