/*
 * Decides whether an operator may use a command by reading one character of the role's rights
 * text. Both checks take the same path: module and position are tested first, the administrator
 * role passes without a look at its text, and another role's text is read from the database. The
 * check of the current operator puts a warehouse test before that read.
 */
#include "core/rights.h"

#include <QStringList>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"

namespace {

// The module columns of jxc_role; only these are ever put into a statement.
bool isModuleColumn(const QString& module) {
  // A column name cannot be bound as a parameter and goes into the statement through arg(), so
  // this list, matched with regard to case, limits what gets there.
  static const QStringList modules{QStringLiteral("cggl"), QStringLiteral("xsgl"), QStringLiteral("kcgl"),
                                   QStringLiteral("wlzk"), QStringLiteral("tjgl"), QStringLiteral("rcgl"),
                                   QStringLiteral("qtcz")};
  return modules.contains(module);
}

// With "101", position 2 is refused, and so is 4, past the end. Callers must rule out positions
// below 1, which would index before the text.
bool grants(const QString& rights, int position) {
  return position <= rights.size() && rights.at(position - 1) == u'1';
}

}  // namespace

bool ownsWarehouse(const QString& operatorSn) {
  // Whole entries only: operator 1 must not own a warehouse listed for operator 100001.
  return !queryValue(QStringLiteral("select 1 from jxc_ckxx where instr(',' || ck_asn, ',' || :sn || ',') > 0 limit 1"),
                     {{QStringLiteral("sn"), operatorSn}})
              .isEmpty();
}

bool checkRight(const QString& module, int position) {
  // Standing before the administrator's pass, this refuses an unknown module even to that role.
  if (!isModuleColumn(module) || position < 1) return false;
  if (curRoleSn == kAdministratorRole) return true;
  if (csCgyh == u"1" && !ownsWarehouse(curOperatorSn)) return false;
  const QString rights = queryValue(QStringLiteral("select [%1] from jxc_role where r_sn = :role").arg(module),
                                    {{QStringLiteral("role"), curRoleSn}});
  return grants(rights, position);
}

bool checkUserRight(const QString& module, int position, const QString& operatorName) {
  if (!isModuleColumn(module) || position < 1) return false;
  const QVariantMap params{{QStringLiteral("name"), operatorName}};
  const QString role = queryValue(QStringLiteral("select r_sn from jxc_admin where a_name = :name"), params);
  if (role.isEmpty()) return false;
  if (role == kAdministratorRole) return true;
  const QString rights = queryValue(QStringLiteral("select [%1] from jxc_role where r_sn = :role").arg(module),
                                    {{QStringLiteral("role"), role}});
  return grants(rights, position);
}

QString rightRefusalText(const QString& command) {
  QString text = QStringLiteral("您没有权限进行") + command;
  // A command that already ends in "！" gets no second one.
  if (!text.endsWith(u'！')) text += u'！';
  return text + QStringLiteral("\r\n\r\n或者没有可用的仓库。");
}
