#pragma once
// A timer a form starts on its own: the main window's reminders after the login and its
// backup hours, the status bar's clock, the splash's stages, the notice's slide. In the
// programs it is a plain QTimer. Tests hold every form timer (holdAll, set by the test
// programs' entry): a held timer starts, stops and counts down as usual but its time-outs do
// nothing, so no dialog opens and nothing moves by itself while a test runs, however slow the
// machine; a test runs one time-out with fire(). While a long job paints its windows
// (qui::ProgressShow), every form timer's time-out is deferred: it runs once when the job ends.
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

  // Defers (true) or lets run (false) every time-out; deferrals nest, and the time-outs
  // deferred run, once per timer, when the outermost ends.
  static void deferAll(bool deferred);

 protected:
  void timerEvent(QTimerEvent* event) override;
};

}  // namespace qui
