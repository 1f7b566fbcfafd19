#pragma once
#include <QString>

namespace qdb {

class Database;

// A write that need not wait for the disk to confirm it, while the guard lives: the engine's
// log holds it once the write returns, so a crash of the program loses nothing, and the
// connection's next synced commit makes it safe from a power cut too (on the file: the
// synchronous level "normal"; on the server: asynchronous commits). Inside a transaction begun
// elsewhere the connection is left as it is: that transaction's commit decides.
class UnsyncedWrite {
 public:
  explicit UnsyncedWrite(Database& db);
  ~UnsyncedWrite();
  UnsyncedWrite(const UnsyncedWrite&) = delete;
  UnsyncedWrite& operator=(const UnsyncedWrite&) = delete;

 private:
  Database& db_;
  QString restore_;  // the statement that puts the connection's level back; empty when unchanged
};

}  // namespace qdb
