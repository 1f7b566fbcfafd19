#pragma once
// Amounts of money and quantities at the decimals of the system parameters: money at the money
// decimals (moneyDecimals), quantities at the quantity decimals (qtyDecimals), stock values at
// the decimals of totals (stockValueDecimals), a document's totals by the total rule
// (roundTotal).
//
// Every rounding, in code and inside statements (the SQL function round), is half away from
// zero on the magnitude after a nudge of 0.000000001 (platform/numeric/decimalround.h): -x
// rounds to exactly -(x rounded), so a return cancels its sale to the cent. The one other rule
// is the till's rounding of its line amounts and totals to the even neighbour (the SQL
// function round_even, qnum::roundHalfEven).
//
// Every sum the shop stores (the running balances of the receivables and payables, invoice and
// cash ledgers, the partners' and members' balances, the stock rows, the goods' stock and the
// month rows) is written rounded to its decimals, and every test whether a money amount is zero,
// owed or settled compares at the money decimals: a sum of amounts that binary numbers cannot
// hold exactly (0.1 + 0.2 - 0.3) is no balance, and neither is such a residue that a file
// written before the rounding may still hold.
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "platform/numeric/decimalround.h"

// Rounded to the money decimals, the quantity decimals and the stock values' decimals.
double roundMoney(double value);
double roundQty(double value);
double roundStockValue(double value);
// The total rule of a document's lines and paid amounts: to the decimals of totals (csJews)
// while totals are rounded (csZjews), else as it is.
double roundTotal(double value);

// An amount a column or field holds, at the money decimals; null and text that is no number
// read as 0.
double moneyOf(const QVariant& column);

// The two amounts are the same, or the amount is 0, at the money decimals; the quantity is 0
// at the quantity decimals.
bool sameMoney(double a, double b);
bool isZeroMoney(double amount);
bool isZeroQty(double quantity);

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
