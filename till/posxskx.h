#pragma once
// The customer-display port dialog TF_Posxs_Kx "客显设置": the port this workstation's display
// is on ("无" for none) and the device file that port is here, both kept in the workstation's
// settings file (till/workstation.h), the port also in jxc_poskx; four test amounts, each sent
// to the display by its "测试".
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TF_Posxs_Kx : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_Kx(QWidget* parent = nullptr);

  QComboBox* comDk;
  QLineEdit* tDevice;
  QLineEdit* tdj;
  QLineEdit* tzj;
  QLineEdit* tsk;
  QLineEdit* tzl;
  QPushButton* btnOK;
  QPushButton* btnExit;

  void FormActivate();
  void btnOKClick();
  void testAmount(QLineEdit* amount);

 protected:
  void formActivate() override;

 private:
  void showDevicePath(const QString& port);
};

QUI_FORM_INSTANCE(TF_Posxs_Kx, F_Posxs_Kx)
