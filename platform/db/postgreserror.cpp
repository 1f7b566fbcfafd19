#include "platform/db/postgreserror.h"

#include <libpq-fe.h>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace qdb {

DbError::Cause causeOfServerState(const QByteArray& state) {
  using Cause = DbError::Cause;
  if (state == "53100") return Cause::DiskFull;
  if (state.startsWith("08") || state == "57P01" || state == "57P02" || state == "57P03") return Cause::Unreachable;
  if (state == "28P01" || state == "28000") return Cause::Refused;
  if (state == "3D000") return Cause::CantOpen;
  if (state == "25006" || state == "42501") return Cause::ReadOnly;
  if (state == "55P03" || state == "40P01" || state == "40001") return Cause::Busy;
  if (state == "57014") return Cause::Cancelled;
  if (state == "22001" || state == "54000") return Cause::TextTooLong;
  // A NUL, or bytes that are no UTF-8, in a text (the bulk copy takes its texts as they are).
  if (state == "22021" || state == "22P05") return Cause::TextHasNul;
  if (state == "23505") return Cause::Duplicate;
  if (state.startsWith("23")) return Cause::ValueRefused;
  if (state == "58030" || state == "XX001" || state == "XX002") return Cause::IoError;
  return Cause::Other;
}

DbError::Cause causeOfFailedConnection(const QString& message) {
  const QString m = message.toLower();
  if (m.contains(u"password"_s) || m.contains(u"pg_hba.conf"_s) || m.contains(u"certificate"_s) ||
      m.contains(u"authentication"_s) || m.contains(u"role \""_s))
    return DbError::Cause::Refused;
  if (m.contains(u"database \""_s) && m.contains(u"does not exist"_s)) return DbError::Cause::CantOpen;
  return DbError::Cause::Unreachable;
}

namespace {

QString fieldOf(const pg_result* result, int code) {
  const char* value = result ? PQresultErrorField(result, code) : nullptr;
  return value ? QString::fromUtf8(value) : QString();
}

// The table and column of a refused value, as the server tells them: a column's check (a
// text's width, the only checks of the schema: its refusal is of a text too long) is named
// "<table>_<column>_check", a key held already is told "Key (<column>)=…" in the detail, a
// null where none may be names its column.
void setRefusedField(DbError& error, const pg_result* result) {
  const QString table = fieldOf(result, PG_DIAG_TABLE_NAME);
  if (table.isEmpty()) return;
  QString column = fieldOf(result, PG_DIAG_COLUMN_NAME);
  const QString constraint = fieldOf(result, PG_DIAG_CONSTRAINT_NAME);
  if (column.isEmpty() && constraint.startsWith(table + u'_') && constraint.endsWith(u"_check"_s)) {
    column = constraint.mid(table.size() + 1).chopped(6);
    if (error.cause() == DbError::Cause::ValueRefused) error.setCause(DbError::Cause::TextTooLong);
  }
  if (column.isEmpty()) {
    static const QRegularExpression key(u"^Key \\((\\w+)\\)="_s);
    if (const QRegularExpressionMatch m = key.match(fieldOf(result, PG_DIAG_MESSAGE_DETAIL)); m.hasMatch())
      column = m.captured(1);
  }
  error.setField(table, column);
}

}  // namespace

void throwServerError(pg_conn* connection, const pg_result* result, const QString& place, const QString& context) {
  QString message = result ? QString::fromUtf8(PQresultErrorMessage(result)).trimmed() : QString();
  if (message.isEmpty() && connection) message = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
  if (message.isEmpty()) message = u"the server gave no answer"_s;
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  DbError::Cause cause = causeOfServerState(QByteArray(state ? state : ""));
  if (!connection || PQstatus(connection) == CONNECTION_BAD) cause = DbError::Cause::Unreachable;
  // The failures of the database or the connection, not of the statement, name the place.
  using Cause = DbError::Cause;
  const bool ofTheDatabase = cause == Cause::Unreachable || cause == Cause::Refused || cause == Cause::CantOpen ||
                             cause == Cause::ReadOnly || cause == Cause::DiskFull || cause == Cause::IoError;
  if (ofTheDatabase) throw DbError(DbError::Kind::File, message + u": "_s + place, cause, place);
  DbError error(DbError::Kind::Statement, context.isEmpty() ? message : message + u" ["_s + context + u"]"_s, cause,
                place);
  setRefusedField(error, result);
  throw error;
}

}  // namespace qdb
