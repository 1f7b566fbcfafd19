#include "platform/db/filemarks.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

namespace qdb {
namespace {

// Each space has a range of 2^32 bytes, a key one byte of it.
off_t byteOf(int space, int key) { return off_t(quint32(space)) << 32 | off_t(quint32(key)); }

flock lockOf(short type, int space, int key) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byteOf(space, key);
  lock.l_len = 1;
  return lock;
}

// Nobody takes a mark's byte for writing, so a reader's lock is always granted.
void setLock(int fd, short type, int space, int key) {
  struct flock lock = lockOf(type, space, key);
  fcntl(fd, F_OFD_SETLK, &lock);
}

}  // namespace

FileMarks::~FileMarks() { close(); }

QString FileMarks::lockFilePath(const QString& databasePath) { return databasePath + QStringLiteral("-marks"); }

bool FileMarks::open(const QString& databasePath) {
  close();
  const QByteArray path = QFile::encodeName(lockFilePath(databasePath));
  fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  return fd_ >= 0;
}

void FileMarks::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

void FileMarks::hold(int space, int key) {
  if (fd_ >= 0) setLock(fd_, F_RDLCK, space, key);
}

void FileMarks::drop(int space, int key) {
  if (fd_ >= 0) setLock(fd_, F_UNLCK, space, key);
}

bool FileMarks::heldElsewhere(int space, int key) const {
  if (fd_ < 0) return false;
  // A lock of this connection's own never conflicts with its look, so only others' are seen.
  struct flock lock = lockOf(F_WRLCK, space, key);
  if (fcntl(fd_, F_OFD_GETLK, &lock) != 0) return false;
  return lock.l_type != F_UNLCK;
}

}  // namespace qdb
