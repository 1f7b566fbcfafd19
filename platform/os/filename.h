#pragma once
#include <QString>

namespace qos {

// True for a plain file name: not empty, no folder separator, no "..", no leading dot, no
// drive colon, no NUL. A name that comes from data joins its folder only when it is plain, so
// the path can't lead out of that folder.
bool isPlainFileName(const QString& name);

}  // namespace qos
