/*
 * Runs a dialog found by its registered name, keeping the caller scope alive until the modal loop
 * returns.
 */
#include "documents/formwidgets.h"

#include <QDialog>

#include "platform/ui/caller.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"

namespace docs {

void showNamedDialog(qui::Caller& caller, const QString& formName) {
  QDialog* dialog = commandForm(formName);
  if (!dialog) return;
  qui::CallerScope scope(caller);
  qui::runModal(*dialog);
}

}  // namespace docs
