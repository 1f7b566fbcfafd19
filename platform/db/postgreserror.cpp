#include "platform/db/postgreserror.h"

#include <libpq-fe.h>

using namespace Qt::StringLiterals;

namespace qdb {

DbError::Cause causeOfServerState(const QByteArray& state) {
  using Cause = DbError::Cause;
  if (state == "53100") return Cause::DiskFull;
  if (state.startsWith("08") || state == "57P01" || state == "57P02" || state == "57P03") return Cause::Unreachable;
  if (state == "28P01" || state == "28000") return Cause::Refused;
  if (state == "3D000") return Cause::CantOpen;
  if (state == "25006" || state == "42501") return Cause::ReadOnly;
  if (state == "55P03" || state == "40P01" || state == "40001" || state == "57014") return Cause::Busy;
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

void throwServerError(pg_conn* connection, const pg_result* result, const QString& place, const QString& context) {
  QString message = result ? QString::fromUtf8(PQresultErrorMessage(result)).trimmed() : QString();
  if (message.isEmpty() && connection) message = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
  if (message.isEmpty()) message = u"the server gave no answer"_s;
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  DbError::Cause cause = causeOfServerState(QByteArray(state ? state : ""));
  if (!connection || PQstatus(connection) == CONNECTION_BAD) cause = DbError::Cause::Unreachable;
  const bool told = cause != DbError::Cause::Other && cause != DbError::Cause::Busy;
  if (told) throw DbError(DbError::Kind::File, message + u": "_s + place, cause, place);
  throw DbError(DbError::Kind::Statement, context.isEmpty() ? message : message + u" ["_s + context + u"]"_s, cause,
                place);
}

}  // namespace qdb
