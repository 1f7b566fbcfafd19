#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/value.h"

namespace qdb {

class Database;

// A prepared statement. Parameters are named (":name"); every parameter of the statement
// must get a value, values that the statement does not name are ignored, so one map can
// serve several statements. A text holding a NUL is refused when it is bound, on either
// engine (a TextHasNul DbError naming the table and column it was for, where the statement
// writes it into one as it stands: platform/db/textrules.h).
//
// A loop that runs one statement many times binds its parameters by number ("?1", or the
// number of a name in its order) and reads its columns by kind, without a QVariant for
// either: bindInteger(1, id), step(), columnNumber(2) ...
class Statement {
 public:
  using Kind = ValueKind;
  using Raw = RawValue;

  Statement(Database& db, const QString& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void bind(const QVariantMap& params);
  // Binds parameter `index` (from 1). A statement is bound while it does not run: before its
  // first step, after its last row or after reset(). A value stays bound until it is bound
  // again, also across a reset.
  void bindNull(int index) { bindNumber(index, Kind::Null, 0, 0); }
  void bindInteger(int index, qint64 value) { bindNumber(index, Kind::Integer, value, 0); }
  void bindReal(int index, double value) { bindNumber(index, Kind::Float, 0, value); }
  void bindText(int index, const QString& value);
  // Steps once; true while a row is there. The first step runs the statement with the values
  // bound; a step after the last row runs it again.
  bool step();
  // Runs a statement that returns no rows.
  void run(const QVariantMap& params = {});
  void reset();
  // Has the engine plan the statement once for all the values it is run with, where it would
  // plan it again for each run's values: for a statement whose planning costs more than its
  // run, and whose best plan the values do not change (the file plans once anyway).
  void planOnce() { impl_->planOnce(); }
  // Has the engine plan the statement for the values of each run outside a transaction: for a
  // list or a report, whose best plan depends on its period and filters, and whose run costs
  // far more than its planning. A plan made once for any values reads a year for a day.
  void planEachRun() { impl_->planEachRun(); }

  int columnCount() const { return int(row_.size()); }
  QString columnName(int column) const;
  QVariant column(int column) const;
  // The column's UTF-8 bytes when it holds text, else nullopt.
  std::optional<QByteArrayView> columnText(int column) const;
  // The column of the current row as stored, for readers that keep it without a QVariant:
  // its kind, then the integer, the float, or the bytes of a text or blob (valid until the
  // next step). Null when there is no row.
  Raw columnRaw(int column) const { return unsigned(column) < row_.size() ? row_[size_t(column)] : Raw{}; }
  Kind columnKind(int column) const { return columnRaw(column).kind; }
  bool isNull(int column) const { return columnKind(column) == Kind::Null; }
  // The column as a whole number: a float cut toward zero, a text by the number it holds,
  // null as 0.
  qint64 columnInteger(int column) const {
    const Raw v = columnRaw(column);
    return v.kind == Kind::Integer ? v.integer : integerOf(v);
  }
  // The column as a number, read as Field::asNumber reads one: null, and a text that is no
  // number, as 0.
  double columnNumber(int column) const {
    const Raw v = columnRaw(column);
    if (v.kind == Kind::Float) return v.real;
    if (v.kind == Kind::Integer) return double(v.integer);
    return v.kind == Kind::Null ? 0 : numberOfText(v.bytes);
  }
  const QString& sql() const { return sql_; }

 private:
  bool stepOnce();
  // stepOnce, its cost added to the connection's sums.
  bool countedStep();
  void setValue(BoundValue& target, const QVariant& value);
  void clearRow();
  static qint64 integerOf(const Raw& v);
  static double numberOfText(QByteArrayView utf8);

  Database& db_;
  QString sql_;
  // What a loop binds row after row, checked without a call.
  BoundValue& parameter(int index) {
    if (running_ || unsigned(index - 1) >= values_.size()) refuseBind(index);
    return values_[size_t(index - 1)];
  }
  void bindNumber(int index, Kind kind, qint64 integer, double real) {
    BoundValue& v = parameter(index);
    v.kind = kind;
    v.integer = integer;
    v.real = real;
    if (!v.bytes.isNull()) v.bytes.clear();
  }
  [[noreturn]] void refuseBind(int index) const;
  // A text holding a NUL, refused naming the column it was for.
  [[noreturn]] void refuseNul(int index) const;
  // One for each parameter, in order; its name, empty for one without.
  std::vector<BoundValue> values_;
  QStringList names_;
  // The cells of the current row.
  std::vector<Raw> row_;
  std::unique_ptr<BackendStatement> impl_;
  bool running_ = false;
};

}  // namespace qdb
