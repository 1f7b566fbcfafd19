#include "coreui/verdictprompt.h"

#include "platform/ui/prompt.h"

namespace coreui {

posting::Verdict settleWithOperator(const VerdictCall& call, posting::Consent given, Refusals refusals) {
  for (;;) {
    const posting::Verdict verdict = call(given);
    if (verdict.isRefused() && refusals == Refusals::Shown) qui::info(verdict.text, qui::kSystemTitle);
    if (!verdict.isQuestion()) return verdict;
    // A question consented already and put again would ask for ever: the routine's fault.
    if (given.has(verdict.question) || !qui::question(verdict.text, qui::kReminderTitle)) return verdict;
    given = given.with(verdict.question);
  }
}

}  // namespace coreui
