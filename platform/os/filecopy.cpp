#include "platform/os/filecopy.h"

#include <QFile>

namespace qos {

bool copyFileNoOverwrite(const QString& source, const QString& target) {
  if (QFile::exists(target)) return false;
  return QFile::copy(source, target);
}

}  // namespace qos
