/*
 * Answers today and now from one optional moment kept for the whole process: while it is set both
 * come from it, otherwise from the system's clock.
 */
#include "platform/os/clock.h"

namespace qos {

std::optional<QDateTime>& Clock::fixed() {
  static std::optional<QDateTime> moment;
  return moment;
}

QDate Clock::today() { return now().date(); }

QDateTime Clock::now() {
  const std::optional<QDateTime>& moment = fixed();
  return moment ? *moment : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& moment) { fixed() = moment; }

void Clock::reset() { fixed().reset(); }

bool Clock::isFixed() { return fixed().has_value(); }

}  // namespace qos
