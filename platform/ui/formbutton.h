#pragma once
#include <QString>

class QDateEdit;
class QPushButton;
class QWidget;

namespace qui {

// A push button of a form: its system name as objectName, its caption, a minimum width, and
// no auto-default, so Enter moves between fields and F5 alone confirms.
QPushButton* makeFormButton(QWidget* parent, const QString& objectName, const QString& caption, int minimumWidth = 90);

// A date field of a form: "yyyy-MM-dd" with its calendar.
QDateEdit* makeDateEdit(QWidget* parent, const QString& objectName);

}  // namespace qui
