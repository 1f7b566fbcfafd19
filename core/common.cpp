/*
 * Small lookups and updates on the shop's tables that forms can share: default staff, partners and
 * warehouse, existence checks, a member's level and usage counters. The default lookups try a
 * preferred row first and fall back to a wider query when that yields an empty value. Each call
 * runs its own statements and nothing is cached, so results follow the tables as they stand.
 */
#include "core/common.h"

#include "core/dbo.h"
#include "core/globals.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "platform/os/clock.h"

namespace {

// The fallback depends on the value, not on whether a row was found: a blank field in the
// preferred row also leads to the row with the lowest id.
QString firstStaffField(const QString& field) {
  const QString value = queryValue(
      QStringLiteral("select [%1] from jxc_user where ifnull(u_name, '') = '' order by id limit 1").arg(field));
  if (!value.isEmpty()) return value;
  return queryValue(QStringLiteral("select [%1] from jxc_user order by id limit 1").arg(field));
}

// The first row in use marked as default, else the first row in use.
QString defaultPartnerField(const QString& table, const QString& prefix, const QString& field) {
  // Table, prefix and field become part of the statement text, so they must stay fixed names such
  // as those passed below. A row whose forbid column is null fails "= 0" and so does not count as
  // in use.
  const QString value = queryValue(QStringLiteral("select [%1] from [%2] where %3_forbid = 0 and %3_default <> 0 "
                                                  "order by id limit 1")
                                       .arg(field, table, prefix));
  if (!value.isEmpty()) return value;
  return queryValue(
      QStringLiteral("select [%1] from [%2] where %3_forbid = 0 order by id limit 1").arg(field, table, prefix));
}

}  // namespace

QString firstStaffSn() { return firstStaffField(QStringLiteral("u_sn")); }
QString firstStaffName() { return firstStaffField(QStringLiteral("u_name")); }

QString defaultSupplierSn() {
  return defaultPartnerField(QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs"), QStringLiteral("ghs_sn"));
}
QString defaultSupplierName() {
  return defaultPartnerField(QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs"), QStringLiteral("ghs_name"));
}
QString defaultCustomerSn() {
  return defaultPartnerField(QStringLiteral("jxc_khxx"), QStringLiteral("kh"), QStringLiteral("kh_sn"));
}
QString defaultCustomerName() {
  return defaultPartnerField(QStringLiteral("jxc_khxx"), QStringLiteral("kh"), QStringLiteral("kh_name"));
}

QString defaultWarehouseName() {
  const QString name = queryValue(
      QStringLiteral("select ck_name from jxc_ckxx where ck_default <> 0 order by id limit 1"));
  if (!name.isEmpty()) return name;
  return queryValue(QStringLiteral("select ck_name from jxc_ckxx order by id limit 1"));
}

// Tests the field's value, not the mere presence of a row: a matching row whose field is empty
// gives false, so name a field that is always filled. The condition enters the statement as
// written; its values belong in params.
bool rowExists(const QString& table, const QString& field, const QString& condition, const QVariantMap& params) {
  QString sql = QStringLiteral("select [%1] from [%2]").arg(plainName(field), plainName(table));
  if (!condition.trimmed().isEmpty()) sql += QStringLiteral(" where ") + condition;
  return !queryValue(sql + QStringLiteral(" limit 1"), params).isEmpty();
}

QString importFieldId(const QString& fieldName, const QString& tableName) {
  return queryValue(
      QStringLiteral("select i_fieldid from jxc_import where i_fieldname = :field and i_tablename = :table"),
      {{QStringLiteral("field"), fieldName}, {QStringLiteral("table"), tableName}});
}

// Writes nothing: the points are added to the stored total only for the lookup, so call it before
// they are saved or they count twice. With 950 stored and 60 earned, 1010 selects a level running
// from 1000 to 1999. Both limits are inclusive, and where ranges overlap the lowest id wins. The
// result is empty when hy_sj is off or no range holds the total.
QString memberLevelAfterPoints(const QString& memberSn, double points) {
  const QVariantMap member{{QStringLiteral("sn"), memberSn}};
  const QString followsPoints = queryValue(QStringLiteral("select hy_sj from jxc_hyxx where hy_sn = :sn"), member);
  if (!strToBool(followsPoints)) return {};
  const double total =
      queryValue(QStringLiteral("select ifnull(hy_zjf, 0) from jxc_hyxx where hy_sn = :sn"), member).toDouble() +
      points;
  return queryValue(QStringLiteral("select hl_sn from jxc_hyfl where hl_jfxx <= :total and :total <= hl_jfsx "
                                   "order by id limit 1"),
                    {{QStringLiteral("total"), total}});
}

QString weekdayName() {
  static const char16_t* const names[] = {u"星期一 ", u"星期二 ", u"星期三 ", u"星期四 ",
                                          u"星期五 ", u"星期六 ", u"星期日 "};
  // dayOfWeek counts from 1 for Monday to 7 for Sunday, hence the - 1 and the order of the names.
  return QString::fromUtf16(names[qos::Clock::today().dayOfWeek() - 1]);
}

// Removes only the current operator's lines, so the lines other operators are working on stay.
void clearTempLines() {
  execSql(QStringLiteral("delete from jxc_tempspxf where a_name = :name"), {{QStringLiteral("name"), curOperatorName}});
}

// The sum is made inside the statement, so no count read earlier can overwrite a newer one; ifnull
// lets a null counter start at 1, as null + 1 would stay null.
void incPurchaseCount(const QString& staffSn) {
  execSql(QStringLiteral("update jxc_user set u_cgpl = ifnull(u_cgpl, 0) + 1 where u_sn = :sn"),
          {{QStringLiteral("sn"), staffSn}});
}

void incSaleCount(const QString& staffSn) {
  execSql(QStringLiteral("update jxc_user set u_xspl = ifnull(u_xspl, 0) + 1 where u_sn = :sn"),
          {{QStringLiteral("sn"), staffSn}});
}
