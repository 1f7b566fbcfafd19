/*
 * Runs a statement and keeps its whole result in memory, as compact cells beside one buffer of
 * text bytes, with a current row to read from. open() reads all the rows first, then adopt() swaps
 * them in and signals a new result; reload() and appendRowsOf() can instead change the rows held
 * and signal only the difference. A cell's text offset has meaning only with the buffer of its own
 * Rows, so the two move together, and offsets are recomputed when cells are copied into another
 * result. Replaced buffers may go to spare_, whose room a later read takes over. The current row
 * runs from 0 to rowCount_, where rowCount_ itself means past the end.
 */
#include "platform/db/query.h"

#include <cstring>
#include <utility>

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"

namespace qdb {

Query::Query(Database* db, QObject* parent) : QObject(parent) { setDatabase(db); }

Query::~Query() {
  // The pointer is null when the database has let go of the query through detachFromDatabase().
  if (db_) db_->detach(this);
}

void Query::setDatabase(Database* db) {
  if (db_ == db) return;
  // Closes while the old database is still set, so rows read from it are not held under the new
  // one.
  close();
  if (db_) db_->detach(this);
  db_ = db;
  if (db_) db_->attach(this);
}

void Query::setSql(const QString& sql) {
  close();
  sql_ = sql;
  // Parameters belong to the statement, so they have to be set after its text.
  params_.clear();
}

Query::Rows Query::readRows(QStringList* columns) {
  if (!db_) throw DbError(DbError::Kind::Statement, QStringLiteral("query has no database [%1]").arg(sql_));
  Statement st(*db_, sql_);
  st.planEachRun();
  st.bind(params_);
  return readRows(st, columns);
}

Query::Rows Query::readRows(Statement& st, QStringList* columns) {
  const int n = st.columnCount();
  // The buffers of the result before last, their room kept: a list reopened at each keystroke
  // reads into memory it already has.
  Rows rows = std::move(spare_);
  spare_ = {};
  rows.cells.clear();
  rows.text.clear();
  rows.count = 0;
  // A text equal to the one above it in its column shares its bytes: lists repeat units,
  // classes and flags down thousands of rows.
  while (st.step()) {
    const qsizetype start = rows.cells.size();
    // The list was cleared before, so the new cells start from their defaults even in reused
    // memory; a null cell needs nothing but its kind.
    rows.cells.resize(start + n);
    Cell* row = rows.cells.data() + start;
    for (int c = 0; c < n; ++c) {
      Cell& cell = row[c];
      const Statement::Raw raw = st.columnRaw(c);
      cell.kind = quint8(raw.kind);
      switch (raw.kind) {
        case Statement::Kind::Null:
          break;
        case Statement::Kind::Integer:
          cell.bits = raw.integer;
          break;
        case Statement::Kind::Float:
          std::memcpy(&cell.bits, &raw.real, sizeof raw.real);
          break;
        case Statement::Kind::Text:
        case Statement::Kind::Blob: {
          cell.size = qint32(raw.bytes.size());
          if (rows.count > 0) {
            // The cell n places back is the same column one row up. If row 0 holds "pcs" at offset
            // 0, an equal text in row 1 also gets offset 0 and the buffer does not grow.
            const Cell& above = row[c - n];
            if (above.kind == cell.kind && above.size == cell.size &&
                QByteArrayView(rows.text.data() + above.bits, above.size) == raw.bytes) {
              cell.bits = above.bits;
              break;
            }
          }
          cell.bits = qint64(rows.text.size());
          rows.text.append(raw.bytes.data(), size_t(raw.bytes.size()));
          break;
        }
      }
    }
    // Counted only once the row is filled, so while the first row is read the count is 0 and no
    // row above is looked for.
    ++rows.count;
  }
  for (int c = 0; c < n; ++c) *columns << st.columnName(c);
  return rows;
}

void Query::open() {
  QStringList columns;
  // Reading comes before adopting: if the statement throws, the result held before stays open and
  // unchanged.
  Rows rows = readRows(&columns);
  adopt(std::move(rows), columns);
}

void Query::adopt(Rows rows, const QStringList& columns) {
  // A query open before closes first as close() closes it: its views reset over no rows, not
  // over the rows before read by the new columns (a walk of every row, and beyond them where
  // the new statement has more columns).
  close();
  columns_ = columns;
  index_.clear();
  for (int c = 0; c < columns_.size(); ++c)
    index_.insert(columns_[c].toLower(), c);  // the first of two equal names wins, as a field lookup does
  // After the close above, the rows replaced here are empty and too small for keepSpare() to keep,
  // so they do not displace the room that close() has just put aside.
  keepSpare(std::exchange(rows_, std::move(rows)));
  rowCount_ = rows_.count;
  row_ = 0;
  open_ = true;
  emit opened();
  emit currentRowChanged(row_);
}

void Query::reload() {
  if (!open_) return open();
  QStringList columns;
  Rows rows = readRows(&columns);
  // Fewer rows or other columns can't be told as rows changed or appended, so the whole result is
  // replaced. Past this point both results have the same columns and the new one has at least as
  // many rows, which the cell comparison below relies on.
  if (columns != columns_ || rows.count < rowCount_) {
    const int keep = row_;
    adopt(std::move(rows), columns);
    if (keep < rowCount_) moveTo(keep);
    return;
  }
  const qsizetype n = columns_.size();
  int firstChanged = -1, lastChanged = -1;
  for (int r = 0; r < rowCount_; ++r) {
    for (qsizetype c = 0; c < n; ++c) {
      if (!sameCell(rows, r * n + c)) {
        // Only the outer bounds are kept: if rows 2 and 7 differ, rowsChanged(2, 7) also covers
        // the equal rows between them.
        if (firstChanged < 0) firstChanged = r;
        lastChanged = r;
        break;
      }
    }
  }
  const int oldCount = rowCount_;
  const bool appended = rows.count > oldCount;
  const bool wasEof = eof();
  // Told before the swap, while recordCount() still gives the old count; rowsAppended follows once
  // the new rows can be read.
  if (appended) emit rowsAboutToBeAppended(oldCount, rows.count - 1);
  keepSpare(std::exchange(rows_, std::move(rows)));
  rowCount_ = rows_.count;
  if (appended) emit rowsAppended(oldCount, rowCount_ - 1);
  if (firstChanged >= 0) emit rowsChanged(firstChanged, lastChanged);
  // A position past the old end now falls on the first appended row: an empty list at row 0 that
  // gains a row has a current row for the first time.
  if (wasEof && !eof()) emit currentRowChanged(row_);
}

bool Query::appendRowsOf(const QString& sql, const QVariantMap& params) {
  if (!open_) return false;
  if (!db_) throw DbError(DbError::Kind::Statement, QStringLiteral("query has no database [%1]").arg(sql));
  Statement& st = db_->cached(sql);
  QStringList columns;
  Rows added;
  try {
    st.bind(params);
    added = readRows(st, &columns);
  } catch (...) {
    // The statement is the connection's cached one and outlives this call, so it is reset on
    // failure as well as on success.
    st.reset();
    throw;
  }
  st.reset();
  if (columns != columns_) return false;
  if (added.count == 0) return true;
  const int oldCount = rowCount_;
  const bool wasEof = eof();
  // The added offsets count from the start of their own buffer. With 100 bytes already held, a
  // text at offset 5 is found at 105 after the join; numbers keep their bits untouched.
  const qint64 textBase = qint64(rows_.text.size());
  for (Cell& cell : added.cells)
    if (Statement::Kind(cell.kind) == Statement::Kind::Text || Statement::Kind(cell.kind) == Statement::Kind::Blob)
      cell.bits += textBase;
  emit rowsAboutToBeAppended(oldCount, oldCount + added.count - 1);
  rows_.cells.insert(rows_.cells.end(), added.cells.begin(), added.cells.end());
  rows_.text.append(added.text);
  rows_.count += added.count;
  rowCount_ = rows_.count;
  emit rowsAppended(oldCount, rowCount_ - 1);
  if (wasEof && !eof()) emit currentRowChanged(row_);
  return true;
}

void Query::openRowsOf(const Query& source, const QList<int>& rows, const QString& sql, const QVariantMap& params) {
  Rows held = std::move(spare_);
  spare_ = {};
  held.cells.clear();
  held.text.clear();
  const qsizetype n = source.columns_.size();
  held.cells.reserve(size_t(rows.size() * n));
  for (const int r : rows) {
    // Row numbers are not checked here: they must be rows the source holds.
    const Cell* from = source.rows_.cells.data() + qsizetype(r) * n;
    for (qsizetype c = 0; c < n; ++c) {
      Cell cell = from[c];
      const auto kind = Statement::Kind(cell.kind);
      if (kind == Statement::Kind::Text || kind == Statement::Kind::Blob) {
        const qint64 at = qint64(held.text.size());
        held.text.append(source.rows_.text.data() + cell.bits, size_t(cell.size));
        cell.bits = at;
      }
      held.cells.push_back(cell);
    }
  }
  held.count = int(rows.size());
  sql_ = sql;
  params_ = params;
  // All that is needed from the source has been copied before adopt() closes this query, so the
  // source may be this same query.
  const QStringList columns = source.columns_;
  adopt(std::move(held), columns);
}

void Query::keepSpare(Rows rows) {
  // Only a large result's room is worth keeping; a small one is quickly had again.
  if (rows.cells.capacity() >= 4096) spare_ = std::move(rows);
}

bool Query::sameCell(const Rows& other, qsizetype at) const {
  const Cell& a = rows_.cells[at];
  const Cell& b = other.cells[at];
  if (a.kind != b.kind) return false;
  switch (Statement::Kind(a.kind)) {
    case Statement::Kind::Null:
      return true;
    case Statement::Kind::Integer:
    case Statement::Kind::Float:
      // Floats are compared by their bits, so a NaN equals the same NaN and is not told as a
      // change at each reload.
      return a.bits == b.bits;
    default:
      // Offsets are not compared, since equal texts may lie at different places in the two
      // buffers.
      return a.size == b.size &&
             QByteArrayView(rows_.text.data() + a.bits, a.size) == QByteArrayView(other.text.data() + b.bits, b.size);
  }
}

QVariant Query::cellValue(int row, int column) const {
  const Cell& cell = rows_.cells[qsizetype(row) * columns_.size() + column];
  switch (Statement::Kind(cell.kind)) {
    case Statement::Kind::Null:
      return {};
    case Statement::Kind::Integer:
      return QVariant::fromValue<qint64>(cell.bits);
    case Statement::Kind::Float: {
      double v;
      std::memcpy(&v, &cell.bits, sizeof v);
      return v;
    }
    case Statement::Kind::Text:
      // data() is never null, so an empty text reads as an empty, not a null, string.
      return QString::fromUtf8(QByteArrayView(rows_.text.data() + cell.bits, cell.size));
    case Statement::Kind::Blob:
      if (cell.size == 0) return QByteArray();
      return QByteArray(rows_.text.data() + cell.bits, cell.size);
  }
  return {};
}

void Query::exec() {
  if (!db_) throw DbError(DbError::Kind::Statement, QStringLiteral("query has no database [%1]").arg(sql_));
  // Closed before the statement runs, so the query holds no rows afterwards, even if the statement
  // throws.
  close();
  Statement st(*db_, sql_);
  st.run(params_);
}

void Query::close() {
  if (!open_) return;
  // The state is emptied before closed() is emitted, so a listener sees a query without rows. The
  // column names stay until the next result.
  open_ = false;
  // The room stays for the next open: a list reopened with another statement at each
  // keystroke or click is closed first.
  keepSpare(std::exchange(rows_, {}));
  rowCount_ = 0;
  row_ = 0;
  emit closed();
}

void Query::refresh() {
  const int keep = row_;
  open();
  // open() has made the first row current; that one stays when the new result is too short for the
  // old position.
  if (keep < rowCount_) moveTo(keep);
}

int Query::columnIndex(const QString& name) const { return index_.value(name.toLower(), -1); }

void Query::moveTo(int row) {
  // With 3 rows, moveTo(7) stops at 3, past the end, and moveTo(-1) at 0. Arriving past the end
  // emits no signal.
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
  // No current row or a column out of range gives an empty Field, whereas the overload by name
  // throws for an unknown name.
  if (eof() || column < 0 || column >= columns_.size()) return Field();
  return Field(cellValue(row_, column));
}

QVariant Query::value(int row, int column) const {
  if (row < 0 || row >= rowCount_ || column < 0 || column >= columns_.size()) return {};
  return cellValue(row, column);
}

bool Query::isNumber(int row, int column) const {
  if (row < 0 || row >= rowCount_ || column < 0 || column >= columns_.size()) return false;
  const auto kind = Statement::Kind(rows_.cells[qsizetype(row) * columns_.size() + column].kind);
  return kind == Statement::Kind::Integer || kind == Statement::Kind::Float;
}

double Query::columnSum(int column) const {
  if (column < 0 || column >= columns_.size()) return 0;
  double total = 0;
  for (int row = 0; row < rowCount_; ++row) total += cellNumber(row, column);
  return total;
}

double Query::cellNumber(int row, int column) const {
  const Cell& cell = rows_.cells[qsizetype(row) * columns_.size() + column];
  switch (Statement::Kind(cell.kind)) {
    case Statement::Kind::Null:
      return 0;
    case Statement::Kind::Integer:
      return double(cell.bits);
    case Statement::Kind::Float: {
      double v;
      std::memcpy(&v, &cell.bits, sizeof v);
      return v;
    }
    default:
      // Texts and blobs go through Field, so a sum reads them by the same rule as a single field.
      return Field(cellValue(row, column)).asNumber();
  }
}

std::optional<QByteArrayView> Query::textBytes(int row, int column) const {
  if (row < 0 || row >= rowCount_ || column < 0 || column >= columns_.size()) return std::nullopt;
  const Cell& cell = rows_.cells[qsizetype(row) * columns_.size() + column];
  if (Statement::Kind(cell.kind) != Statement::Kind::Text) return std::nullopt;
  // A view into the held buffer, not a copy: use it before the rows are closed, replaced or added
  // to.
  return QByteArrayView(rows_.text.data() + cell.bits, cell.size);
}

// An unknown name becomes column -1, which the overload by number answers with an invalid QVariant
// instead of throwing.
QVariant Query::value(int row, const QString& name) const { return value(row, columnIndex(name)); }

bool Query::locate(const QString& name, const QVariant& value) {
  const int c = columnIndex(name);
  if (c < 0) return false;
  // Both sides are compared as text without regard to case, so the value need not have the type of
  // the column. Without a match the current row stays where it was.
  const QString wanted = Field(value).asText();
  for (int r = 0; r < rowCount_; ++r) {
    if (Field(cellValue(r, c)).asText().compare(wanted, Qt::CaseInsensitive) == 0) {
      moveTo(r);
      return true;
    }
  }
  return false;
}

}  // namespace qdb
