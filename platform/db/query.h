#pragma once
#include <QByteArrayView>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/field.h"

namespace qdb {

class Database;
class Statement;

// A statement with its named parameters and, after open(), every row of its result with a
// current row. Grids show it through a QueryModel, which follows its opens and closes.
class Query : public QObject {
  Q_OBJECT
 public:
  explicit Query(Database* db = nullptr, QObject* parent = nullptr);
  ~Query() override;

  void setDatabase(Database* db);
  Database* database() const { return db_; }

  void setSql(const QString& sql);
  const QString& sql() const { return sql_; }
  void setParam(const QString& name, const QVariant& value) { params_.insert(name, value); }
  void setParams(const QVariantMap& params) { params_ = params; }
  const QVariantMap& params() const { return params_; }

  // Runs the statement and holds all its rows; the first row becomes current.
  void open();
  // Runs a statement that returns no rows.
  void exec();
  void close();
  // Opens again with the same statement, keeping the current row where it can.
  void refresh();
  // Runs the statement again and tells what changed, so a grid redraws only that: when the rows
  // held are, unchanged, the first rows of the new result, the others are appended
  // (rowsAboutToBeAppended, rowsAppended); when the count and columns stay, the rows whose cells
  // differ are told (rowsChanged); otherwise it opens again. The current row stays where it can.
  void reload();
  // Appends the rows of another statement below the rows held, told as a reload that found
  // them appended: the query's own statement narrowed to rows just added, so only those are
  // read. The statement is prepared once per connection; the query's statement stays its
  // own. False, and nothing changes, when the query is not open or the statement's columns
  // are not the query's.
  bool appendRowsOf(const QString& sql, const QVariantMap& params);
  // Opens without running a statement: holds copies of those rows of `source`, in that order,
  // as the result of `sql` with `params` (which refresh and reload run), e.g. a kept list
  // narrowed by a filter that statement states.
  void openRowsOf(const Query& source, const QList<int>& rows, const QString& sql, const QVariantMap& params);

  bool isOpen() const { return open_; }
  bool isEmpty() const { return rowCount_ == 0; }
  int recordCount() const { return rowCount_; }
  int columnCount() const { return columns_.size(); }
  const QStringList& columnNames() const { return columns_; }
  int columnIndex(const QString& name) const;

  bool eof() const { return row_ >= rowCount_; }
  bool bof() const { return row_ <= 0; }
  void first() { moveTo(0); }
  void next() { moveTo(row_ + 1); }
  void prior() { moveTo(row_ - 1); }
  void last() { moveTo(rowCount_ - 1); }
  void moveTo(int row);
  int recNo() const { return row_; }

  // Fields of the current row; an unknown field name throws.
  Field field(const QString& name) const;
  Field field(int column) const;
  QVariant value(int row, int column) const;
  QVariant value(int row, const QString& name) const;
  // True when the cell holds an integer or a float (read without making its value).
  bool isNumber(int row, int column) const;
  // The column's cells read as Field::asNumber reads them (null as 0) and added up from the
  // first row to the last, an integer or a float without making its value: a footer's sum
  // over every row. 0 for no rows or no such column.
  double columnSum(int column) const;
  // The UTF-8 bytes of a text cell as held (without making its value); nullopt for a cell
  // that holds no text.
  std::optional<QByteArrayView> textBytes(int row, int column) const;

  // Makes the first row whose field equals the value current; false when there is none.
  bool locate(const QString& name, const QVariant& value);

 signals:
  void opened();
  void closed();
  void currentRowChanged(int row);
  void rowsAboutToBeAppended(int first, int last);
  void rowsAppended(int first, int last);
  void rowsChanged(int first, int last);

 private:
  friend class Database;
  void detachFromDatabase() { db_ = nullptr; }

  Database* db_ = nullptr;
  QString sql_;
  QVariantMap params_;
  QStringList columns_;
  QHash<QString, int> index_;  // lower-cased column name -> column
  // The rows held after open, one after the other: cell (r, c) is cells_[r * columns + c].
  // A cell keeps its value as stored, without a QVariant: an integer or a float in place, a
  // text or blob as its bytes in text_, one buffer per result; the QVariant (and the QString
  // of a text) is made only when the cell is read, so a grid pays for the rows it shows.
  struct Cell {
    qint64 bits = 0;  // the integer, the float's bits, or the bytes' offset in text_
    qint32 size = 0;  // bytes of a text or blob
    quint8 kind = 0;  // a Statement::Kind
  };
  struct Rows {
    std::vector<Cell> cells;
    std::string text;
    int count = 0;
  };
  Rows rows_;
  Rows spare_;  // the room of the result before, for the next read
  void keepSpare(Rows rows);
  int rowCount_ = 0;
  Rows readRows(QStringList* columns);
  Rows readRows(Statement& st, QStringList* columns);
  // Holds the rows as the new result: the model resets.
  void adopt(Rows rows, const QStringList& columns);
  QVariant cellValue(int row, int column) const;
  double cellNumber(int row, int column) const;
  bool sameCell(const Rows& other, qsizetype at) const;
  int row_ = 0;
  bool open_ = false;
};

}  // namespace qdb
