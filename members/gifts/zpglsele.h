#pragma once
// The points per piece of one gift TF_Zpgl_Sele "赠品设置": openMode "add" takes the current
// row of the gift management's available goods and puts it on the gift list, "modi" the
// current gift and changes its points only.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLabel;
class QPushButton;
class QSpinBox;

class TF_Zpgl_Sele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Zpgl_Sele(QWidget* parent = nullptr);

  QLabel* g_sn;
  QLabel* g_name;
  QLabel* gg_name;
  QLabel* dw_name;
  QLabel* g_sccs;
  QLabel* color_name;
  QLabel* g_kc;
  QLabel* g_bz;
  QSpinBox* tjf;
  QPushButton* btnOK;
  QPushButton* btnExit;

  void btnOKClick();

 protected:
  void formActivate() override;

 private:
  QString goodsSn_;
  bool adding_ = false;
};

QUI_FORM_INSTANCE(TF_Zpgl_Sele, F_Zpgl_Sele)
