#include "platform/db/checkpointer.h"

#include <sqlite3.h>

#include <chrono>

namespace qdb {
namespace {

// How often and how long the thread tries to start the log over: a writer at work keeps the
// log's lock for some milliseconds at a time.
constexpr int kRestartTries = 40;
constexpr auto kRestartPause = std::chrono::microseconds(500);

}  // namespace

Checkpointer::~Checkpointer() { stop(); }

bool Checkpointer::start(const QByteArray& path, const QByteArray& rawKey, int pageSize) {
  stop();
  sqlite3* db = nullptr;
  // Used by the thread alone once it runs; before that, only here.
  if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_key(db, rawKey.constData(), int(rawKey.size()));
  const QByteArray pageSql = "pragma cipher_page_size=" + QByteArray::number(pageSize);
  if (sqlite3_exec(db, pageSql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  // No busy handler: the thread never waits for a lock, it tries again later.
  sqlite3_busy_timeout(db, 0);
  db_ = db;
  stopping_ = false;
  requested_ = false;
  copies_ = 0;
  copiedTo_ = 0;
  thread_ = std::thread([this] { run(); });
  return true;
}

void Checkpointer::stop() {
  if (!db_) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close(db_);
  db_ = nullptr;
}

bool Checkpointer::logGrew(int frames) {
  if (!db_) return false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (frames < copiedTo_) copiedTo_ = 0;  // the log started over
    const int uncopied = frames - copiedTo_;
    if (uncopied < kThreadFrames) return false;
    if (uncopied >= kInlineFrames) return true;
    requested_ = true;
  }
  wake_.notify_one();
  return false;
}

int Checkpointer::copiesMade() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return copies_;
}

int Checkpointer::copyLog() {
  int log = 0, copied = -1;
  // Passive: what no reader still needs, copied while the writers go on.
  if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &log, &copied) != SQLITE_OK) return -1;
  // Restart takes the writers' lock only when it is free at once, copies what was appended
  // meanwhile and starts the log over when no reader still reads it; when the lock is taken
  // it copies passively and says busy.
  for (int tries = 0; tries < kRestartTries; ++tries) {
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_RESTART, &log, &copied);
    if (rc != SQLITE_BUSY) break;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
    }
    std::this_thread::sleep_for(kRestartPause);
  }
  return copied;
}

void Checkpointer::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) return;
    requested_ = false;
    lock.unlock();
    const int copied = copyLog();
    lock.lock();
    if (copied >= 0) {
      ++copies_;
      copiedTo_ = copied;
    }
  }
}

}  // namespace qdb
