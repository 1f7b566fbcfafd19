/*
 * Keeps the date-format layer in use, which is the built-in one until another is installed, and
 * checks it against the fixed format at start-up.
 */
#include "core/regionalformat.h"

#include "platform/os/clock.h"

namespace {

class OwnDateFormat : public RegionalFormat {
 public:
  QString shortDateFormat() const override { return format_; }
  void setDateFormat(const QString&, const QString& shortDate) override { format_ = shortDate; }

 private:
  QString format_ = QStringLiteral("yyyy-MM-dd");
};

RegionalFormat*& installed() {
  static RegionalFormat* layer = nullptr;
  return layer;
}

}  // namespace

RegionalFormat& regionalFormat() {
  static OwnDateFormat own;
  return installed() ? *installed() : own;
}

void setRegionalFormat(RegionalFormat* layer) { installed() = layer; }

bool checkDateFormat() {
  const QDate today = qos::Clock::today();
  const QString fixed = QStringLiteral("yyyy-MM-dd");
  // Compares the formatted texts, not the patterns: "yyyy-M-d" matches on 2024-11-12 but not on
  // 2024-01-05.
  if (today.toString(regionalFormat().shortDateFormat()) == today.toString(fixed)) return true;
  regionalFormat().setDateFormat(QStringLiteral("-"), fixed);
  return false;
}
