#include "purchasing/purchasechecks.h"

#include "core/posting/postpurchase.h"
#include "platform/ui/formregistry.h"
#include "purchasing/receiptrules.h"
#include "purchasing/returnrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgjh_Check, F_Cgjh_Check)
QUARROW_COMMAND_FORM(TF_Cgth_Check, F_Cgth_Check)

namespace {

// The receipt settles by the combo: what is left unpaid becomes its discount or stays owed.
docs::AuditCheckKind receiptCheck() {
  docs::AuditCheckKind k = docs::auditCheckKindOf(purchasing::receiptKind());
  k.sourceNumber = u"j_sn2"_s;
  k.post = postPurchaseReceipt;
  k.balanceDiscount = balancePurchaseDiscount;
  return k;
}

// The return's rest is always owed, and its goods must be in stock.
docs::AuditCheckKind returnCheck() {
  docs::AuditCheckKind k = docs::auditCheckKindOf(purchasing::returnKind());
  k.fixedSettlement = u"余款记入应付帐款"_s;
  k.shortageCheck = true;
  k.post = [](const QString& docNo) { postPurchaseReturn(docNo); };
  return k;
}

}  // namespace

TF_Cgjh_Check::TF_Cgjh_Check(QWidget* parent) : docs::AuditCheckDialog(receiptCheck(), parent) {
  setObjectName(u"F_Cgjh_Check"_s);
}
TF_Cgth_Check::TF_Cgth_Check(QWidget* parent) : docs::AuditCheckDialog(returnCheck(), parent) {
  setObjectName(u"F_Cgth_Check"_s);
}
