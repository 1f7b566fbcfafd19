#pragma once
#include <QDate>
#include <QDateTime>
#include <optional>

namespace qos {

// The one clock of the system: every routine asks it for today and now, so tests can fix time.
class Clock {
 public:
  static QDate today();
  static QDateTime now();
  // Fixes the clock at the given moment; it stays there until reset().
  static void setFixed(const QDateTime& moment);
  static void reset();
  static bool isFixed();

 private:
  static std::optional<QDateTime>& fixed();
};

}  // namespace qos
