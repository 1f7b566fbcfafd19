#pragma once
// The till's function keys. Keys are stored in jxc_gnb as the key codes the shop's earlier
// tills wrote (the codes of the PC keyboard's keys: 112 is F1, 187 the "=" key, 109 the
// keypad's "-"); one table maps them to Qt's keys, the keypad's through the keypad modifier.
#include <QtCore/qnamespace.h>
#include <QList>
#include <QString>

class QKeyEvent;

namespace till {

// The twelve assignable functions, in the legend's order.
struct PosFunction {
  const char* name;         // gn_name
  const char* legendLabel;  // the legend label's objectName in the till window
  const char* keyBox;       // the key box's objectName in the key dialog
};
const QList<PosFunction>& posFunctions();

inline constexpr int kPayKeyCode = 116;   // F5: always pays as well
inline constexpr int kHelpKeyCode = 112;  // F1: shows or hides the key legend
inline constexpr int kEscKeyCode = 27;

// The stored code of a key event: the code of the key as the keyboard has it, whatever the
// shift state gives its character ("+" on the "=" key is 187); 0 for a key outside the table.
int keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers);
int keyCodeOf(const QKeyEvent& event);

}  // namespace till

// The name of a stored key code as the legend and the key dialog show it; empty for a code
// that cannot be assigned (letters, digits, Enter, Esc, the up and down arrows ...).
QString posKeyName(int code);
// The name of the function's key; empty when the function has no row in jxc_gnb.
QString posFunctionKey(const QString& functionName);
// The stored code of the function's key; 0 when it has no row.
int storedKeyCode(const QString& functionName);
