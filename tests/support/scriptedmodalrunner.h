#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ui/modal.h"

// A modal runner for tests: instead of blocking, it shows and activates the dialog (so its
// activation runs), hands it to the next scripted action (fill its controls, click its buttons) and
// returns its result code. A dialog still open after the action is closed as rejected. A
// dialog with no step left, or not of the step's class, fails the test and is rejected; a
// step left over when the runner is destroyed fails the test. Installed for its lifetime.
class ScriptedModalRunner : public qui::ModalRunner {
 public:
  using Action = std::function<void(QDialog&)>;

  ScriptedModalRunner();
  ~ScriptedModalRunner() override;
  ScriptedModalRunner(const ScriptedModalRunner&) = delete;
  ScriptedModalRunner& operator=(const ScriptedModalRunner&) = delete;

  // The next dialog, of any class.
  ScriptedModalRunner& expect(Action action);
  // The next dialog must be a T: expect<TF_Djbz>([](TF_Djbz& d) { ... }).
  template <class T>
  ScriptedModalRunner& expect(std::function<void(T&)> action) {
    steps_.append({T::staticMetaObject.className(), [action](QDialog& d) {
                     if (auto* typed = dynamic_cast<T*>(&d)) action(*typed);
                   }});
    return *this;
  }

  // Class names of the dialogs run so far, in order.
  const QStringList& dialogsRun() const { return run_; }
  void verifyDone();

  int run(QDialog& dialog) override;

 private:
  struct Step {
    QString className;  // empty: any dialog
    Action action;
  };
  QList<Step> steps_;
  QStringList run_;
};
