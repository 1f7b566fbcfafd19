#pragma once
// The operator's side of a verdict (core/posting/verdict.h): the routine's questions are put
// (titled "信息提醒") and each Yes calls it again with that answer; a refusal is shown (titled
// "系统提示"). The engine's routines ask nothing themselves; the forms run them through this.
#include <functional>

#include "core/posting/verdict.h"

namespace coreui {

// A routine run with the consent given so far.
using VerdictCall = std::function<posting::Verdict(const posting::Consent& consent)>;

enum class Refusals { Shown, Kept };

// Runs `call` until it is done, untouched or refused, or the operator answers No (then the
// question's verdict comes back: nothing was written). `given` is consented up front.
posting::Verdict settleWithOperator(const VerdictCall& call, posting::Consent given = {},
                                    Refusals refusals = Refusals::Shown);

}  // namespace coreui
