#pragma once
// What the frame's tabs share that knows the frame: dialogs by their registered name, the
// warehouses the operator may use.
#include <QString>

class QComboBox;
namespace qui {
class Caller;
}

namespace docs {

// Shows a dialog of another subsystem by its class name (the command registry), with the
// form as its caller; nothing when no such dialog is registered.
void showNamedDialog(qui::Caller& caller, const QString& formName);
// The warehouses the operator may use, keyed, the first chosen: only those whose operator
// list (ck_asn) names the operator as a whole entry while csCgyh binds them (the
// administrator role sees all), else all with an "all" item first when a caption is given.
void fillScopedWarehouses(QComboBox* combo, const QString& allCaption = {});

}  // namespace docs
