#pragma once

class QDialog;

namespace qui {

// Every modal show goes through this runner; tests install one that acts on the dialog
// instead of blocking.
class ModalRunner {
 public:
  virtual ~ModalRunner() = default;
  virtual int run(QDialog& dialog) = 0;
};

ModalRunner& modalRunner();
// Installs a runner (not owned); nullptr restores QDialog::exec.
void setModalRunner(ModalRunner* runner);

// Shows the dialog modally and returns its result code.
//
// The opener is the dialog's parent window, else the innermost dialog being run by
// runModal, else the active window. When the opener is Activatable and still visible, its
// activate() runs after the dialog has closed and before runModal returns, so the opener's
// activation hook always comes before the caller's next statement (reading results, clearing
// hand-over globals), whichever runner is installed.
int runModal(QDialog& dialog);

}  // namespace qui
