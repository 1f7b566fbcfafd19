/*
 * Keeps the callers as a chain through the living scopes: each scope remembers the one before it
 * and restores it on destruction.
 */
#include "platform/ui/caller.h"

namespace qui {

namespace {
Caller* innermost = nullptr;
}

CallerScope::CallerScope(Caller& caller) : previous_(innermost) { innermost = &caller; }

CallerScope::~CallerScope() { innermost = previous_; }

Caller* currentCaller() { return innermost; }

bool handBack(const QString& field, const QString& value) {
  if (!innermost) return false;
  innermost->receiveChoice(field, value);
  return true;
}

}  // namespace qui
