#pragma once
// Rights of the operators' roles. jxc_role holds one text per menu module (cggl, xsgl, kcgl,
// wlzk, tjgl, rcgl, qtcz) with one character per right: position n "1" grants right n.
// Rights are read at every call, so a changed role takes effect at once.
#include <QString>

// The administrator role: every right, never bound to warehouses.
inline const QString kAdministratorRole = QStringLiteral("100001");

// True when the current operator's role grants right `position` (from 1) of the module.
// With operators bound to warehouses (csCgyh "1"), an operator who owns no warehouse is
// refused every right.
bool checkRight(const QString& module, int position);
// True when the role of the operator with that name grants the right; no warehouse test.
bool checkUserRight(const QString& module, int position, const QString& operatorName);
// True when a warehouse's operator list (ck_asn) holds the operator's number as an entry.
bool ownsWarehouse(const QString& operatorSn);

// The refusal of a command: "您没有权限进行" + the command + "！", an empty line and
// "或者没有可用的仓库。" (shown by coreui/rightrefusal.h).
QString rightRefusalText(const QString& command);
