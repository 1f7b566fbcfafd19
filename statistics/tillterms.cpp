/*
 * Produces SQL conditions for the till's statements and adds their bindings to the caller's map.
 */
#include "statistics/tillterms.h"

#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "core/warehousescope.h"

using namespace Qt::StringLiterals;

namespace statistics {

// The names d1 and d2 are fixed, so a second period in the same map would overwrite the first.
QString periodCondition(const QString& column, const queries::PeriodBounds& period, QVariantMap& params) {
  params.insert(u"d1"_s, period.from);
  params.insert(u"d2"_s, period.to);
  return column + u" >= :d1 and "_s + column + u" <= :d2"_s;
}

QString ownWarehousesOnly(const QString& column, QVariantMap& params) {
  if (csCgyh != u"1"_s || curRoleSn == kAdministratorRole) return {};
  params.insert(u"op"_s, curOperatorSn);
  return u" and "_s + warehouseScopeCondition(column, u"op"_s);
}

}  // namespace statistics
