#pragma once
#include <QString>

#include "platform/os/progress.h"

namespace qos {

// Copies a file unless the target already exists; true when the target exists afterwards
// because of this copy. Failures (missing source, no permission) are reported as false.
bool copyFileNoOverwrite(const QString& source, const QString& target);

// Copies a file over the target, telling the bytes copied out of the source's size; false
// (and no target left) when it can't be read or written whole.
bool copyFileTelling(const QString& source, const QString& target, const Progress& progress);

}  // namespace qos
