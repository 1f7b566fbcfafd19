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

}  // namespace qdb
