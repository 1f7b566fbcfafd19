#pragma once
// The binding of suppliers, customers and staff to warehouses: with csShtc on, an operator
// outside the administrator role sees only the rows bound to all warehouses ("-1") or to a
// warehouse whose operator list (ck_asn) holds the operator's number as a whole entry.
#include <QString>

// True when the current operator's lists are narrowed to the warehouses they own.
bool scopedByWarehouse();
// True when the current operator works in the warehouses they own alone: operators are bound
// to warehouses (csCgyh "1") and the operator is outside the administrator role.
bool boundToOwnWarehouses();
// A condition on the warehouse column of a row (e.g. "ck_sn" or "a.ck_sn") that keeps the
// rows the operator may use; the operator's number is the named parameter given (without
// its colon). The column is checked to be a plain (qualified) name.
QString warehouseScopeCondition(const QString& column, const QString& operatorParam);
