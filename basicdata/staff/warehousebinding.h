#pragma once
// The warehouse lists ("绑定仓库：" comCk) of the customer, supplier and staff dialogs and the
// narrowing of the customer, supplier and staff lists by the warehouses an operator owns. An
// operator owns a warehouse when its operator list ck_asn holds the operator's number as a
// whole entry ("1" never matches "10,"); the administrator role is never narrowed.
#include <QString>
#include <QVariantMap>

class QComboBox;

// The caption and key of the item that stands for every warehouse.
inline const QString kAllWarehousesName = QStringLiteral("所有仓库");

// For customers and suppliers: with csCgyh "1" outside the administrator role, the owned
// warehouses in id order, then "所有仓库"; otherwise "所有仓库" first, then every warehouse.
void fillPartnerWarehouseCombo(QComboBox* combo);
// For staff: with csShtc on outside the administrator role, the owned warehouses only;
// otherwise "所有仓库" first, then every warehouse.
void fillStaffWarehouseCombo(QComboBox* combo);
// Whether the "绑定仓库：" field and the "所属仓库" column are shown (csShtc on).
bool warehouseBindingShown();

// A statement fragment " and <cond>" narrowing the rows of a list by their warehouse column
// when scopedByWarehouse(), else empty; its parameters go into params.
QString warehouseScopeClause(const QString& column, QVariantMap& params);
