/*
 * Turns the operator's role and two system switches into yes/no answers, and builds the SQL
 * fragment that narrows a list when the first answer is yes.
 */
#include "core/warehousescope.h"

#include <QStringList>

#include "core/globals.h"
#include "core/rights.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"

bool scopedByWarehouse() { return strToBool(csShtc) && curRoleSn != kAdministratorRole; }

bool boundToOwnWarehouses() { return csCgyh == u"1" && curRoleSn != kAdministratorRole; }

QString warehouseScopeCondition(const QString& column, const QString& operatorParam) {
  // Both names are pasted into the SQL text, so each goes through plainName; "a.ck_sn" is checked
  // as "a" and "ck_sn".
  for (const QString& part : column.split(u'.')) plainName(part);
  plainName(operatorParam);
  // Every entry of ck_asn ends with ",", so "," + number + "," matches whole entries only.
  return QStringLiteral(
             "(%1 = '-1' or %1 in (select ck_sn from jxc_ckxx "
             "where instr(',' || ck_asn, ',' || :%2 || ',') > 0))")
      .arg(column, operatorParam);
}
