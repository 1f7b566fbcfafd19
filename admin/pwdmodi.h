/*
 * Declares the dialog that shows the operator's name and takes the old password once and the new
 * one twice.
 */
#pragma once
// The logged-in operator changes his own password.
#include "platform/ui/forminstance.h"
#include "platform/ui/recorddialog.h"

class QLabel;
class QLineEdit;

class TF_PwdModi : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit TF_PwdModi(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  QLabel* operatorName_;
  QLineEdit* tOldPwd_;
  QLineEdit* tnewpwd_;
  QLineEdit* tnewpwd2_;
};

QUI_FORM_INSTANCE(TF_PwdModi, F_PwdModi)
