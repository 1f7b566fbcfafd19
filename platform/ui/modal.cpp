/*
 * Runs a dialog through the installed runner, or exec() by default, then activates its opener. The
 * stack of running dialogs lets a dialog without a parent find the one it was opened from.
 */
#include "platform/ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>

#include "platform/ui/activation.h"

namespace qui {
namespace {

class ExecRunner : public ModalRunner {
 public:
  int run(QDialog& dialog) override { return dialog.exec(); }
};

ModalRunner*& installedRunner() {
  static ModalRunner* runner = nullptr;
  return runner;
}

// Entries turn null when their dialog is deleted, and openerOf skips those.
QList<QPointer<QDialog>>& running() {
  static QList<QPointer<QDialog>> dialogs;
  return dialogs;
}

QWidget* openerOf(const QDialog& dialog) {
  if (QWidget* parent = dialog.parentWidget()) return parent->window();
  for (auto it = running().crbegin(); it != running().crend(); ++it)
    if (*it && *it != &dialog) return *it;
  QWidget* active = QApplication::activeWindow();
  return active != &dialog ? active : nullptr;
}

// Keeps the dialog on the stack of running modals for the time of one run.
class RunningScope {
 public:
  explicit RunningScope(QDialog& dialog) { running().append(&dialog); }
  ~RunningScope() { running().removeLast(); }
};

}  // namespace

ModalRunner& modalRunner() {
  static ExecRunner exec;
  return installedRunner() ? *installedRunner() : exec;
}

void setModalRunner(ModalRunner* runner) { installedRunner() = runner; }

int runModal(QDialog& dialog) {
  // Found before the run, while the active window is still the opener's; the QPointer notices if
  // the opener is deleted meanwhile.
  QPointer<QWidget> opener = openerOf(dialog);
  int result;
  {
    RunningScope scope(dialog);
    ActivationHold hold;
    result = modalRunner().run(dialog);
  }
  // The block above has ended the hold and taken the dialog off the stack before activate() runs.
  if (opener && opener->isVisible())
    if (auto* target = dynamic_cast<Activatable*>(opener.data())) target->activate();
  return result;
}

}  // namespace qui
