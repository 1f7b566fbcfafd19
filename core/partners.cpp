#include "core/partners.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/warehousescope.h"

namespace {

const QString kOperatorParam = QStringLiteral("operator");

QString scopeClause(const QString& column) {
  return scopedByWarehouse() ? QStringLiteral(" and ") + warehouseScopeCondition(column, kOperatorParam) : QString();
}

QVariantMap scopeParams() {
  return scopedByWarehouse() ? QVariantMap{{kOperatorParam, curOperatorSn}} : QVariantMap{};
}

}  // namespace

QString supplierListStatement() {
  return QStringLiteral("select * from jxc_ghsxx where ghs_forbid = 0%1 order by id").arg(scopeClause(QStringLiteral("ck_sn")));
}

QString customerListStatement() {
  return QStringLiteral("select a.*, b.kt_name as ktname from jxc_khxx a inner join jxc_khtype b on a.kt_sn = b.kt_sn "
                        "where a.kh_forbid = 0%1 order by a.id")
      .arg(scopeClause(QStringLiteral("a.ck_sn")));
}

void openSupplierList() { openQuery(F_DataModule->Q_Ghsxx, supplierListStatement(), scopeParams()); }

void openCustomerList() { openQuery(F_DataModule->Q_Khxx, customerListStatement(), scopeParams()); }
