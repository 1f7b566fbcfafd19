/*
 * Empties the hand-over strings through a list of their addresses; a new hand-over global must be
 * added there.
 */
#include "core/globals.h"

void clearHandOverGlobals() {
  for (QString* g : {&callerForm, &openMode, &openParam, &passKey, &passDjh, &passValue, &returnValue, &prinDjType,
                     &openPage, &dialogFlag, &passCustomerSn, &passReturnDjh, &payDjh, &passFlag, &passGoodsSn,
                     &curGhsSn, &importOrderDjh, &addedPartnerSn})
    g->clear();
}
