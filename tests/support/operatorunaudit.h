#pragma once
// An un-audit run as a form runs it: its questions go to the prompt service and each Yes
// calls it again with that answer; a refusal is shown.
#include "core/posting/uncheck.h"
#include "coreui/verdictprompt.h"

inline posting::Verdict unauditAsOperator(UncheckRoutine routine, const QString& docNo, posting::Consent given = {}) {
  return coreui::settleWithOperator([&](const posting::Consent& consent) { return routine(docNo, consent); }, given);
}
