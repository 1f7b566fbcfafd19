#pragma once
// Terms the statements of the till's views share: the period on a date-time text column and
// the warehouse binding of an operator under csCgyh.
#include <QString>
#include <QVariantMap>

#include "queries/searchterms.h"

namespace statistics {

// "column >= :d1 and column <= :d2", the bounds in params.
QString periodCondition(const QString& column, const queries::PeriodBounds& period, QVariantMap& params);
// " and " the binding of the warehouse column to the operator's warehouses (whole entries of
// ck_asn) when operators are bound to warehouses (csCgyh "1") and the operator is not an
// administrator; empty otherwise.
QString ownWarehousesOnly(const QString& column, QVariantMap& params);

}  // namespace statistics
