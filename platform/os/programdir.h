#pragma once
#include <QString>

namespace qos {

// The folder of the running program, with a trailing separator. The programs keep their
// files beside the executable (data/, report/, Layout/ ...), never in the working directory.
QString programDir();

// A sub folder of the program folder, with a trailing separator, e.g. programSubDir("data").
QString programSubDir(const QString& name);

// Tests and tools point the program folder elsewhere; an empty path restores the default.
void setProgramDir(const QString& dir);

}  // namespace qos
