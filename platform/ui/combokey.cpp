/*
 * Stores keys as typed item data and finds items again by them.
 */
#include "platform/ui/combokey.h"

#include <QComboBox>

namespace qui {

void addKeyedItem(QComboBox* combo, const QString& text, const QString& key) {
  combo->addItem(text, QVariant::fromValue(TMyObject{key}));
}

TMyObject keyOfItem(const QComboBox* combo, int index) {
  const QVariant data = combo->itemData(index);
  // Data of another type, or none, gives an empty key.
  return data.canConvert<TMyObject>() ? data.value<TMyObject>() : TMyObject{};
}

QString currentKey(const QComboBox* combo) {
  return combo->currentIndex() < 0 ? QString() : keyOfItem(combo, combo->currentIndex()).comboS;
}

int indexOfKey(const QComboBox* combo, const QString& key) {
  // Items without a key are passed over first: keyOfItem gives them an empty key, which a search
  // for an empty key would otherwise match.
  for (int i = 0; i < combo->count(); ++i)
    if (combo->itemData(i).canConvert<TMyObject>() && keyOfItem(combo, i).comboS == key) return i;
  return -1;
}

bool setCurrentKey(QComboBox* combo, const QString& key) {
  const int index = indexOfKey(combo, key);
  if (index < 0) return false;
  combo->setCurrentIndex(index);
  return true;
}

}  // namespace qui
