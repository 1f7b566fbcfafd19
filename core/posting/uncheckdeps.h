#pragma once
// The posting-engine and common routines the un-audit routines build on. Until the engine's
// own definitions are linked, the weak stand-ins at the end of uncheckcommon.cpp refuse loudly (the un-audit's
// transaction then rolls back), so a missing routine never passes for a done step.
#include <QString>

void recalcGoodsCost(const QString& rowId, const QString& leaveOut);
void rebalanceAccount(const QString& partner, const QString& kind, const QString& fromDate);
void rebalanceInvoices(const QString& partner, const QString& kind, const QString& fromDate);
void rebalanceCash(const QString& account, const QString& fromDate);
void ensureStockRows(const QString& period);
void updateStockSnapshot(const QString& warehouseSn, const QString& period);
