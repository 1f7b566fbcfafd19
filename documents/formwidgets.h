#pragma once
// Small builders the frame's tabs share.
#include <QString>

class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
namespace qui {
class Caller;
class DataGrid;
}

namespace docs {

// A push button with its system name.
QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption);
// A label showing a value, with its system name.
QLabel* namedLabel(QWidget* parent, const QString& name);
// A dialog's confirm and cancel buttons at the right of a row added to the layout; the cancel
// button rejects the dialog.
void addDialogButtons(QBoxLayout* layout, QPushButton* confirm, QPushButton* cancel);
// True when the grid shows an open query with rows.
bool gridHasRows(const qui::DataGrid* grid);
// Shows a dialog of another subsystem by its class name (the command registry), with the
// form as its caller; nothing when no such dialog is registered.
void showNamedDialog(qui::Caller& caller, const QString& formName);
// The warehouses the operator may use, keyed, the first chosen: only those whose operator
// list (ck_asn) names the operator as a whole entry while csCgyh binds them (the
// administrator role sees all), else all with an "all" item first when a caption is given.
void fillScopedWarehouses(QComboBox* combo, const QString& allCaption = {});

}  // namespace docs
