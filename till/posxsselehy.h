#pragma once
// The member lookup TF_Posxs_SeleHy "选择会员": the cashier types or scans a card, telephone or
// mobile number and the member's password, and F5 attaches that member to the open sale (the
// till window's member labels, passKey and the lines priced for him); an empty number takes
// the member off. This file also hands the till window its member key (posHy).
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLineEdit;
class QPushButton;
class TF_PosMainForm;

class TF_Posxs_SeleHy : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_SeleHy(QWidget* parent = nullptr);

  QLineEdit* tbh;   // card, telephone or mobile number
  QLineEdit* tpwd;  // the member's password
  QPushButton* btnSave;
  QPushButton* btnExit;

  void FormActivate();
  void btnSaveClick();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;
};

QUI_FORM_INSTANCE(TF_Posxs_SeleHy, F_Posxs_SeleHy)

namespace till {
// The member key: the lookup, then the bottom panel, the lines and the total shown afresh.
// Cancelling keeps the member attached before, his balance and panel included.
void posHy(TF_PosMainForm& till);
}  // namespace till
