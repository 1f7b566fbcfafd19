/*
 * Builds the supplier and customer selects and opens them on the data module's shared queries
 * Q_Ghsxx and Q_Khxx. The list functions narrow the rows by warehouse when scopedByWarehouse()
 * holds; openSupplierQuery and openCustomerQuery leave that condition out. The supplier functions
 * take turns on the one Q_Ghsxx, so an open replaces the rows of the one before.
 */
#include "core/partners.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/textsafety.h"
#include "core/warehousescope.h"
#include "platform/db/likepattern.h"

namespace {

const QString kOperatorParam = QStringLiteral("operator");

// The text begins with " and ", so it fits only behind an existing where condition; unscoped it is
// empty and %1 disappears. It names the parameter that scopeParams binds, so a statement and its
// values must be used together.
QString scopeClause(const QString& column) {
  return scopedByWarehouse() ? QStringLiteral(" and ") + warehouseScopeCondition(column, kOperatorParam) : QString();
}

QVariantMap scopeParams() { return scopedByWarehouse() ? QVariantMap{{kOperatorParam, curOperatorSn}} : QVariantMap{}; }

}  // namespace

QString supplierListStatement() {
  return QStringLiteral("select * from jxc_ghsxx where ghs_forbid = 0%1 order by id")
      .arg(scopeClause(QStringLiteral("ck_sn")));
}

QString customerListStatement() {
  return QStringLiteral(
             "select a.*, b.kt_name as ktname from jxc_khxx a inner join jxc_khtype b on a.kt_sn = b.kt_sn "
             "where a.kh_forbid = 0%1 order by a.id")
      .arg(scopeClause(QStringLiteral("a.ck_sn")));
}

QVariantMap partnerListParams() { return scopeParams(); }

void openSupplierList() { openQuery(F_DataModule->Q_Ghsxx, supplierListStatement(), scopeParams()); }

void openCustomerList() { openQuery(F_DataModule->Q_Khxx, customerListStatement(), scopeParams()); }

void openSupplierListMatching(const QString& text) {
  const QString key = safeName(text.trimmed());
  if (key.isEmpty()) return openSupplierList();
  // Names, contacts and phone numbers are stored as typed, the address shaped (safeText).
  QVariantMap params = scopeParams();
  params.insert(QStringLiteral("p"), qdb::containsPattern(key));
  params.insert(QStringLiteral("a"), qdb::containsPattern(safeText(key)));
  openQuery(F_DataModule->Q_Ghsxx,
            QStringLiteral("select * from jxc_ghsxx where ghs_forbid = 0%1 and (ghs_name like :p escape '\\' or "
                           "ghs_jm like :p escape '\\' or ghs_sn like :p escape '\\' or ghs_lxr like :p escape '\\' or "
                           "ghs_tele like :p escape '\\' or ghs_address like :a escape '\\') order by id")
                .arg(scopeClause(QStringLiteral("ck_sn"))),
            params);
}

void openSupplierQuery() {
  openQuery(F_DataModule->Q_Ghsxx, QStringLiteral("select * from jxc_ghsxx where ghs_forbid = 0 order by id"));
}

// The left join keeps a customer whose type row is missing, with a null ktname; the inner join in
// customerListStatement drops it.
void openCustomerQuery() {
  openQuery(
      F_DataModule->Q_Khxx,
      QStringLiteral("select a.*, b.kt_name as ktname from jxc_khxx a left join jxc_khtype b on a.kt_sn = b.kt_sn "
                     "where a.kh_forbid = 0 order by a.id"));
}
