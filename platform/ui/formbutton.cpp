/*
 * Builds push buttons and date fields with the settings forms share; a widget given a non-null
 * parent is owned by it, and Qt deletes it along with that parent.
 */
#include "platform/ui/formbutton.h"

#include <QDateEdit>
#include <QPushButton>

namespace qui {

QPushButton* makeFormButton(QWidget* parent, const QString& objectName, const QString& caption, int minimumWidth) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(objectName);
  b->setAutoDefault(false);
  b->setMinimumWidth(minimumWidth);
  return b;
}

QDateEdit* makeDateEdit(QWidget* parent, const QString& objectName) {
  auto* d = new QDateEdit(parent);
  d->setObjectName(objectName);
  d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  d->setCalendarPopup(true);
  return d;
}

}  // namespace qui
