/*
 * Turns SQLite result codes into the DbError the rest of the program catches. throwSqliteError
 * reads the connection's last error, has causeOfResult pick a cause, then throws either a File
 * error or a Statement error. Constraint failures are refined further, from the message text, to
 * name the table and column at fault.
 */
#include "platform/db/sqliteerror.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <cerrno>

#include "platform/db/textrules.h"

using namespace Qt::StringLiterals;

namespace qdb {
namespace {

bool isFileErrorCode(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_FULL:
      return true;
    default:
      return false;
  }
}

// The first "table.column" the engine's message of a broken constraint names
// ("UNIQUE constraint failed: jxc_goods.g_sn").
void setFieldNamed(DbError& error, const QString& message) {
  // For a key over several columns, "UNIQUE constraint failed: t.a, t.b" gives t and a. A message
  // without a dotted name leaves the field unset.
  static const QRegularExpression field(u"constraint failed: (\\w+)\\.(\\w+)"_s);
  if (const QRegularExpressionMatch m = field.match(message); m.hasMatch())
    error.setField(m.captured(1), m.captured(2));
}

}  // namespace

DbError::Cause causeOfResult(int code, int systemErrno) {
  const bool diskFull = systemErrno == ENOSPC || systemErrno == EFBIG || systemErrno == EDQUOT;
  const bool denied = systemErrno == EACCES || systemErrno == EROFS || systemErrno == EPERM;
  // The low byte of an extended code is its primary code: 2067 (SQLITE_CONSTRAINT_UNIQUE) & 0xff
  // is 19, SQLITE_CONSTRAINT.
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return DbError::Cause::NotOurs;
    case SQLITE_CANTOPEN:
      return denied ? DbError::Cause::ReadOnly : DbError::Cause::CantOpen;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return DbError::Cause::ReadOnly;
    case SQLITE_FULL:
      return DbError::Cause::DiskFull;
    case SQLITE_IOERR:
      return diskFull ? DbError::Cause::DiskFull : denied ? DbError::Cause::ReadOnly : DbError::Cause::IoError;
    case SQLITE_BUSY:
      return DbError::Cause::Busy;
    case SQLITE_TOOBIG:
      return DbError::Cause::TextTooLong;
    case SQLITE_INTERRUPT:
      return DbError::Cause::Cancelled;
    case SQLITE_CONSTRAINT:
      // Needs the whole extended code; a bare SQLITE_CONSTRAINT comes out as ValueRefused.
      return code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY ? DbError::Cause::Duplicate
                                                                                      : DbError::Cause::ValueRefused;
    default:
      return DbError::Cause::Other;
  }
}

void throwSqliteError(sqlite3* db, int code, const QString& path, const QString& context) {
  // The message, extended code and errno belong to the connection's latest failure, so call this
  // before using the connection again.
  const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
  const int extended = db ? sqlite3_extended_errcode(db) : code;
  const DbError::Cause cause = causeOfResult(extended, db ? sqlite3_system_errno(db) : 0);
  if (isFileErrorCode(code)) throw DbError(DbError::Kind::File, msg + u": "_s + path, cause, path);
  DbError error(DbError::Kind::Statement, context.isEmpty() ? msg : msg + u" ["_s + context + u"]"_s, cause, path);
  if ((extended & 0xff) == SQLITE_CONSTRAINT) {
    // A text rule of the file's triggers names its own table and column (platform/db/textrules).
    if (const std::optional<BrokenTextRule> broken = brokenTextRule(msg)) {
      // Tested before the plain trigger case, which would otherwise reduce the cause to Other. The
      // error is built anew to change its cause, so the field is set afterwards; error.message()
      // already carries the context.
      error = DbError(DbError::Kind::Statement, error.message(), broken->cause, path);
      error.setField(broken->table, broken->column);
    } else if (extended == SQLITE_CONSTRAINT_TRIGGER) {
      // Another trigger's refusal says nothing of a value, as a server's raised exception.
      error = DbError(DbError::Kind::Statement, error.message(), DbError::Cause::Other, path);
    } else {
      setFieldNamed(error, msg);
    }
  }
  throw error;
}

}  // namespace qdb
