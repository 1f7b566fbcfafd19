/*
 * Sets the shared audit confirmation up for a pending sale by supplying its posting function, its
 * discount balancing and the question about the customer's prepayment.
 */
#include "sales/spxscheck.h"

#include "core/posting/postsale.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "sales/salerules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spxs_Check, F_Spxs_Check)

namespace sales {

const docs::AuditCheckKind& saleCheckKind() {
  static const docs::AuditCheckKind kind = [] {
    docs::AuditCheckKind k = docs::auditCheckKindOf(saleKind());
    k.sourceNumber = u"gl_djh2"_s;
    k.shortageCheck = true;
    k.post = postSale;
    k.balanceDiscount = balanceSaleDiscount;
    // An empty question means there is nothing to ask and counts as consent; otherwise the
    // operator's answer decides.
    k.consent = [](const QString& docNo, double paid) {
      const QString question = pendingPrepaymentQuestion(docNo, paid);
      return question.isEmpty() || qui::question(question);
    };
    return k;
  }();
  return kind;
}

}  // namespace sales

TF_Spxs_Check::TF_Spxs_Check(QWidget* parent) : docs::AuditCheckDialog(sales::saleCheckKind(), parent) {
  setObjectName(u"F_Spxs_Check"_s);
}
