/*
 * Sets up the supplier list and its search dialog by giving the shared frames supplierKind(), and
 * adds a button for copying customers.
 */
#include "basicdata/partners/ghsgl.h"

#include <QPushButton>

#include "basicdata/partners/ghsglcopy.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Ghsgl, F_Ghsgl)
QUARROW_COMMAND_FORM(TF_Ghsgl_Search, F_Ghsgl_Search)

TF_Ghsgl::TF_Ghsgl(QWidget* parent) : PartnerListForm(supplierKind(), parent) {
  setObjectName(u"F_Ghsgl"_s);
  connect(addToolButton("btnCopy", u"复制"_s), &QPushButton::clicked, this, [this] { copyClick(); });
}

// Nothing is reopened here, because copyCurrent refreshes the supplier query itself when it is
// open.
void TF_Ghsgl::copyClick() { qui::runModal(*F_Ghsgl_Copy()); }

TF_Ghsgl_Search::TF_Ghsgl_Search(QWidget* parent)
    : PartnerSearchDialog(
          supplierKind(), [] { return static_cast<PartnerListForm*>(F_Ghsgl()); }, parent) {
  setObjectName(u"F_Ghsgl_Search"_s);
}
