/*
 * Keeps one process-wide hook for long waits; told_ lets a wait report its start once, and its end
 * only after that.
 */
#include "platform/db/busywait.h"

namespace qdb {
namespace {
BusyWaitHook& hook() {
  static BusyWaitHook h;
  return h;
}
}  // namespace

void setBusyWaitHook(BusyWaitHook h) { hook() = std::move(h); }

void notifyBusyWait(bool waiting) {
  if (hook()) hook()(waiting);
}

void BusyWait::tell() {
  if (told_) return;
  told_ = true;
  notifyBusyWait(true);
}

void BusyWait::finish() {
  told_ = false;
  notifyBusyWait(false);
}

}  // namespace qdb
