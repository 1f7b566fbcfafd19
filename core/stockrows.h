#pragma once
// Stock per warehouse (jxc_kcsp) and the monthly stock rows (jxc_kcjs).
#include <QString>

// kc_sl of the goods in the warehouse; "0" when there is no row.
QString stockQty(const QString& warehouseSn, const QString& goodsSn);
// Completes the rows of a period ("yyyy-MM"): every warehouse gets its stock row of the
// goods "00000000" and its month row of the period, and each month row takes the
// warehouse's stock quantity and value. Running it again adds nothing.
void ensureStockRows(const QString& period);
// The same, with the month row of the warehouse refreshed also when it is no longer one of
// the listed warehouses (each warehouse's stock is summed once).
void ensureStockRows(const QString& period, const QString& warehouseSn);
// Writes the warehouse's stock quantity (sum of kc_sl) and value (sum of kc_sl * kc_cbj)
// into its month row of the period, each at its decimals (core/amounts.h); an empty sum counts
// as 0. The sums come from the
// connection's kept copy of the warehouse's stock rows (core/posting/stocktotals.h), so a
// shop of many goods is not summed again row by row for every document.
void updateStockSnapshot(const QString& warehouseSn, const QString& period);
