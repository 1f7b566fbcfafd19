#pragma once
// The statements of the till's sales ranking: the posted ledger rows of the till's sales and
// returns (kinds "xs" and "xt" marked gl_fdmc "99") of a period, summed per goods, per cashier
// and per goods class into quantity (sl), sales (zje), gross profit (lr) and the margin rate
// (lrl: profit × 100 / sales to 2 decimals, 0 without sales). Values are bound.
#include <QString>
#include <QVariantMap>

#include "queries/searchterms.h"

namespace statistics {

// Per goods whose code, name or short code contains the text, in goods order.
QString rankingByGoodsStatement(const queries::PeriodBounds& period, const QString& goodsText, QVariantMap& params);
// Per cashier who is an operator (a_sn beside the name), of the cashier alone when one is
// given, the highest margin rate first.
QString rankingByCashierStatement(const queries::PeriodBounds& period, const QString& cashier, QVariantMap& params);
// Per class of the goods, of the class and its sub-classes (every class for an empty number),
// the highest margin rate first.
QString rankingByClassStatement(const queries::PeriodBounds& period, const QString& classSn, QVariantMap& params);

}  // namespace statistics
