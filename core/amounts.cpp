#include "core/amounts.h"

#include "core/rounding.h"
#include "core/sysparams.h"

using namespace Qt::StringLiterals;

bool isZeroMoney(double amount) { return engineRound(amount, moneyDecimals) == 0; }

QString roundedMoneySql(const QString& expr) { return u"round(ifnull(%1, 0), :md)"_s.arg(expr); }

QString moneyIsZeroSql(const QString& expr) { return roundedMoneySql(expr) + u" = 0"_s; }

QString moneyNotZeroSql(const QString& expr) { return roundedMoneySql(expr) + u" <> 0"_s; }

void bindMoneyDecimals(QVariantMap& params) { params.insert(u"md"_s, moneyDecimals); }

int stockValueDecimals() { return strToBool(csZjews) ? csJews.toInt() : moneyDecimals; }

void bindStockDecimals(QVariantMap& params) {
  params.insert(u"qd"_s, qtyDecimals);
  params.insert(u"vd"_s, stockValueDecimals());
}
