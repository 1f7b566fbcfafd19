#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

struct sqlite3_stmt;

namespace qdb {

class Database;

// A prepared statement. Parameters are named (":name"); every parameter of the statement
// must get a value, values that the statement does not name are ignored, so one map can
// serve several statements.
class Statement {
 public:
  Statement(Database& db, const QString& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void bind(const QVariantMap& params);
  // Steps once; true while a row is there.
  bool step();
  // Runs a statement that returns no rows.
  void run(const QVariantMap& params = {});
  void reset();

  int columnCount() const;
  QString columnName(int column) const;
  QVariant column(int column) const;
  // The column's UTF-8 bytes when it holds text, else nullopt.
  std::optional<QByteArrayView> columnText(int column) const;
  // The column of the current row as stored, for readers that keep it without a QVariant:
  // its kind, then the integer, the float, or the bytes of a text or blob (valid until the
  // next step).
  enum class Kind { Null, Integer, Float, Text, Blob };
  struct Raw {
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView bytes;
  };
  Raw columnRaw(int column) const;
  const QString& sql() const { return sql_; }
  // The engine's statement, for a reader or writer that binds and steps it by position in
  // a tight loop; it stays this statement's own (reset it when done, never finalize it).
  sqlite3_stmt* handle() const { return stmt_; }

 private:
  void bindValue(int index, const QVariant& value);

  Database& db_;
  QString sql_;
  sqlite3_stmt* stmt_ = nullptr;
  bool change_ = false;  // insert, update or delete: outside a transaction it takes a writers' turn
};

}  // namespace qdb
