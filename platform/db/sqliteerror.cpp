#include "platform/db/sqliteerror.h"

#include <sqlite3.h>

#include <cerrno>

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

}  // namespace

DbError::Cause causeOfResult(int code, int systemErrno) {
  const bool diskFull = systemErrno == ENOSPC || systemErrno == EFBIG || systemErrno == EDQUOT;
  const bool denied = systemErrno == EACCES || systemErrno == EROFS || systemErrno == EPERM;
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
    default:
      return DbError::Cause::Other;
  }
}

void throwSqliteError(sqlite3* db, int code, const QString& path, const QString& context) {
  const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
  const int extended = db ? sqlite3_extended_errcode(db) : code;
  const DbError::Cause cause = causeOfResult(extended, db ? sqlite3_system_errno(db) : 0);
  if (isFileErrorCode(code)) throw DbError(DbError::Kind::File, msg + u": "_s + path, cause, path);
  throw DbError(DbError::Kind::Statement, context.isEmpty() ? msg : msg + u" ["_s + context + u"]"_s, cause, path);
}

}  // namespace qdb
