#pragma once
// A timer a form starts on its own: the main window's reminders after the login and its
// backup hours, the status bar's clock, the splash's stages, the notice's slide. In the
// programs it is a plain QTimer. Tests hold every form timer (holdAll, set by the test
// programs' entry): a held timer starts, stops and counts down as usual but its time-outs do
// nothing, so no dialog opens and nothing moves by itself while a test runs, however slow the
// machine; a test runs one time-out with fire().
#include <QTimer>

namespace qui {

class FormTimer : public QTimer {
  Q_OBJECT
 public:
  using QTimer::QTimer;

  // One time-out now, as if the running timer had run out; nothing while it is stopped.
  void fire();

  static void holdAll(bool held);
  static bool allHeld();

 protected:
  void timerEvent(QTimerEvent* event) override;
};

}  // namespace qui
