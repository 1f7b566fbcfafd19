#pragma once
#include <QString>

namespace qos {

// Copies a file unless the target already exists; true when the target exists afterwards
// because of this copy. Failures (missing source, no permission) are reported as false.
bool copyFileNoOverwrite(const QString& source, const QString& target);

}  // namespace qos
