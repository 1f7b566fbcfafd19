/*
 * Shows a refusal, then rejects the form from a zero-delay timer.
 */
#include "stock/formrefusal.h"

#include <QDialog>

#include "platform/ui/formregistry.h"
#include "platform/ui/formtimer.h"
#include "platform/ui/prompt.h"

namespace stock {

void refuseAndClose(QDialog* form, const QString& text, const QString& thenForm) {
  qui::info(text);
  auto* close = new qui::FormTimer(form);
  close->setObjectName(QStringLiteral("refusalClose"));
  close->setSingleShot(true);
  // thenForm is captured by value because the caller's string may be gone when the timer fires.
  QObject::connect(close, &QTimer::timeout, form, [form, close, thenForm] {
    close->deleteLater();
    form->reject();
    if (!thenForm.isEmpty()) showCommandForm(thenForm);
  });
  close->start(0);
}

}  // namespace stock
