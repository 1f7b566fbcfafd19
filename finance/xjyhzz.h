#pragma once
// The transfer 转账 (TF_Xjyh_Zz) of the cash and bank journal: an amount out of one account
// into another, two pending rows under one XZ number. After a save openMode holds the number.
#include "finance/cashdialog.h"
#include "platform/ui/forminstance.h"

class TF_Xjyh_Zz : public finance::CashDialog {
  Q_OBJECT
 public:
  explicit TF_Xjyh_Zz(QWidget* parent = nullptr);

  QComboBox* comYhzh1;  // out of
  QComboBox* comYhzh2;  // into

 protected:
  void formActivate() override;
  bool save() override;
};

QUI_FORM_INSTANCE(TF_Xjyh_Zz, F_Xjyh_Zz)
