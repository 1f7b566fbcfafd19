#pragma once
// Defaults a new document starts with, one-line lookups, the staff usage counters and the
// clearing of an operator's staging lines. Results are texts, empty when nothing is found.
#include <QString>
#include <QVariantMap>

// The staff row whose name is empty or null (the first by id), else the first staff row.
QString firstStaffSn();
QString firstStaffName();
// The first supplier in use (ghs_forbid 0) marked as default, else the first supplier in use.
QString defaultSupplierSn();
QString defaultSupplierName();
// The same over the customers (kh_default, kh_forbid).
QString defaultCustomerSn();
QString defaultCustomerName();
// The name of the first default warehouse, else of the first warehouse.
QString defaultWarehouseName();

// True when the first row of the table meeting the condition (a statement fragment of the
// calling code with named parameters) has a non-empty value in the field.
bool rowExists(const QString& table, const QString& field, const QString& condition, const QVariantMap& params = {});
// i_fieldid of the import dictionary (jxc_import) row for the table and the field's caption.
QString importFieldId(const QString& fieldName, const QString& tableName);
// The member level (hl_sn) a member reaches with the points added, when the member's level
// follows the points (hy_sj); else empty.
QString memberLevelAfterPoints(const QString& memberSn, double points);
// Today's weekday: "星期日 " ... "星期六 ", each with a trailing blank.
QString weekdayName();
// Deletes the current operator's staging lines (jxc_tempspxf).
void clearTempLines();

// Usage counters of a staff member: purchases (u_cgpl) and sales (u_xspl) handled.
void incPurchaseCount(const QString& staffSn);
void incSaleCount(const QString& staffSn);
