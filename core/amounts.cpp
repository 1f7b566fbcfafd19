/*
 * Rounds and compares amounts at the decimals of the system parameters, in C++ through qnum and in
 * statements through SQL text with named placeholders. The decimals are read at each call, so a
 * changed setting applies from the next call on.
 */
#include "core/amounts.h"

#include "core/sysparams.h"
#include "platform/db/field.h"

using namespace Qt::StringLiterals;

double roundMoney(double value) { return qnum::roundHalfAway(value, moneyDecimals); }

double roundQty(double value) { return qnum::roundHalfAway(value, qtyDecimals); }

double roundStockValue(double value) { return qnum::roundHalfAway(value, stockValueDecimals()); }

// With csZjews on and csJews at 1, 12.34 becomes 12.3. With csZjews off the value passes through
// unrounded, whereas stockValueDecimals then falls back to the money decimals.
double roundTotal(double value) { return strToBool(csZjews) ? qnum::roundHalfAway(value, csJews.toInt()) : value; }

double moneyOf(const QVariant& column) { return roundMoney(qdb::Field(column).asNumber()); }

bool sameMoney(double a, double b) { return qnum::sameAt(a, b, moneyDecimals); }

bool isZeroMoney(double amount) { return qnum::isZeroAt(amount, moneyDecimals); }

bool isZeroQty(double quantity) { return qnum::isZeroAt(quantity, qtyDecimals); }

QString roundedMoneySql(const QString& expr) { return u"round(ifnull(%1, 0), :md)"_s.arg(expr); }

// A null amount meets this condition, since ifnull makes it 0 before the comparison.
QString moneyIsZeroSql(const QString& expr) { return roundedMoneySql(expr) + u" = 0"_s; }

QString moneyNotZeroSql(const QString& expr) { return roundedMoneySql(expr) + u" <> 0"_s; }

void bindMoneyDecimals(QVariantMap& params) { params.insert(u"md"_s, moneyDecimals); }

int stockValueDecimals() { return strToBool(csZjews) ? csJews.toInt() : moneyDecimals; }

void bindStockDecimals(QVariantMap& params) {
  params.insert(u"qd"_s, qtyDecimals);
  params.insert(u"vd"_s, stockValueDecimals());
}
