#pragma once
#include <QMetaType>
#include <QString>

class QComboBox;

// The key a combo-box item stands for, carried as the item's data; the item owns it.
struct TMyObject {
  QString comboS;
};
Q_DECLARE_METATYPE(TMyObject)

namespace qui {

// The key of an item that stands for all rows.
inline const QString kAllKey = QStringLiteral("-1");

// Appends an item with its key.
void addKeyedItem(QComboBox* combo, const QString& text, const QString& key);
// The payload of the item; an empty key for an item without one.
TMyObject keyOfItem(const QComboBox* combo, int index);
// The key of the current item; empty when nothing is chosen or the item carries no key.
QString currentKey(const QComboBox* combo);
// The index of the first item with the key, or -1.
int indexOfKey(const QComboBox* combo, const QString& key);
// Makes the item with the key current; false (and the choice unchanged) when there is none.
bool setCurrentKey(QComboBox* combo, const QString& key);

}  // namespace qui
