/*
 * Sets up the stock-movement picker for warehousing-in, with its line dialog named by class, and
 * ties it to the form F_Cgrk.
 */
#include "purchasing/cgrkadd.h"

#include "platform/ui/formregistry.h"
#include "purchasing/cgrk.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgrk_Add, F_Cgrk_Add)

TF_Cgrk_Add::TF_Cgrk_Add(QWidget* parent)
    : docs::MovementPicker(purchasing::warehousingForm(), u"增加商品(商品入库)"_s, u"TF_Cgrk_Sele"_s, u"cgjh"_s,
                           parent) {
  setObjectName(u"F_Cgrk_Add"_s);
}

docs::MovementForm* TF_Cgrk_Add::form() const { return F_Cgrk(); }
