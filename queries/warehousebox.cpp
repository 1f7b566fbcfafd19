/*
 * Fills a query form's warehouse box from jxc_ckxx and turns the item selected in it into a SQL
 * condition, with the key bound separately in params.
 */
#include "queries/warehousebox.h"

#include <QComboBox>

#include "core/globals.h"
#include "core/rights.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "coreui/combofill.h"

using namespace Qt::StringLiterals;

namespace queries {

void fillWarehouseBox(QComboBox* box, const QString& allCaption) {
  // Commas around both sides make whole entries match: operator "1" against the list "11,12" looks
  // for ",1," in ",11,12," and finds nothing.
  if (csCgyh == u"1"_s && curRoleSn != kAdministratorRole)
    fillComboKeyedWhere(box, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s,
                        u"instr(',' || ck_asn, ',' || :op || ',') > 0"_s, {}, {{u"op"_s, curOperatorSn}});
  else
    fillComboKeyed(box, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s, allCaption);
  box->setCurrentIndex(0);
}

QString warehouseCondition(const QComboBox* box, const QString& column, QVariantMap& params) {
  const QString key = getComboSn(box, box->currentIndex());
  if (key.isEmpty() || key == u"-1"_s) return {};
  // A column name cannot be bound as a parameter, so each dotted part goes through plainName
  // before it enters the SQL text.
  for (const QString& part : column.split(u'.')) plainName(part);
  params.insert(u"warehouse"_s, key);
  return column + u" = :warehouse"_s;
}

}  // namespace queries
