#pragma once
// Small builders the goods forms and dialogs share: a named button in a row, a right-aligned
// button row, a "caption: value" line, and grid captions by column.
#include <QString>
#include <initializer_list>
#include <utility>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
namespace qui {
class DataGrid;
}

namespace goodsui {
// A push button with its objectName, added to the row.
QPushButton* addButton(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& name);
// A row for the buttons at the foot of a form, aligned to the right.
QHBoxLayout* addButtonRow(QBoxLayout* layout);
// A line "caption value"; returns the value's label.
QLabel* addInfoLine(QWidget* parent, QBoxLayout* layout, const QString& caption);
void setCaptions(qui::DataGrid& grid, std::initializer_list<std::pair<const char*, const char*>> captions);
}  // namespace goodsui
