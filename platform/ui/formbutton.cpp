#include "platform/ui/formbutton.h"

#include <QPushButton>

namespace qui {

QPushButton* makeFormButton(QWidget* parent, const QString& objectName, const QString& caption, int minimumWidth) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(objectName);
  b->setAutoDefault(false);
  b->setMinimumWidth(minimumWidth);
  return b;
}

}  // namespace qui
