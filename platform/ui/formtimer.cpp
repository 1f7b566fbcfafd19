/*
 * Filters the time-outs of all FormTimers through shared static state. While held, time-outs are
 * dropped; while deferred, each timer is queued once and run when the nesting count returns to
 * zero. fire passes both checks by calling QTimer::timerEvent directly.
 */
#include "platform/ui/formtimer.h"

#include <QList>
#include <QPointer>
#include <QTimerEvent>
#include <utility>

namespace qui {
namespace {

bool& held() {
  static bool value = false;
  return value;
}

int& deferrals() {
  static int depth = 0;
  return depth;
}

QList<QPointer<FormTimer>>& deferred() {
  static QList<QPointer<FormTimer>> timers;
  return timers;
}

}  // namespace

void FormTimer::deferAll(bool on) {
  if (on) {
    ++deferrals();
    return;
  }
  if (deferrals() == 0 || --deferrals() > 0) return;
  // The queue is emptied before firing, so a slot that defers again fills a new one; fire skips
  // timers stopped meanwhile.
  const QList<QPointer<FormTimer>> due = std::exchange(deferred(), {});
  for (const QPointer<FormTimer>& timer : due)
    if (timer) timer->fire();
}

void FormTimer::holdAll(bool on) { held() = on; }

bool FormTimer::allHeld() { return held(); }

void FormTimer::fire() {
  if (!isActive()) return;
  QTimerEvent tick(timerId());
  QTimer::timerEvent(&tick);
}

void FormTimer::timerEvent(QTimerEvent* event) {
  if (held() && event->timerId() == timerId()) return;
  if (deferrals() > 0 && event->timerId() == timerId()) {
    if (!deferred().contains(this)) deferred() << this;
    return;
  }
  QTimer::timerEvent(event);
}

}  // namespace qui
