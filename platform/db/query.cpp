#include "platform/db/query.h"

#include <string>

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
  QVector<QVariant> cells;
  const int n = st.columnCount();
  int count = 0;
  // A text equal to the one above it in its column shares that string instead of making
  // another: lists repeat units, classes and flags down thousands of rows.
  std::vector<std::string> lastText(n);  // kept buffers: assigning reuses their room
  while (st.step()) {
    const qsizetype start = cells.size();
    cells.resize(start + n);
    for (int c = 0; c < n; ++c) {
      const std::optional<QByteArrayView> text = st.columnText(c);
      if (text && count > 0 && cells[start - n + c].typeId() == QMetaType::QString && QByteArrayView(lastText[c].data(), qsizetype(lastText[c].size())) == *text) {
        cells[start + c] = cells[start - n + c];
        continue;
      }
      if (text) {
        lastText[c].assign(text->data(), size_t(text->size()));
        cells[start + c] = QString::fromUtf8(*text);
      } else {
        cells[start + c] = st.column(c);
      }
    }
    ++count;
  }
  columns_.clear();
  index_.clear();
  for (int c = 0; c < n; ++c) {
    const QString name = st.columnName(c);
    columns_ << name;
    index_.insert(name.toLower(), c);  // the first of two equal names wins, as a field lookup does
  }
  if (wasOpen) emit closed();
  cells_ = std::move(cells);
  rowCount_ = count;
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
  cells_.clear();
  rowCount_ = 0;
  row_ = 0;
  emit closed();
}

void Query::refresh() {
  const int keep = row_;
  open();
  if (keep < rowCount_) moveTo(keep);
}

int Query::columnIndex(const QString& name) const { return index_.value(name.toLower(), -1); }

void Query::moveTo(int row) {
  const int target = std::clamp(row, 0, rowCount_);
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
  return Field(cell(row_, column));
}

QVariant Query::value(int row, int column) const {
  if (row < 0 || row >= rowCount_ || column < 0 || column >= columns_.size()) return {};
  return cell(row, column);
}

QVariant Query::value(int row, const QString& name) const { return value(row, columnIndex(name)); }

bool Query::locate(const QString& name, const QVariant& value) {
  const int c = columnIndex(name);
  if (c < 0) return false;
  const QString wanted = Field(value).asText();
  for (int r = 0; r < rowCount_; ++r) {
    if (Field(cell(r, c)).asText().compare(wanted, Qt::CaseInsensitive) == 0) {
      moveTo(r);
      return true;
    }
  }
  return false;
}

}  // namespace qdb
