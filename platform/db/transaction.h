#pragma once

namespace qdb {

class Database;

// A transaction held for the lifetime of the guard; it rolls back unless committed.
// The outermost writing transaction takes the connection's writers' turn and begins
// IMMEDIATE, so two programs on one file take the write lock in turn instead of failing
// halfway or one waiting on the other without end; a nested guard is a savepoint.
//
// A joined guard is a step of the transaction around it and opens no savepoint of its own:
// the engine then keeps no copy of the pages the step changes for undoing the step alone,
// which costs as much as writing them. A joined step that ends without commit cannot be undone
// on its own, so it leaves the transaction around it doomed: that one (or a savepoint around
// the step) may still roll back, but committing it throws and rolls everything back. With no
// transaction around it, a joined guard is an ordinary writing transaction.
class Transaction {
 public:
  enum class Mode { Write, Read, Joined };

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
  bool joined_ = false;
  bool active_ = true;
};

}  // namespace qdb
