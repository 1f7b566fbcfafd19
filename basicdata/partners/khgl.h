#pragma once
// The customer list 客户信息 and its search dialog; the add and modify dialogs are in
// customersupplieredit.h, the type list in khgltype.h.
#include "basicdata/partners/customersupplierlist.h"
#include "platform/ui/forminstance.h"

class TF_Khgl : public PartnerListForm {
  Q_OBJECT
 public:
  explicit TF_Khgl(QWidget* parent = nullptr);
};

class TF_Khgl_Search : public PartnerSearchDialog {
  Q_OBJECT
 public:
  explicit TF_Khgl_Search(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Khgl, F_Khgl)
QUI_FORM_INSTANCE(TF_Khgl_Search, F_Khgl_Search)
