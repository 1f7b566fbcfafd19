#pragma once
#include <QString>
#include <stdexcept>

namespace qdb {

// An error of the database layer. A file error (the file can't be opened, is not a database,
// has another key, is corrupt or can't be read or written) carries the file's name in its
// message, so the application-wide handler can tell it from a failing statement, whose
// message carries the database's own text and the statement.
//
// The cause tells apart what the operator must be told differently: a file that is not ours
// (or not with this key) from a full disk, a file or folder that can't be written, a failing
// device, and a file that another connection holds locked.
class DbError : public std::runtime_error {
 public:
  enum class Kind { File, Statement };
  enum class Cause {
    Other,     // a failing statement, a missing table, a constraint ...
    NotOurs,   // not a database, another key, corrupt
    CantOpen,  // the file can't be opened or created at all
    ReadOnly,  // the file or its folder can't be written
    DiskFull,  // no room left on the device, or the file may not grow
    IoError,   // the device failed to read or write
    Busy,      // another connection held the write lock past the busy timeout
    // The database server can't be reached, or the connection to it was lost: nothing of
    // the operation stays, the next one connects again.
    Unreachable,
    Refused,  // the server refused the user, its password or the certificate it was shown
    // A value the database does not keep: a text longer than its column, a text holding a NUL
    // (a server's texts hold none), a value that breaks another rule of its column (a null
    // where one is not allowed, a check), a key that another row holds already.
    TextTooLong,
    TextHasNul,
    ValueRefused,
    Duplicate,
    Cancelled,  // the statement was cancelled (by the server's administrator, or at shut-down)
  };

  DbError(Kind kind, const QString& message, Cause cause = Cause::Other, const QString& filePath = {});

  Kind kind() const { return kind_; }
  Cause cause() const { return cause_; }
  void setCause(Cause cause) { cause_ = cause; }
  const QString& message() const { return message_; }
  // The database file the error happened on (for a server's database, its place:
  // serverPlace() of platform/db/postgresbackend.h); empty when not known.
  const QString& filePath() const { return filePath_; }
  // True when the database is one a server keeps, not a file.
  bool onServer() const;
  bool isFileError() const { return kind_ == Kind::File; }
  // For a lost connection: true when it ended a write of the program's (its write transaction,
  // or a change run on its own), of which nothing was saved; false when it ended a read.
  bool lostAWrite() const { return lostAWrite_; }
  void setLostAWrite(bool lost) { lostAWrite_ = lost; }

  // The table and column a refused value was for, where the engine tells them (lower case);
  // empty when not known.
  const QString& table() const { return table_; }
  const QString& column() const { return column_; }
  void setField(const QString& table, const QString& column) {
    table_ = table.toLower();
    column_ = column.toLower();
  }

 private:
  Kind kind_;
  Cause cause_;
  QString message_;
  QString filePath_;
  QString table_;
  QString column_;
  bool lostAWrite_ = false;
};

}  // namespace qdb
