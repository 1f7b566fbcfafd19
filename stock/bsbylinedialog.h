#pragma once
// The line dialog of the loss and overflow documents (TF_Bsby_Sele, "商品信息(商品报损)" /
// "商品信息(商品报溢)"): the quantity and remark of one goods, for a line of the document being
// entered (openMode "bsby"), a staged row of the picker ("bsby_add", "bsby_modi") or a line of
// a pending document ("bsby_modish"). A quantity that is not above 0 is refused and the dialog
// stays open; a line's amount follows its price and the new quantity.
#include "documents/linedialogparts.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

class TF_Bsby_Sele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Bsby_Sele(QWidget* parent = nullptr);

  // "确定(F5)": false when refused.
  bool confirmLine();

  QLabel* gsn;
  QLabel* gname;
  QLabel* ggname;
  QLabel* dwname;
  QLabel* colorname;
  QLabel* gbz;
  QLabel* gsccs;
  QLabel* gkc;
  QDoubleSpinBox* tsl;
  QLineEdit* tnote;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
};

QUI_FORM_INSTANCE(TF_Bsby_Sele, F_Bsby_Sele)
