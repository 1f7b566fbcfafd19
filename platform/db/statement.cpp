#include "platform/db/statement.h"

#include <sqlite3.h>

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statementlog.h"

namespace qdb {

Statement::Statement(Database& db, const QString& sql) : db_(db), sql_(sql) {
  if (!db.isOpen()) throw DbError(DbError::Kind::Statement, QStringLiteral("database is not open [%1]").arg(sql));
  logStatementText(sql);
  const QByteArray text = sql.toUtf8();
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db.handle(), text.constData(), text.size(), &stmt_, &tail);
  db.endBusyWait();
  if (rc != SQLITE_OK) db.fail(rc, sql);
  if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    throw DbError(DbError::Kind::Statement, QStringLiteral("one statement expected [%1]").arg(sql));
  }
  const QString head = sql.trimmed().left(7).toLower();
  change_ = !sqlite3_stmt_readonly(stmt_) && (head.startsWith(u"insert") || head.startsWith(u"update") ||
                                              head.startsWith(u"delete") || head.startsWith(u"replace"));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::bind(const QVariantMap& params) {
  sqlite3_clear_bindings(stmt_);
  const int count = sqlite3_bind_parameter_count(stmt_);
  for (int i = 1; i <= count; ++i) {
    const char* raw = sqlite3_bind_parameter_name(stmt_, i);
    if (!raw) throw DbError(DbError::Kind::Statement, QStringLiteral("unnamed parameter [%1]").arg(sql_));
    const QString name = QString::fromUtf8(raw + 1);  // without the leading ':'
    auto it = params.constFind(name);
    if (it == params.constEnd())
      throw DbError(DbError::Kind::Statement, QStringLiteral("no value for parameter :%1 [%2]").arg(name, sql_));
    bindValue(i, *it);
  }
}

void Statement::bindValue(int index, const QVariant& value) {
  int rc;
  if (!value.isValid() || value.isNull()) {
    rc = sqlite3_bind_null(stmt_, index);
  } else {
    switch (value.typeId()) {
      case QMetaType::Bool:
        rc = sqlite3_bind_int(stmt_, index, value.toBool() ? 1 : 0);
        break;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Long:
      case QMetaType::ULong:
        rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        rc = sqlite3_bind_double(stmt_, index, value.toDouble());
        break;
      case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        rc = sqlite3_bind_blob(stmt_, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        break;
      }
      default: {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text(stmt_, index, text.constData(), text.size(), SQLITE_TRANSIENT);
      }
    }
  }
  if (rc != SQLITE_OK) db_.fail(rc, sql_);
}

bool Statement::step() {
  // A change outside a transaction is a transaction of its own: it waits for its turn too.
  const bool turn = change_ && sqlite3_get_autocommit(db_.handle()) && db_.takeWriterTurn();
  const int rc = sqlite3_step(stmt_);
  if (turn) db_.leaveWriterTurn();
  db_.endBusyWait();
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  sqlite3_reset(stmt_);
  db_.fail(rc, sql_);
}

void Statement::run(const QVariantMap& params) {
  reset();
  bind(params);
  while (step()) {
  }
  reset();
}

void Statement::reset() { sqlite3_reset(stmt_); }

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int column) const { return QString::fromUtf8(sqlite3_column_name(stmt_, column)); }

QVariant Statement::column(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
      return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt_, column);
    case SQLITE_TEXT:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                               sqlite3_column_bytes(stmt_, column));
    case SQLITE_BLOB:
      return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                        sqlite3_column_bytes(stmt_, column));
    default:
      return {};
  }
}

std::optional<QByteArrayView> Statement::columnText(int column) const {
  if (sqlite3_column_type(stmt_, column) != SQLITE_TEXT) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return QByteArrayView(text, sqlite3_column_bytes(stmt_, column));
}

Statement::Raw Statement::columnRaw(int column) const {
  // One call that takes the connection's mutex per cell, then the value read as it is: each
  // connection is used by one thread at a time, and reading a value of its own type converts
  // nothing.
  sqlite3_value* v = sqlite3_column_value(stmt_, column);
  Raw raw;
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      raw.kind = Kind::Integer;
      raw.integer = sqlite3_value_int64(v);
      break;
    case SQLITE_FLOAT:
      raw.kind = Kind::Float;
      raw.real = sqlite3_value_double(v);
      break;
    case SQLITE_TEXT:
      raw.kind = Kind::Text;
      raw.bytes = QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
      break;
    case SQLITE_BLOB:
      raw.kind = Kind::Blob;
      raw.bytes = QByteArrayView(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
      break;
    default:
      break;
  }
  return raw;
}

}  // namespace qdb
