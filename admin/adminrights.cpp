/*
 * Compares role numbers with the administrator's: other roles pass for everyone, the administrator
 * role only when curRoleSn holds it too.
 */
#include "admin/adminrights.h"

#include "core/globals.h"
#include "core/rights.h"

bool currentIsAdministrator() { return curRoleSn == kAdministratorRole; }

bool mayTouchOperatorOfRole(const QString& roleSn) { return roleSn != kAdministratorRole || currentIsAdministrator(); }

bool mayGrantRole(const QString& roleSn) { return roleSn != kAdministratorRole || currentIsAdministrator(); }
