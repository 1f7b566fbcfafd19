#pragma once
// Small builders the frame's tabs share.
#include <QString>

class QPushButton;
class QWidget;
namespace qui {
class DataGrid;
}

namespace docs {

// A push button with its system name.
QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption);
// True when the grid shows an open query with rows.
bool gridHasRows(const qui::DataGrid* grid);

}  // namespace docs
