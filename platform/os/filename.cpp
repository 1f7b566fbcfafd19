/*
 * Judges a name by its characters alone, so "a..b" is refused too, without looking at the disk.
 */
#include "platform/os/filename.h"

namespace qos {

bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u"..") &&
         !name.startsWith(u'.') && !name.contains(QChar(0)) && !name.contains(u':');
}

}  // namespace qos
