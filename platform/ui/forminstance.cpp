/*
 * Tracks the created forms through QPointers, so a form deleted elsewhere reads as null and its
 * later delete does nothing.
 */
#include "platform/ui/forminstance.h"

#include <QCoreApplication>
#include <QList>

namespace qui {
namespace {

QList<QPointer<QWidget>>& instances() {
  static QList<QPointer<QWidget>> forms;
  return forms;
}

}  // namespace

namespace detail {

void registerFormInstance(QWidget* form) {
  static bool hooked = false;
  if (!hooked && qApp) {
    hooked = true;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &destroyFormInstances);
  }
  instances().append(form);
}

}  // namespace detail

void destroyFormInstances() {
  QList<QPointer<QWidget>> forms;
  // The list is emptied first, so a form registered during these deletes goes into a fresh list.
  forms.swap(instances());
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) delete it->data();
}

}  // namespace qui
