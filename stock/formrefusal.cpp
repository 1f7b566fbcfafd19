#include "stock/formrefusal.h"

#include <QDialog>
#include <QMetaObject>

#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

namespace stock {

void refuseAndClose(QDialog* form, const QString& text, const QString& thenForm) {
  qui::info(text);
  QMetaObject::invokeMethod(
      form,
      [form, thenForm] {
        form->reject();
        if (!thenForm.isEmpty()) showCommandForm(thenForm);
      },
      Qt::QueuedConnection);
}

}  // namespace stock
