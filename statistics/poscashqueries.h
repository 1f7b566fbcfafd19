#pragma once
// The statements of the money taken at the till outside its tickets: the cash put into and
// taken out of the tills (jxc_crk), and the mobile-payment records (jxc_wxfk). Values are
// bound.
#include <QString>
#include <QVariantMap>

#include "queries/searchterms.h"

namespace statistics {

// Cash in ("r") and out ("c") of the period, of the cashier when one is given, newest first:
// the amount under rkje or ckje, the kind text under dnote.
QString cashMovementsStatement(const queries::PeriodBounds& period, const QString& cashier, QVariantMap& params);

enum class MobileWallet { Any, WeChat, Alipay };
// The records of the period whose document number or operator contains the key, of the
// wallet (WeChat takes the records without a trade type too), newest first; the amount in
// yuan under xsje.
QString mobilePaymentsStatement(const queries::PeriodBounds& period, const QString& key, MobileWallet wallet,
                                QVariantMap& params);

}  // namespace statistics
