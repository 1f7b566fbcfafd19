#pragma once
// The text-message settings TF_Sms_Cs "短信参数定义": the signature, the gateway's account and
// password (masked, stored sealed), the top-up and consumption templates, and this
// installation's gateway scheme and host (kept in till.ini).
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TF_Sms_Cs : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Sms_Cs(QWidget* parent = nullptr);

  QLineEdit* tsign;
  QLineEdit* tuser;
  QLineEdit* tpwd;
  QComboBox* cbScheme;  // "http" or "https"
  QLineEdit* thost;
  QPlainTextEdit* tcznote;
  QPlainTextEdit* txfnote;
  QPlainTextEdit* thelp;
  QPushButton* btnOK;
  QPushButton* btnExit;

  void btnOKClick();

 protected:
  void formActivate() override;
  void formClose() override;
};

QUI_FORM_INSTANCE(TF_Sms_Cs, F_Sms_Cs)
