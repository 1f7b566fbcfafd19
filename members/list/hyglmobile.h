#pragma once
// The mobile-number export TF_Hygl_Mobile "导出手机号" of the member list: the group of
// members chosen, the text file named, the numbers written (members/list/mobileexport).
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QPushButton;
class QRadioButton;
class QSpinBox;

class TF_Hygl_Mobile : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Hygl_Mobile(QWidget* parent = nullptr);

  QRadioButton* rAll;
  QRadioButton* rJf;
  QRadioButton* rNoJf;
  QRadioButton* rSr;
  QSpinBox* tJf;
  QPushButton* btnOK;
  QPushButton* btnExit;

  void btnOKClick();

 protected:
  void formActivate() override;
};

QUI_FORM_INSTANCE(TF_Hygl_Mobile, F_Hygl_Mobile)
