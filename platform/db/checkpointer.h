#pragma once
// The write-ahead log copied back into the database file on a thread of its own.
//
// A commit appends its pages to the log and syncs the log: that sync is what makes it
// durable. Copying the log back into the file (the checkpoint) writes those pages again and
// syncs both files; the engine does it inside the commit that finds the log past a thousand
// pages, so every few documents one save waited for two more syncs and a few hundred writes.
// A connection with a checkpointer hands that work to this thread, which has a connection of
// its own to the file; the commit syncs only the log.
//
// The thread copies the bulk without holding up anyone. It then starts the log over, which
// needs a moment when no writer is at work: it tries again and again for a short while, never
// waiting for a lock, and a writer that begins meanwhile waits only for the pages appended
// since the bulk. A log that was never started over would grow, and a commit that lengthens
// its file syncs more slowly than one that writes over it. Should the thread fall far
// behind, the committing connection copies the log itself, as the engine would.
#include <QByteArray>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

namespace qdb {

class Checkpointer {
 public:
  // Pages of the log not yet copied at which the thread copies them (the engine's own point)
  // and at which the committing connection does.
  static constexpr int kThreadFrames = 1000;
  static constexpr int kInlineFrames = 16000;

  Checkpointer() = default;
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  // Opens the thread's connection to the file with a raw key and the page size, and starts
  // the thread; false (and nothing started) when the connection can't read the file.
  bool start(const QByteArray& path, const QByteArray& rawKey, int pageSize);
  // Ends the thread after the copy it is making, and closes its connection.
  void stop();

  // Called after a commit of the connection it serves, with the log's length in pages: wakes
  // the thread once enough of them are not yet copied. True when so many are that the
  // committing connection should copy them now.
  bool logGrew(int frames);

  // The copies the thread has made since it started.
  int copiesMade() const;

 private:
  void run();
  // Copies the log and starts it over when it can; the pages of the log copied, or -1.
  int copyLog();

  sqlite3* db_ = nullptr;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  int copies_ = 0;
  int copiedTo_ = 0;  // the log's pages copied by the last copy
};

}  // namespace qdb
