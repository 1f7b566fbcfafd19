#pragma once
// The supplier list 供货商信息 and its search dialog; the add and modify dialogs are in
// customersupplieredit.h, the types in ghsgltype.h, the copy from customers in ghsglcopy.h.
#include "basicdata/partners/customersupplierlist.h"
#include "platform/ui/forminstance.h"

class TF_Ghsgl : public PartnerListForm {
  Q_OBJECT
 public:
  explicit TF_Ghsgl(QWidget* parent = nullptr);
  void copyClick();
};

class TF_Ghsgl_Search : public PartnerSearchDialog {
  Q_OBJECT
 public:
  explicit TF_Ghsgl_Search(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Ghsgl, F_Ghsgl)
QUI_FORM_INSTANCE(TF_Ghsgl_Search, F_Ghsgl_Search)
