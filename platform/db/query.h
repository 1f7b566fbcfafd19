#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include "platform/db/field.h"

namespace qdb {

class Database;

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

  // Makes the first row whose field equals the value current; false when there is none.
  bool locate(const QString& name, const QVariant& value);

 signals:
  void opened();
  void closed();
  void currentRowChanged(int row);

 private:
  friend class Database;
  void detachFromDatabase() { db_ = nullptr; }

  Database* db_ = nullptr;
  QString sql_;
  QVariantMap params_;
  QStringList columns_;
  QHash<QString, int> index_;  // lower-cased column name -> column
  // The rows held after open, one after the other: cell (r, c) is cells_[r * columns + c].
  QVector<QVariant> cells_;
  int rowCount_ = 0;
  const QVariant& cell(int row, int column) const { return cells_[qsizetype(row) * columns_.size() + column]; }
  int row_ = 0;
  bool open_ = false;
};

}  // namespace qdb
