#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"

namespace qdb {

Query::Query(Database* db, QObject* parent) : QObject(parent) { setDatabase(db); }

Query::~Query() {
  if (db_) db_->detach(this);
}

void Query::setDatabase(Database* db) {
  if (db_ == db) return;
  close();
  if (db_) db_->detach(this);
  db_ = db;
  if (db_) db_->attach(this);
}

void Query::setSql(const QString& sql) {
  close();
  sql_ = sql;
  params_.clear();
}

void Query::open() {
  if (!db_) throw DbError(DbError::Kind::Statement, QStringLiteral("query has no database [%1]").arg(sql_));
  const bool wasOpen = open_;
  Statement st(*db_, sql_);
  st.bind(params_);
  QVector<QVector<QVariant>> rows;
  const int n = st.columnCount();
  while (st.step()) {
    QVector<QVariant> row(n);
    for (int c = 0; c < n; ++c) row[c] = st.column(c);
    rows.append(std::move(row));
  }
  columns_.clear();
  index_.clear();
  for (int c = 0; c < n; ++c) {
    const QString name = st.columnName(c);
    columns_ << name;
    index_.insert(name.toLower(), c);  // the first of two equal names wins, as a field lookup does
  }
  if (wasOpen) emit closed();
  rows_ = std::move(rows);
  row_ = 0;
  open_ = true;
  emit opened();
  emit currentRowChanged(row_);
}

void Query::exec() {
  if (!db_) throw DbError(DbError::Kind::Statement, QStringLiteral("query has no database [%1]").arg(sql_));
  close();
  Statement st(*db_, sql_);
  st.run(params_);
}

void Query::close() {
  if (!open_) return;
  open_ = false;
  rows_.clear();
  row_ = 0;
  emit closed();
}

void Query::refresh() {
  const int keep = row_;
  open();
  if (keep < rows_.size()) moveTo(keep);
}

int Query::columnIndex(const QString& name) const { return index_.value(name.toLower(), -1); }

void Query::moveTo(int row) {
  const int target = std::clamp(row, 0, static_cast<int>(rows_.size()));
  const bool changed = target != row_;
  row_ = target;
  if (changed && !eof()) emit currentRowChanged(row_);
}

Field Query::field(const QString& name) const {
  const int c = columnIndex(name);
  if (c < 0) throw DbError(DbError::Kind::Statement, QStringLiteral("field '%1' not found [%2]").arg(name, sql_));
  return field(c);
}

Field Query::field(int column) const {
  if (eof() || column < 0 || column >= columns_.size()) return Field();
  return Field(rows_[row_][column]);
}

QVariant Query::value(int row, int column) const {
  if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size()) return {};
  return rows_[row][column];
}

QVariant Query::value(int row, const QString& name) const { return value(row, columnIndex(name)); }

bool Query::locate(const QString& name, const QVariant& value) {
  const int c = columnIndex(name);
  if (c < 0) return false;
  const QString wanted = Field(value).asText();
  for (int r = 0; r < rows_.size(); ++r) {
    if (Field(rows_[r][c]).asText().compare(wanted, Qt::CaseInsensitive) == 0) {
      moveTo(r);
      return true;
    }
  }
  return false;
}

}  // namespace qdb
