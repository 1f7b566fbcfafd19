/*
 * Binds the shared movement line dialog to the warehousing form's descriptor and registers the
 * form; the behaviour comes from the base class.
 */
#include "purchasing/warehousinglinedialog.h"

#include "platform/ui/formregistry.h"
#include "purchasing/warehousingrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgrk_Sele, F_Cgrk_Sele)

TF_Cgrk_Sele::TF_Cgrk_Sele(QWidget* parent)
    : docs::MovementLineDialog(purchasing::warehousingForm(), u"商品信息(商品入库)"_s, u"cgjh"_s, parent) {
  setObjectName(u"F_Cgrk_Sele"_s);
}
