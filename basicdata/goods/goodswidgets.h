#pragma once
// Small builders the goods forms and dialogs share beside the common ones
// (platform/ui/builders.h): a named button put into a row, a right-aligned button row, a
// "caption: value" line.
#include <QString>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace goodsui {
// A push button with its objectName, added to the row.
QPushButton* addButton(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& name);
// A row for the buttons at the foot of a form, aligned to the right.
QHBoxLayout* addButtonRow(QBoxLayout* layout);
// A line "caption value"; returns the value's label.
QLabel* addInfoLine(QWidget* parent, QBoxLayout* layout, const QString& caption);
}  // namespace goodsui
