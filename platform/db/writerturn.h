#pragma once
// Writers of one database file take turns.
//
// SQLite's write lock goes to whichever connection asks at the moment it is free, so a program
// that writes without pause (a till posting sale after sale) takes it again and again while
// another program's busy handler sleeps. Before a write transaction a connection therefore
// takes its turn through two byte locks of a small file beside the database
// ("<file>-writers"): first the gate, then the turn, then it lets the gate go. The writer
// waiting next holds the gate while it waits for the turn, so the writer that just finished
// cannot pass the gate again before that one has written: writers are served in turn.
//
// The locks are open file description locks: they tell apart two connections of one program,
// and the system releases them when a program ends, however it ends.
#include <QString>
#include <functional>

namespace qdb {

class WriterTurn {
 public:
  WriterTurn() = default;
  ~WriterTurn();
  WriterTurn(const WriterTurn&) = delete;
  WriterTurn& operator=(const WriterTurn&) = delete;

  static QString lockFilePath(const QString& databasePath);

  // Opens, creating it when missing, the lock file beside the database. False when that
  // can't be done (a folder we may not write): the writers then meet at SQLite's lock alone.
  bool open(const QString& databasePath);
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // Waits for the turn, up to timeoutMs; false when the time ran out first (nothing is held
  // then). longWait is called once when the wait passes noticeMs.
  bool acquire(int timeoutMs, int noticeMs = 0, const std::function<void()>& longWait = {});
  void release();
  bool held() const { return held_; }

  // True while another writer waits at the gate.
  bool otherWaiting() const;

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace qdb
