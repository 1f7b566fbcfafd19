/*
 * Runs SQL through statements the data module's connection keeps by their text, so a repeated call
 * binds new values to one already prepared. The three readers share one stepping loop and differ
 * in what they copy from a row and whether they ask for another. Each result is filled before the
 * statement is reset.
 */
#include "till/tillstatements.h"

#include <QScopeGuard>

#include "core/datamodule.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"

using namespace Qt::StringLiterals;

namespace till {

namespace {

qdb::Database& connection() { return F_DataModule->ADOConn; }

// Steps the kept statement through its rows, each given to `row`, and resets it.
template <typename Row>
void eachRow(const QString& sql, const QVariantMap& params, Row row) {
  qdb::Statement& st = connection().cached(sql);
  // Set before the binding, so the kept statement is reset also when binding, stepping or the
  // row's own code throws.
  const auto done = qScopeGuard([&st] { st.reset(); });
  st.bind(params);
  while (st.step())
    if (!row(st)) break;
}

}  // namespace

QString cachedValue(const QString& sql, const QVariantMap& params) {
  QString value;
  eachRow(sql, params, [&](qdb::Statement& st) {
    value = qdb::Field(st.column(0)).asText();
    return false;
  });
  return value;
}

QStringList cachedColumn(const QString& sql, const QVariantMap& params) {
  QStringList values;
  eachRow(sql, params, [&](qdb::Statement& st) {
    values << qdb::Field(st.column(0)).asText();
    return true;
  });
  return values;
}

QVariantList cachedRow(const QString& sql, const QVariantMap& params) {
  QVariantList values;
  eachRow(sql, params, [&](qdb::Statement& st) {
    for (int c = 0; c < st.columnCount(); ++c) values << st.column(c);
    return false;
  });
  return values;
}

void cachedExec(const QString& sql, const QVariantMap& params) { connection().cached(sql).run(params); }

UnsyncedLineWrite::UnsyncedLineWrite() : qdb::UnsyncedWrite(connection()) {}

}  // namespace till
