#pragma once
#include <QString>

namespace qos {

// Opens a file or a web address with the desktop's handler; false when nothing could open it.
bool openWithDesktop(const QString& fileOrUrl);

}  // namespace qos
