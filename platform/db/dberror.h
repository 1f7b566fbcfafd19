#pragma once
#include <QString>
#include <stdexcept>

namespace qdb {

// An error of the database layer. A file error (the file can't be opened, is not a database,
// has another key, is corrupt or can't be read or written) carries the file's name in its
// message, so the application-wide handler can tell it from a failing statement, whose
// message carries the database's own text and the statement.
class DbError : public std::runtime_error {
 public:
  enum class Kind { File, Statement };

  DbError(Kind kind, const QString& message);

  Kind kind() const { return kind_; }
  const QString& message() const { return message_; }
  bool isFileError() const { return kind_ == Kind::File; }

 private:
  Kind kind_;
  QString message_;
};

}  // namespace qdb
