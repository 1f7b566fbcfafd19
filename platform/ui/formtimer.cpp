#include "platform/ui/formtimer.h"

#include <QTimerEvent>

namespace qui {
namespace {

bool& held() {
  static bool value = false;
  return value;
}

}  // namespace

void FormTimer::holdAll(bool on) { held() = on; }

bool FormTimer::allHeld() { return held(); }

void FormTimer::fire() {
  if (!isActive()) return;
  QTimerEvent tick(timerId());
  QTimer::timerEvent(&tick);
}

void FormTimer::timerEvent(QTimerEvent* event) {
  if (held() && event->timerId() == timerId()) return;
  QTimer::timerEvent(event);
}

}  // namespace qui
