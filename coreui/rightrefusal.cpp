/*
 * Turns a refused command into its refusal text and shows that.
 */
#include "coreui/rightrefusal.h"

#include "core/rights.h"
#include "platform/ui/prompt.h"

void showRightRefusal(const QString& command) { qui::info(rightRefusalText(command)); }
