#pragma once
#include <QString>

class QLineEdit;
class QMenu;

namespace qui {

// The reserved punctuation that search, name and number fields refuse:
// ! " % & ' , = ? @ [ \ ] ^
bool isReservedPunctuation(QChar c);
QString withoutReservedPunctuation(const QString& text);

// Keeps reserved punctuation out of what the operator puts into the edit: typed keys are
// refused, pasted and input-method text arrives without it, drops that carry it are refused.
// Text the form sets itself is left as it is.
void refuseReservedPunctuation(QLineEdit* edit);

// The edit's context menu whose paste inserts the clipboard text without reserved
// punctuation (the filter shows it in place of the standard one). The caller owns it.
QMenu* reservedSafeContextMenu(QLineEdit* edit);

}  // namespace qui
