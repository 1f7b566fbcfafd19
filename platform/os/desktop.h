#pragma once
#include <QString>
#include <functional>

namespace qos {

// Opens a file or a web address with the desktop's handler; false when nothing could open it.
bool openWithDesktop(const QString& fileOrUrl);

// Answers in place of the desktop while set (tests see what a form would open); an empty hook
// gives the desktop back.
using DesktopOpenHook = std::function<bool(const QString& fileOrUrl)>;
void setDesktopOpenHook(DesktopOpenHook hook);

}  // namespace qos
