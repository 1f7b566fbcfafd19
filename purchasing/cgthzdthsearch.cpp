/*
 * Provides the supplier-side filter dialog and its supplier picker. The filter knows the picker
 * only by class name, so the string passed to FilterDialog must match the class registered below.
 */
#include "purchasing/cgthzdthsearch.h"

#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgth_Zdth_Search, F_Cgth_Zdth_Search)
QUARROW_COMMAND_FORM(TF_Cgth_Zdth_Search_GhsSele, F_Cgth_Zdth_Search_GhsSele)

TF_Cgth_Zdth_Search::TF_Cgth_Zdth_Search(QWidget* parent)
    : docs::FilterDialog(docs::PartyKind::Supplier, u"TF_Cgth_Zdth_Search_GhsSele"_s, parent) {
  setObjectName(u"F_Cgth_Zdth_Search"_s);
}

TF_Cgth_Zdth_Search_GhsSele::TF_Cgth_Zdth_Search_GhsSele(QWidget* parent)
    : docs::PartyPickDialog(docs::PartyKind::Supplier, parent) {
  setObjectName(u"F_Cgth_Zdth_Search_GhsSele"_s);
}
