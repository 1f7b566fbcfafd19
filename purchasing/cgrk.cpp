/*
 * Runs the stock-movement form on the warehousing rules and descriptor, adding the supplier to the
 * save request.
 */
#include "purchasing/cgrk.h"

#include "core/globals.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgrk, F_Cgrk)

namespace {

purchasing::WarehousingRules& warehousingRules() {
  static purchasing::WarehousingRules rules;
  return rules;
}

}  // namespace

TF_Cgrk::TF_Cgrk(QWidget* parent) : docs::MovementForm(warehousingRules(), purchasing::warehousingForm(), parent) {
  setObjectName(u"F_Cgrk"_s);
}

docs::SaveRequest TF_Cgrk::saveRequest() {
  docs::SaveRequest r = docs::MovementForm::saveRequest();
  // The base request comes first and is only extended; curGhsSn is read at the moment of saving.
  r.values.insert(purchasing::kSupplier, curGhsSn);
  return r;
}
