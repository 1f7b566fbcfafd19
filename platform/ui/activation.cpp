/*
 * Counts living holds in one shared counter, so nested holds last until the final one is
 * destroyed.
 */
#include "platform/ui/activation.h"

namespace qui {
namespace {
int& holdCount() {
  static int count = 0;
  return count;
}
}  // namespace

ActivationHold::ActivationHold() { ++holdCount(); }
ActivationHold::~ActivationHold() { --holdCount(); }
bool ActivationHold::held() { return holdCount() > 0; }

}  // namespace qui
