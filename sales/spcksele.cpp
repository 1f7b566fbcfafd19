/*
 * Gives the shared line dialog the goods issue's wording and its stock decision, which says
 * whether to go on and whether to close.
 */
#include "sales/spcksele.h"

#include "core/sysparams.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "sales/spckrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spck_Sele, F_Spck_Sele)

TF_Spck_Sele::TF_Spck_Sele(QWidget* parent)
    : docs::MovementLineDialog(sales::issueForm(), u"商品信息(商品出库)"_s, u"spck"_s, parent) {
  setObjectName(u"F_Spck_Sele"_s);
}

TF_Spck_Sele::StockVerdict TF_Spck_Sele::stockVerdict(double quantity, double stock) {
  // Issuing the entire stock is allowed: of 5, 5 passes and 6 goes on to csKc.
  if (quantity <= stock + 1e-9) return {};
  if (!strToBool(csKc)) {
    qui::info(u"出库数量不能大于库存数量！"_s);
    return {.goOn = false, .closes = true};
  }
  if (qui::question(u"出库数量大于库存数量，出库后库存会出现负数，继续吗？"_s)) return {};
  return {.goOn = false, .closes = true};
}

QString TF_Spck_Sele::notPositiveText() const { return u"数量必须大于0！"_s; }
