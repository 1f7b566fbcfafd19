/*
 * Runs one prepared statement on the connection's backend and converts between Qt's values and the
 * engine's cells. Bound values wait in values_ and are handed to the backend with each step, which
 * fills row_ for the column readers. running_ divides the two phases: it is set by a step and
 * cleared after the last row, on an exception and by reset(), and binding is refused while it is
 * set. The usual round is to bind, step until false, then bind and step again.
 */
#include "platform/db/statement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/statementlog.h"
#include "platform/db/writtenfield.h"

using namespace Qt::StringLiterals;

namespace qdb {

Statement::Statement(Database& db, const QString& sql) : db_(db), sql_(sql) {
  if (!db.isOpen()) throw DbError(DbError::Kind::Statement, u"database is not open [%1]"_s.arg(sql));
  // Logged before it is prepared, so a text the engine rejects is on record too.
  logStatementText(sql);
  impl_ = db.backend().prepare(sql);
  const int parameters = impl_->parameterCount();
  values_.resize(size_t(parameters));
  names_.reserve(parameters);
  // The engine counts parameters from 1, names_ and values_ from 0: parameter 1 is names_[0].
  for (int i = 1; i <= parameters; ++i) names_ << impl_->parameterName(i);
  row_.resize(size_t(impl_->columnCount()));
}

Statement::~Statement() = default;

// The common end of each refused bind; a running statement is reported before a wrong number. In
// parameter(), index 0 becomes the largest unsigned value after the subtraction, so one comparison
// refuses it along with negative numbers and those too high.
void Statement::refuseBind(int index) const {
  if (running_)
    throw DbError(DbError::Kind::Statement, u"a running statement was bound; reset it first [%1]"_s.arg(sql_));
  throw DbError(DbError::Kind::Statement, u"no parameter %1 [%2]"_s.arg(index).arg(sql_));
}

void Statement::refuseNul(int index) const {
  // A server's texts hold none, and a text cut short at one would be stored without a word;
  // the file refuses one alike, so that it never holds what its server could not.
  DbError refused(DbError::Kind::Statement, u"a text holding a NUL character can't be stored [%1]"_s.arg(sql_),
                  DbError::Cause::TextHasNul, db_.path());
  // bindText looks for a NUL before it checks the index, so the index may be out of range here;
  // value() then gives an empty name.
  const WrittenField field = writtenField(sql_, names_.value(index - 1), index);
  refused.setField(field.table, field.column);
  throw refused;
}

void Statement::bindText(int index, const QString& value) {
  // Tested before the parameter is touched, so a refused text leaves the value bound earlier in
  // place.
  if (value.contains(QChar(0))) refuseNul(index);
  BoundValue& v = parameter(index);
  v.kind = Kind::Text;
  v.bytes = value.toUtf8();
}

void Statement::bind(const QVariantMap& params) {
  if (running_) refuseBind(0);
  // Goes by the statement's parameters, not the map's entries, so surplus entries are never looked
  // at. A throw midway leaves the parameters before it with their new values.
  for (size_t i = 0; i < values_.size(); ++i) {
    const QString& name = names_[qsizetype(i)];
    if (name.isEmpty()) throw DbError(DbError::Kind::Statement, u"unnamed parameter [%1]"_s.arg(sql_));
    const auto it = params.constFind(name);
    if (it == params.constEnd())
      throw DbError(DbError::Kind::Statement, u"no value for parameter :%1 [%2]"_s.arg(name, sql_));
    setValue(values_[i], *it);
    // Tested after the conversion, because many types end up as text through toString. A blob may
    // hold zero bytes and is let through.
    if (values_[i].kind == Kind::Text && values_[i].bytes.contains('\0')) refuseNul(int(i) + 1);
  }
}

void Statement::setValue(BoundValue& target, const QVariant& value) {
  // Drops what an earlier text or blob left behind. The integer and real fields may keep old
  // values, since `kind` says which field counts.
  target.bytes.clear();
  if (!value.isValid() || value.isNull()) {
    target.kind = Kind::Null;
    return;
  }
  switch (value.typeId()) {
    case QMetaType::Bool:
      target.kind = Kind::Integer;
      target.integer = value.toBool() ? 1 : 0;
      return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
      target.kind = Kind::Integer;
      target.integer = value.toLongLong();
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      target.kind = Kind::Float;
      target.real = value.toDouble();
      return;
    case QMetaType::QByteArray:
      target.kind = Kind::Blob;
      target.bytes = value.toByteArray();
      return;
    default:
      target.kind = Kind::Text;
      target.bytes = value.toString().toUtf8();
  }
}

bool Statement::step() { return db_.costs_ ? countedStep() : stepOnce(); }

bool Statement::countedStep() {
  // Taken before the step, which changes running_. A run that gives two rows takes three steps and
  // adds 1 to runs and 2 to rows.
  const bool start = !running_;
  const qint64 before = db_.pageCounters().read;
  const bool row = stepOnce();
  StatementCost& cost = (*db_.costs_)[sql_];
  cost.sql = sql_;
  if (start) ++cost.runs;
  if (row) ++cost.rows;
  // Only the difference belongs to this step: a counter going from 100 to 103 adds 3. When
  // stepOnce throws, nothing of the step is added.
  cost.pagesRead += db_.pageCounters().read - before;
  cost.steps += impl_->takeStepCounters();
  return row;
}

bool Statement::stepOnce() {
  const bool start = !running_;
  running_ = true;
  bool row = false;
  try {
    // `start` tells the backend whether this step begins a run or goes on with one.
    row = impl_->step(values_, start, row_.data());
  } catch (const DbError& e) {
    // A failed run is over: the statement can be bound again, and the next step starts anew.
    running_ = false;
    clearRow();
    // A text rule of the file stops the statement at the row that breaks it, the rows before
    // written (textrules.h): like a server's, the transaction can then only be rolled back.
    if (e.cause() == DbError::Cause::TextTooLong && db_.depth_ > 0 && db_.doomedLevel_ == 0)
      db_.doomedLevel_ = db_.depth_;
    throw;
  } catch (...) {
    running_ = false;
    clearRow();
    throw;
  }
  if (!row) {
    running_ = false;
    // The cells may point at bytes that were valid only until this step, so they are emptied and
    // the columns read as null from here on.
    clearRow();
  }
  return row;
}

void Statement::run(const QVariantMap& params) {
  // Ends a run still standing on a row, which would make bind() refuse.
  reset();
  // Each parameter must be in the map: values bound by number before do not count here, and
  // leaving the map out suits only a statement without parameters.
  bind(params);
  while (step()) {
  }
  reset();
}

void Statement::reset() {
  // Done even when no run is under way. values_ is not touched, so the next step can run with the
  // same values.
  impl_->reset();
  if (running_) {
    running_ = false;
    clearRow();
  }
}

// Empties the cells but keeps their number, which columnCount() reports.
void Statement::clearRow() { std::fill(row_.begin(), row_.end(), Raw{}); }

QString Statement::columnName(int column) const { return impl_->columnName(column); }

// Texts and blobs are copied, so the result outlives the next step, unlike what columnRaw and
// columnText give.
QVariant Statement::column(int column) const {
  const Raw v = columnRaw(column);
  switch (v.kind) {
    case Kind::Integer:
      return QVariant::fromValue<qint64>(v.integer);
    case Kind::Float:
      return v.real;
    case Kind::Text:
      return QString::fromUtf8(v.bytes);
    case Kind::Blob:
      return QByteArray(v.bytes.data(), v.bytes.size());
    case Kind::Null:
      break;
  }
  return {};
}

std::optional<QByteArrayView> Statement::columnText(int column) const {
  const Raw v = columnRaw(column);
  if (v.kind != Kind::Text) return std::nullopt;
  return v.bytes;
}

qint64 Statement::integerOf(const Raw& v) {
  double number = 0;
  switch (v.kind) {
    case Kind::Integer:
      return v.integer;
    case Kind::Float:
      number = v.real;
      break;
    case Kind::Text:
    case Kind::Blob: {
      bool whole = false;
      // Tried first because a double can't hold each large whole number: the text 9007199254740993
      // stays exact here, but would end in 992 by way of a double. A text that is no whole number
      // in range goes on to numberOfText.
      const qint64 integer = QByteArrayView(v.bytes).trimmed().toLongLong(&whole);
      if (whole) return integer;
      number = numberOfText(v.bytes);
      break;
    }
    case Kind::Null:
      return 0;
  }
  // Cut toward zero; beyond the range of a whole number, its ends.
  constexpr double kBound = 9223372036854775808.0;  // 2^63
  // NaN would pass both comparisons below, and its conversion to an integer is undefined.
  if (std::isnan(number)) return 0;
  // The largest qint64 is 2^63 - 1, which a double can't hold, so the bound is 2^63 itself and has
  // to be excluded. A float of 1e30 gives the largest value, while -2.7 passes both tests and
  // becomes -2.
  if (number >= kBound) return std::numeric_limits<qint64>::max();
  if (number <= -kBound) return std::numeric_limits<qint64>::min();
  return qint64(number);
}

// Gets blobs as well as texts, since columnNumber sends it whatever is not a float, an integer or
// null.
double Statement::numberOfText(QByteArrayView utf8) { return Field::textNumber(QString::fromUtf8(utf8)); }

}  // namespace qdb
