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
int runModal(QDialog& dialog);

}  // namespace qui
