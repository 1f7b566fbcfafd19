/*
 * Runs SQL through the connection's cached statements and hands the results back as plain values.
 * The readers bind, step, copy the fields out and reset, so a caller holds its own rows and may
 * run the same SQL again while it loops over them. The converters all go through qdb::Field, which
 * gives a value one reading throughout the engine.
 */
#include "core/posting/postingdb.h"

#include <limits>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/sysparams.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/os/clock.h"

namespace posting {

qdb::Database& db() { return F_DataModule->ADOConn; }
const qdb::Dialect& dialect() { return db().dialect(); }

void run(const QString& sql, const QVariantMap& params) { db().cached(sql).run(params); }

QVector<Row> rows(const QString& sql, const QVariantMap& params) {
  qdb::Statement& st = db().cached(sql);
  st.bind(params);
  QVector<Row> out;
  try {
    const int n = st.columnCount();
    while (st.step()) {
      Row r(n);
      for (int i = 0; i < n; ++i) r[i] = st.column(i);
      out.push_back(std::move(r));
    }
  } catch (...) {
    // The statement stays in the cache after a failure, so it is reset before the error travels
    // on.
    st.reset();
    throw;
  }
  st.reset();
  return out;
}

Row firstRow(const QString& sql, const QVariantMap& params) {
  qdb::Statement& st = db().cached(sql);
  st.bind(params);
  Row r;
  try {
    if (st.step()) {
      const int n = st.columnCount();
      // Sized only once a row is there, so an empty Row means no row, not a row of nulls.
      r.resize(n);
      for (int i = 0; i < n; ++i) r[i] = st.column(i);
    }
  } catch (...) {
    st.reset();
    throw;
  }
  st.reset();
  return r;
}

QVariant value(const QString& sql, const QVariantMap& params) {
  const Row r = firstRow(sql, params);
  return r.isEmpty() ? QVariant() : r[0];
}

double num(const QVariant& v) { return qdb::Field(v).asNumber(); }
qint64 integer(const QVariant& v) { return qdb::Field(v).asInteger(); }
bool flag(const QVariant& v) { return qdb::Field(v).asBool(); }

double storedNumber(const qdb::Statement& st, int column) {
  // NaN is unequal to every number, 0 included, so a null never passes for a stored 0.
  return st.isNull(column) ? std::numeric_limits<double>::quiet_NaN() : st.columnNumber(column);
}
QString text(const QVariant& v) { return qdb::Field(v).asText(); }
QString numberText(double v) { return qdb::Field::numberText(v); }

QString todayText() { return qos::Clock::today().toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace posting
