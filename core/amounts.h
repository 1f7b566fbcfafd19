#pragma once
// Stored sums at the decimals of the system parameters: money at the money decimals
// (moneyDecimals), quantities at the quantity decimals (qtyDecimals), stock values at the
// decimals of totals (stockValueDecimals).
//
// Every sum the shop stores (the running balances of the receivables and payables, invoice and
// cash ledgers, the partners' and members' balances, the stock rows, the goods' stock and the
// month rows) is written rounded to its decimals, and every test whether a money amount is zero,
// or is owed, compares at the money decimals: a sum of amounts that binary numbers cannot hold
// exactly (0.1 + 0.2 - 0.3) is no balance, and neither is such a residue that a file written
// before the rounding may still hold.
#include <QString>
#include <QVariantMap>

// The amount is 0 at the money decimals (the engine's rounding).
bool isZeroMoney(double amount);

// Statement text of expr (null read as 0) rounded to the money decimals, and the conditions that
// it is or is not 0 there. The statement takes the decimals as :md (bindMoneyDecimals).
QString roundedMoneySql(const QString& expr);
QString moneyIsZeroSql(const QString& expr);
QString moneyNotZeroSql(const QString& expr);
// Adds :md, the money decimals, to the statement's values.
void bindMoneyDecimals(QVariantMap& params);

// The decimals of stock values: those kept in rounded totals while totals are rounded (csZjews,
// csJews), else the money decimals.
int stockValueDecimals();
// Adds :qd, the quantity decimals, and :vd, the stock values' decimals, to the statement's values.
void bindStockDecimals(QVariantMap& params);
