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
    docs::AuditCheckKind k;
    k.header = u"jxc_lsxsd"_s;
    k.number = u"gl_djh"_s;
    k.date = u"ls_xsrq"_s;
    k.columnPrefix = u"ls"_s;
    k.partyTable = u"jxc_khxx"_s;
    k.partyKey = u"kh_sn"_s;
    k.partyName = u"kh_name"_s;
    k.partyLabel = u"客户名称："_s;
    k.dueLabel = u"应收金额："_s;
    k.paidLabel = u"实收金额："_s;
    k.accountLabel = u"收款账户："_s;
    k.collisionKind = u"XS"_s;
    k.sourceNumber = true;
    k.sourceColumn = u"gl_djh2"_s;
    k.shortageCheck = true;
    k.settleKind = u"xs"_s;
    k.post = postSale;
    k.balanceDiscount = balanceSaleDiscount;
    k.amountNeeds = {.priceRight = true};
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
