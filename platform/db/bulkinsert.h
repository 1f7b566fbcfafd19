#pragma once
// Many rows written into one table at once: a copy of a whole database (a backup, a restore,
// a move between the file and a server). The file takes them through one prepared insert, a
// server through its bulk copy, which takes a table's rows in a few round trips instead of
// one per row.
#include <QString>
#include <QStringList>
#include <memory>
#include <span>

#include "platform/db/value.h"

namespace qdb {

class Database;

// A writer of one table's rows, in a transaction the caller holds on the connection (the rows
// are the transaction's until it commits). Column and table names are the program's own.
class BackendBulkInsert {
 public:
  virtual ~BackendBulkInsert() = default;
  // One row: a cell for each column, in the columns' order (bytes valid for the call only).
  virtual void add(std::span<const RawValue> row) = 0;
  // Writes what is left; the rows are then in the table. Throws a DbError when they can't be.
  virtual void finish() = 0;
};

class BulkInsert {
 public:
  BulkInsert(Database& db, const QString& table, const QStringList& columns);
  ~BulkInsert();
  BulkInsert(const BulkInsert&) = delete;
  BulkInsert& operator=(const BulkInsert&) = delete;

  void add(std::span<const RawValue> row) { impl_->add(row); }
  void finish() { impl_->finish(); }

 private:
  std::unique_ptr<BackendBulkInsert> impl_;
};

}  // namespace qdb
