#pragma once
// What the frame's tabs share that knows the frame: dialogs by their registered name.
#include <QString>

namespace qui {
class Caller;
}

namespace docs {

// Shows a dialog of another subsystem by its class name (the command registry), with the
// form as its caller; nothing when no such dialog is registered.
void showNamedDialog(qui::Caller& caller, const QString& formName);

}  // namespace docs
