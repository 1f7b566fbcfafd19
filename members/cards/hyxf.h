#pragma once
// The top-up of one member TF_Hyxf "储值续费": the caller puts the member's key into openMode
// and shows it; the amount is paid through the payment window TF_Hygl_Sf and booked with its
// bonus, points and cash-journal row (members::topUpMember). After a booking callerForm is
// "ok" and the dialog closes. Both programs build it from this unit.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TF_Hyxf : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Hyxf(QWidget* parent = nullptr);

  QLabel* hy_bh;
  QLabel* hy_name;
  QLabel* hh_name;
  QLabel* hy_ye;
  QDoubleSpinBox* tje;
  QDoubleSpinBox* tsjje;
  QLineEdit* tnote;
  QCheckBox* chkXp;
  QPushButton* btnSave;
  QPushButton* btnExit;

  void btnSaveClick();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  void amountChanged();

  QString memberSn_;
  double factor_ = 1;
};

QUI_FORM_INSTANCE(TF_Hyxf, F_Hyxf)
