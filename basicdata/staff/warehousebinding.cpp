/*
 * Fills the warehouse combos of the partner and staff dialogs and supplies the SQL that narrows
 * lists by warehouse. An operator who is narrowed is bound as a parameter and matched against
 * ck_asn; otherwise the combos offer every warehouse.
 */
#include "basicdata/staff/warehousebinding.h"

#include <QComboBox>

#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "core/warehousescope.h"
#include "coreui/combofill.h"

using namespace Qt::StringLiterals;

namespace {

const QString kOperatorParam = u"operator"_s;
// Every entry of ck_asn ends with ",", so "," + number + "," matches whole entries only.
const QString kOwnedCondition = u"instr(',' || ck_asn, ',' || :operator || ',') > 0"_s;

bool restricted() { return curRoleSn != kAdministratorRole; }

void fillEveryWarehouse(QComboBox* combo) {
  fillComboKeyed(combo, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s, kAllWarehousesName);
}

}  // namespace

void fillPartnerWarehouseCombo(QComboBox* combo) {
  // Partners follow csCgyh, whereas staff follow scopedByWarehouse(), so one combo can be narrowed
  // while the other is not.
  if (csCgyh == u"1"_s && restricted())
    fillComboKeyedWhereAllLast(combo, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s, kOwnedCondition,
                               kAllWarehousesName, {{kOperatorParam, curOperatorSn}});
  else
    fillEveryWarehouse(combo);
}

void fillStaffWarehouseCombo(QComboBox* combo) {
  if (scopedByWarehouse())
    fillComboKeyedWhere(combo, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s, kOwnedCondition, {},
                        {{kOperatorParam, curOperatorSn}});
  else
    fillEveryWarehouse(combo);
}

bool warehouseBindingShown() { return strToBool(csShtc); }

QString warehouseScopeClause(const QString& column, QVariantMap& params) {
  // Leaves params untouched when nothing is narrowed. Otherwise the caller's statement must
  // already have a where condition and must not use "operator" as a parameter of its own.
  if (!scopedByWarehouse()) return {};
  params.insert(kOperatorParam, curOperatorSn);
  return u" and "_s + warehouseScopeCondition(column, kOperatorParam);
}
