/*
 * Builds the audit confirmation of a pending customer return: the return's document kind becomes
 * an audit-check kind, reworded from receiving to paying out and posted through postSaleReturn.
 */
#include "sales/xsthcheck.h"

#include "core/posting/postsale.h"
#include "platform/ui/formregistry.h"
#include "sales/xsthrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Xsth_Check, F_Xsth_Check)

namespace sales {

// The dialog speaks of what the shop pays back: "应付金额：", "实付金额：", "付款账户：".
const docs::AuditCheckKind& saleReturnCheckKind() {
  // Built on the first call and then shared, so the reference handed out stays valid.
  static const docs::AuditCheckKind kind = [] {
    docs::AuditCheckKind k = docs::auditCheckKindOf(saleReturnKind());
    k.dueLabel = u"应付金额："_s;
    k.paidLabel = u"实付金额："_s;
    k.accountLabel = u"付款账户："_s;
    k.fixedSettlement = u"余款记入应收帐款"_s;
    k.post = postSaleReturn;
    return k;
  }();
  return kind;
}

}  // namespace sales

TF_Xsth_Check::TF_Xsth_Check(QWidget* parent) : docs::AuditCheckDialog(sales::saleReturnCheckKind(), parent) {
  setObjectName(u"F_Xsth_Check"_s);
}
