/*
 * Reads the box's current key; without one it warns, and the empty result tells the caller to
 * stop.
 */
#include "accounts/handlerbox.h"

#include <QComboBox>

#include "platform/ui/combokey.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QString chosenHandler(QComboBox* box) {
  const QString handler = qui::currentKey(box);
  if (handler.isEmpty()) {
    qui::info(u"经办人不能为空！"_s);
    box->setFocus();
  }
  return handler;
}
