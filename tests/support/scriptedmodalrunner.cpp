#include "tests/support/scriptedmodalrunner.h"

#include <gtest/gtest.h>

#include <QTest>

ScriptedModalRunner::ScriptedModalRunner() { qui::setModalRunner(this); }

ScriptedModalRunner::~ScriptedModalRunner() {
  verifyDone();
  qui::setModalRunner(nullptr);
}

ScriptedModalRunner& ScriptedModalRunner::expect(Action action) {
  steps_.append({QString(), std::move(action)});
  return *this;
}

void ScriptedModalRunner::verifyDone() {
  for (const Step& step : steps_)
    ADD_FAILURE() << "dialog never shown: " << (step.className.isEmpty() ? "(any)" : step.className.toStdString());
  steps_.clear();
}

int ScriptedModalRunner::run(QDialog& dialog) {
  const QString className = QString::fromLatin1(dialog.metaObject()->className());
  run_.append(className);
  if (steps_.isEmpty()) {
    ADD_FAILURE() << "unexpected dialog: " << className.toStdString() << " \"" << dialog.windowTitle().toStdString()
                  << "\"";
    return QDialog::Rejected;
  }
  const Step step = steps_.takeFirst();
  if (!step.className.isEmpty() && !dialog.inherits(step.className.toLatin1().constData())) {
    ADD_FAILURE() << "expected dialog " << step.className.toStdString() << ", shown " << className.toStdString();
    return QDialog::Rejected;
  }
  dialog.setResult(QDialog::Rejected);
  // As exec() would: shown (its activation runs) and the active window, so keys and focus
  // behave as for the operator.
  dialog.show();
  dialog.activateWindow();
  // A form whose opening failed closes at its first posted event, and never becomes active.
  QCoreApplication::sendPostedEvents();
  if (dialog.isVisible()) static_cast<void>(QTest::qWaitForWindowActive(&dialog));
  step.action(dialog);
  if (dialog.isVisible()) dialog.done(QDialog::Rejected);
  return dialog.result();
}
