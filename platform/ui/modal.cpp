#include "platform/ui/modal.h"

#include <QDialog>

namespace qui {
namespace {

class ExecRunner : public ModalRunner {
 public:
  int run(QDialog& dialog) override { return dialog.exec(); }
};

ModalRunner*& installed() {
  static ModalRunner* runner = nullptr;
  return runner;
}

}  // namespace

ModalRunner& modalRunner() {
  static ExecRunner exec;
  return installed() ? *installed() : exec;
}

void setModalRunner(ModalRunner* runner) { installed() = runner; }

int runModal(QDialog& dialog) { return modalRunner().run(dialog); }

}  // namespace qui
