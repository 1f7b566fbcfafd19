#pragma once

namespace qdb {

class Database;

// A transaction held for the lifetime of the guard; it rolls back unless committed.
// The outermost writing transaction begins IMMEDIATE, so two programs on one file queue
// for the write lock instead of failing halfway; a nested guard is a savepoint.
class Transaction {
 public:
  enum class Mode { Write, Read };

  explicit Transaction(Database& db, Mode mode = Mode::Write);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();
  void rollback();
  bool active() const { return active_; }

 private:
  Database& db_;
  int level_;
  bool active_ = true;
};

}  // namespace qdb
