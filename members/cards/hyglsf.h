#pragma once
// The payment window TF_Hygl_Sf "收费窗口": an amount a member pays into the card, split over
// cash, credit card, WeChat and Alipay, with the change; shared by the back office and the
// till. The caller sets the amount due (setAmountDue, shown in `yfje` in the money format) and
// the cash box, empties openMode and shows it; a confirmation sets openMode to "1" and closes. The window books
// nothing: the caller books the payment from its split (tender()) and prints the receipt
// when the print tick is set (its caller may hide the tick, the copies box and their label;
// closing shows them again).
#include "members/cards/storedvalue.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TF_Hygl_Sf : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Hygl_Sf(QWidget* parent = nullptr);

  QLabel* yfje;
  QDoubleSpinBox* tfkje;
  QDoubleSpinBox* tyhk;
  QDoubleSpinBox* twx;
  QDoubleSpinBox* tzfb;
  QLineEdit* tnote;
  QLabel* zlje;
  QCheckBox* chkXp;
  QLineEdit* txp;
  QLabel* Lxp;
  QPushButton* btnSave;
  QPushButton* btnExit;

  void setAmountDue(double amount);
  void btnSaveClick();
  // The split and the change as the operator left them.
  members::Tender tender() const;
  // Copies the print tick asks for: the whole part of the copies box, at least one.
  int receiptCopies() const;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  void computeChange();
  bool holdChange_ = false;
  double due_ = 0;
};

QUI_FORM_INSTANCE(TF_Hygl_Sf, F_Hygl_Sf)
