#pragma once
// What an action tells the operator once it has saved, audited or exported something: one
// line saying what was done (the number, the amount, the file). The note stands in the status
// area of the form that did it, a label named kStatusNoteName among the form's children, and
// on the program's status line, which the main window installs.
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace qui {

inline const QString kStatusNoteName = QStringLiteral("lblStatusNote");

// The program's status line; an empty one takes it away.
using StatusLine = std::function<void(const QString& note)>;
void setStatusLine(StatusLine line);

// A form's status area: an empty label named kStatusNoteName, to lay out in the form.
QLabel* makeStatusNote(QWidget* window);
// Tells the note in the status area of the window `from` belongs to, when it has one, and on
// the program's status line.
void tellStatus(const QWidget* from, const QString& note);

}  // namespace qui
