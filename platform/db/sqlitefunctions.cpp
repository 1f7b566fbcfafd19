/*
 * Makes the program's own functions callable from SQL on an SQLite connection. Registration picks
 * one of two callbacks and leaves a pointer with the engine, which the callback takes back through
 * sqlite3_user_data at each call. The general callback turns the arguments into QVariants, calls
 * the function and turns its result back into an engine value. The number callback hands over a
 * double and an int, and builds a QVariant only for an argument the engine does not hold as a
 * number.
 */
#include "platform/db/sqlitefunctions.h"

#include <sqlite3.h>

#include <QByteArray>
#include <exception>

#include "platform/db/sqlfunction.h"

namespace qdb {
namespace {

QVariant variantOfSqliteValue(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return QVariant::fromValue<qint64>(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    case SQLITE_TEXT:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    case SQLITE_BLOB:
      return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
      return {};
  }
}

void resultOfVariant(sqlite3_context* ctx, const QVariant& r) {
  if (!r.isValid() || r.isNull()) {
    sqlite3_result_null(ctx);
    return;
  }
  switch (r.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      // The engine has no boolean type, so true goes out as 1 and false as 0.
      sqlite3_result_int64(ctx, r.toLongLong());
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      sqlite3_result_double(ctx, r.toDouble());
      return;
    default: {
      const QByteArray text = r.toString().toUtf8();
      // SQLITE_TRANSIENT has the engine copy the bytes during the call; `text` is gone when this
      // block ends.
      sqlite3_result_text(ctx, text.constData(), text.size(), SQLITE_TRANSIENT);
    }
  }
}

void callScalarFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const auto* fn = static_cast<const ScalarFunction*>(sqlite3_user_data(ctx));
  QVariantList args;
  args.reserve(argc);
  for (int i = 0; i < argc; ++i) args.append(variantOfSqliteValue(argv[i]));
  // The caller is the engine's C code, which an exception must not cross. One derived from
  // std::exception becomes the error of the SQL statement; the -1 lets the engine measure the
  // message up to its NUL.
  try {
    resultOfVariant(ctx, (*fn)(args));
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

// A value as QVariant's toDouble and toInt take what variantOfSqliteValue gives, without the
// QVariant where the engine holds a number.
double numberArgument(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    default:
      return variantOfSqliteValue(v).toDouble();
  }
}

int digitsArgument(sqlite3_value* v) {
  return sqlite3_value_type(v) == SQLITE_INTEGER ? int(sqlite3_value_int64(v)) : variantOfSqliteValue(v).toInt();
}

void callNumberFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // Only a null first argument makes the result null without a call; a null second one reads as 0,
  // the same as one left out. argv[0] is read without looking at argc, so a number function must
  // be registered with at least one argument.
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto fn = reinterpret_cast<NumberFunction>(sqlite3_user_data(ctx));
  sqlite3_result_double(ctx, fn(numberArgument(argv[0]), argc > 1 ? digitsArgument(argv[1]) : 0));
}

}  // namespace

void installSqliteFunction(sqlite3* db, const SqlFunction& f) {
  const QByteArray name = f.name.toUtf8();
  // A number function is handed over as the pointer itself, a scalar one as the address of
  // f.scalar, which is read again at each call. SQLITE_DETERMINISTIC lets the engine reuse a
  // result, so the function must give the same answer for the same arguments.
  if (f.number)
    sqlite3_create_function_v2(db, name.constData(), f.argCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               reinterpret_cast<void*>(f.number), callNumberFunction, nullptr, nullptr, nullptr);
  else
    sqlite3_create_function_v2(db, name.constData(), f.argCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               const_cast<ScalarFunction*>(&f.scalar), callScalarFunction, nullptr, nullptr, nullptr);
}

}  // namespace qdb
