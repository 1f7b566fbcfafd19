#pragma once

namespace qdb {

class Database;

// A transaction held for the lifetime of the guard; it rolls back unless committed.
// The outermost writing transaction takes the connection's writers' turn and begins
// IMMEDIATE, so two programs on one file take the write lock in turn instead of failing
// halfway or one waiting on the other without end; a nested guard is a savepoint.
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
  void finished();

  int level_;
  bool active_ = true;
  bool tookTurn_ = false;
};

}  // namespace qdb
