#pragma once
// The till decimals TF_Posxs_Xsws "系统小数位数设置": how many decimals the till's payment and
// return refund keep in the amount due (jxc_xtcs.cs_posfkws and its copy csPosfkws). An empty
// setting stands for 2, the column's default.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLineEdit;
class QPushButton;

class TF_Posxs_Xsws : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_Xsws(QWidget* parent = nullptr);

  QLineEdit* tws;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void FormActivate();
  void btnOKClick();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
};

QUI_FORM_INSTANCE(TF_Posxs_Xsws, F_Posxs_Xsws)
