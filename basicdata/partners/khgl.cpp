/*
 * Builds the customer list and its search dialog by giving the shared frames customerKind().
 */
#include "basicdata/partners/khgl.h"

#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Khgl, F_Khgl)
QUARROW_COMMAND_FORM(TF_Khgl_Search, F_Khgl_Search)

TF_Khgl::TF_Khgl(QWidget* parent) : PartnerListForm(customerKind(), parent) { setObjectName(u"F_Khgl"_s); }

// The list is looked up when criteria are applied, not at construction.
TF_Khgl_Search::TF_Khgl_Search(QWidget* parent)
    : PartnerSearchDialog(
          customerKind(), [] { return static_cast<PartnerListForm*>(F_Khgl()); }, parent) {
  setObjectName(u"F_Khgl_Search"_s);
}
