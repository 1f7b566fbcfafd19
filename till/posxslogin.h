#pragma once
// The supervisor authorisation TF_Posxs_Login: before cash in, cash out or a customer return
// an operator of the list proves with his password that the command may go ahead. On success
// authOperatorName and authRoleSn (till/posmainform.h) name him; the till window sets the
// caption to the command it guards and clears both around the call.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TF_Posxs_Login : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_Login(QWidget* parent = nullptr);

  QComboBox* comAdmin;
  QLineEdit* tpwd;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void FormActivate();
  void btnOKClick();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
};

QUI_FORM_INSTANCE(TF_Posxs_Login, F_Posxs_Login)
