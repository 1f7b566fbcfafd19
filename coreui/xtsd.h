#pragma once
// The lock screen TF_Xtsd: hides the work until the current operator types the password
// again. It has no close box; Esc and Alt+F4 do nothing, F5 unlocks.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TF_Xtsd : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Xtsd(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* lAdmin;
  QLineEdit* tpwd;
  QPushButton* btnOK;

  void FormActivate();
  void btnOKClick();

 protected:
  void formActivate() override { FormActivate(); }
  bool formKeyDown(QKeyEvent* event) override;
  // Only the password opens the screen.
  bool formCloseQuery() override { return false; }
};

QUI_FORM_INSTANCE(TF_Xtsd, F_Xtsd)
