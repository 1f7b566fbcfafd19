#pragma once
// "商品拆分捆绑" (TF_Cfkb): the split and the bundle on the wizard form (documents/wizardform.h):
// the entry of a new split and of a new bundle, the pending splits and bundles with their date
// change (TF_ModiDate), and the audited ones with their filter dialog (TF_Cfkb_Cx, one filter
// for both) and un-audit. The lists' unit costs, values and prints follow the cost right.
#include "documents/wizardform.h"
#include "platform/ui/forminstance.h"

class TF_Cfkb : public docs::WizardForm {
  Q_OBJECT
 public:
  explicit TF_Cfkb(QWidget* parent = nullptr);

 protected:
  void prepareShowing() override;

 private:
  // The controls of the list tabs under the names the split's and the bundle's each carry.
  void nameListTabs();
  // "高级查询": the filter dialog, whose boxes hold whichever button closed it.
  void advancedSearch(int kindIndex);
};

QUI_FORM_INSTANCE(TF_Cfkb, F_Cfkb)
