#pragma once
// Who may touch administrators in the operator list. Holding the operator right (qtcz 6) lets
// an operator maintain ordinary operators; only an operator of the administrator role may
// give an operator that role, or change, copy or delete an operator who has it (the built-in
// admin and its password among them).
#include <QString>

// The built-in operator.
inline const QString kBuiltInOperator = QStringLiteral("100001");

inline const QString kGrantAdminRoleRefusal = QStringLiteral("只有系统管理员才能把操作员设为系统管理员角色！");
inline const QString kModifyAdminRefusal = QStringLiteral("只有系统管理员才能修改系统管理员！");
inline const QString kCopyAdminRefusal = QStringLiteral("只有系统管理员才能复制系统管理员！");
inline const QString kDeleteAdminRefusal = QStringLiteral("只有系统管理员才能删除系统管理员！");

// True when the logged-in operator's role is the administrator role.
bool currentIsAdministrator();
// True when the current operator may act on (modify, copy, delete) an operator of the role.
bool mayTouchOperatorOfRole(const QString& roleSn);
// True when the current operator may give an operator the role.
bool mayGrantRole(const QString& roleSn);
