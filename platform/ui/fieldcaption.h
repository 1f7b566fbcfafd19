#pragma once
// The caption a form shows for the field that edits a column, found on screen: for telling
// the operator which field a refused value was for. A field is the widget named after its
// column (objectName "g_name") or bound to it with bindFieldColumn; its caption is a check
// box's own text, else the label that names it (its buddy, its row's label in a form or grid
// layout, the label just before it in a row), else the title of the group it is or stands in.
// A grid's column shows the column under its header's caption.
#include <QString>

class QWidget;

namespace qui {

// Marks the widget as the field that edits the column (for a field not named after it).
void bindFieldColumn(QWidget* field, const QString& column);

// The caption of the column's field in the window (its colon, blanks and accelerator taken
// out: "单        位：" gives "单位"); empty when it shows none.
QString fieldCaption(const QWidget* window, const QString& column);
// The same, looked for in the modal dialog on top, the active window, then the other windows
// on screen.
QString fieldCaptionOnScreen(const QString& column);

}  // namespace qui
