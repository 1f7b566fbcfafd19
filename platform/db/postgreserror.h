#pragma once
// The PostgreSQL server's failures as DbErrors.
#include <QString>

#include "platform/db/dberror.h"

struct pg_conn;
struct pg_result;

namespace qdb {

// The cause of a failure by the server's five-character error code (SQLSTATE): a full disk,
// a lost or refused connection, a missing database, a server that may only be read, a lock
// waited for too long, a failing device, a cancelled statement, a value refused (a text too
// long or holding a NUL, a key held already, another rule of its column).
DbError::Cause causeOfServerState(const QByteArray& state);

// The cause of a connection that could not be made, by what libpq says of it (a failed
// connection has no error code): the password or certificate refused, the database missing,
// else the server not reached.
DbError::Cause causeOfFailedConnection(const QString& message);

// Throws the failure of `result` (or of the connection, without one): a connection error
// naming the database's place for a cause the operator is told of (the server lost or
// refusing, the database missing or read-only, a full disk, a failing device), otherwise a
// statement error with the server's text and the context (the statement), and for a value
// refused the table and column the server names. A connection that broke meanwhile is a lost
// connection whatever the result says.
[[noreturn]] void throwServerError(pg_conn* connection, const pg_result* result, const QString& place,
                                   const QString& context);

}  // namespace qdb
