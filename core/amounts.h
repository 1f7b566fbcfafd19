#pragma once
// Amounts of money at the money decimals of the system parameters (moneyDecimals).
//
// Every sum the shop stores (the running balances of the receivables and payables, invoice and
// cash ledgers, the partners' and members' balances, the stock values) is written rounded to the
// money decimals, and every test whether such an amount is zero, or is owed, compares at them:
// a sum of amounts that binary numbers cannot hold exactly (0.1 + 0.2 - 0.3) is no balance, and
// neither is such a residue that a file written before the rounding may still hold.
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
