#include "platform/os/filecopy.h"

#include <QFile>
#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace qos {

bool copyFileNoOverwrite(const QString& source, const QString& target) {
  if (QFile::exists(target)) return false;
  return QFile::copy(source, target);
}

bool copyFileTelling(const QString& source, const QString& target, const Progress& progress) {
  // Eight megabytes at a time: a shop's backup is told in a few dozen steps. The kernel copies
  // them from file to file (copy_file_range), as a plain copy of the file does; where it can't
  // (another file system), through a buffer.
  constexpr qint64 kChunk = 8 << 20;
  QFile from(source);
  QFile to(target);
  if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const qint64 size = from.size();
  QByteArray buffer;
  qint64 done = 0;
  bool failed = false;
  while (done < size && !failed) {
    ssize_t copied = -1;
    if (buffer.isEmpty()) {
      copied = ::copy_file_range(from.handle(), nullptr, to.handle(), nullptr, size_t(std::min(kChunk, size - done)),
                                 0);
      if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL))
        buffer.resize(kChunk);
    }
    if (!buffer.isEmpty()) {
      const qint64 read = from.read(buffer.data(), kChunk);
      copied = read > 0 && to.write(buffer.constData(), read) == read ? read : -1;
    }
    if (copied <= 0)
      failed = true;
    else
      done += copied;
    tell(progress, done, size);
  }
  failed = failed || !to.flush();
  to.close();
  if (failed) QFile::remove(target);
  return !failed;
}

}  // namespace qos
