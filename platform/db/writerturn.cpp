#include "platform/db/writerturn.h"

#include <fcntl.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <chrono>
#include <thread>

namespace qdb {
namespace {

constexpr off_t kGate = 0;
constexpr off_t kTurn = 1;

enum class Outcome { Taken, HeldElsewhere, Unsupported };

Outcome lockByte(int fd, off_t byte, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  for (;;) {
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return Outcome::Taken;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EACCES ? Outcome::HeldElsewhere : Outcome::Unsupported;
  }
}

void unlockByte(int fd, off_t byte) { lockByte(fd, byte, F_UNLCK); }

// A writer's transaction is usually short: the first waits poll often, longer ones less.
void pause(qint64 waitedMs) {
  std::this_thread::sleep_for(waitedMs < 20 ? std::chrono::microseconds(100) : std::chrono::microseconds(1000));
}

}  // namespace

WriterTurn::~WriterTurn() { close(); }

QString WriterTurn::lockFilePath(const QString& databasePath) { return databasePath + QStringLiteral("-writers"); }

bool WriterTurn::open(const QString& databasePath) {
  close();
  const QByteArray path = QFile::encodeName(lockFilePath(databasePath));
  fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  return fd_ >= 0;
}

void WriterTurn::close() {
  if (fd_ < 0) return;
  release();
  ::close(fd_);
  fd_ = -1;
}

bool WriterTurn::acquire(int timeoutMs, int noticeMs, const std::function<void()>& longWait) {
  if (fd_ < 0 || held_) return true;
  QElapsedTimer since;
  since.start();
  bool noticed = false;
  // Waits for one byte; false when the time ran out.
  const auto wait = [&](off_t byte) {
    for (;;) {
      switch (lockByte(fd_, byte, F_WRLCK)) {
        case Outcome::Taken:
          return true;
        case Outcome::Unsupported:
          // A file system without these locks: the writers meet at SQLite's lock alone.
          close();
          return true;
        case Outcome::HeldElsewhere:
          break;
      }
      const qint64 waited = since.elapsed();
      // Told before the time-out is tested, however late a busy machine runs this again.
      if (!noticed && longWait && waited >= noticeMs) {
        noticed = true;
        longWait();
      }
      if (waited >= timeoutMs) return false;
      pause(waited);
    }
  };
  if (!wait(kGate)) return false;
  if (fd_ < 0) return true;
  const bool turn = wait(kTurn);
  if (fd_ < 0) return true;
  unlockByte(fd_, kGate);
  held_ = turn;
  return turn;
}

void WriterTurn::release() {
  if (!held_) return;
  held_ = false;
  unlockByte(fd_, kTurn);
}

bool WriterTurn::otherWaiting() const {
  if (fd_ < 0) return false;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kGate;
  lock.l_len = 1;
  if (fcntl(fd_, F_OFD_GETLK, &lock) != 0) return false;
  return lock.l_type != F_UNLCK;
}

}  // namespace qdb
