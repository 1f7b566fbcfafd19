#pragma once
// The posting-engine and common routines the un-audit routines build on. Until their own
// definitions are linked, the weak stand-ins at the end of uncheckcommon.cpp throw (the
// un-audit's transaction then rolls back), so a missing routine never passes for a done step.
#include <QString>

#include "core/posting/balances.h"
#include "core/posting/costwalk.h"

void ensureStockRows(const QString& period);
void updateStockSnapshot(const QString& warehouseSn, const QString& period);
