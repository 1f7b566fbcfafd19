#pragma once
// Cash in TF_Posxs_Rk "入款" and cash out TF_Posxs_Ck "出款": money put into or taken out of
// the drawer outside a sale, one jxc_crk row each, under the cashier and the supervisor who
// authorised it (a_name2). The two dialogs are one form told apart by their direction.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace till {

struct CashDirection {
  QString caption;       // "入款"
  QString prefix;        // "RK", the movement number's
  QString flag;          // crk_flag: "r" or "c"
  int amountLength = 8;  // characters the amount takes
};

// Writes the movement with the number shown, or the next free one when another till took it
// meanwhile, and its log line naming the supervisor; one transaction. Returns the number used.
QString recordCashMovement(const CashDirection& direction, const QString& shownNo, double amount,
                           const QString& supervisor);

}  // namespace till

class CashMovementForm : public qui::BaseForm {
  Q_OBJECT
 public:
  CashMovementForm(till::CashDirection direction, QWidget* parent);

  QLabel* a_name;
  QLabel* gldjh;
  QDoubleSpinBox* tje;  // the amount, in the money format
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void FormActivate();
  void btnOKClick();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  till::CashDirection direction_;
};

class TF_Posxs_Rk : public CashMovementForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_Rk(QWidget* parent = nullptr);
};

class TF_Posxs_Ck : public CashMovementForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_Ck(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Posxs_Rk, F_Posxs_Rk)
QUI_FORM_INSTANCE(TF_Posxs_Ck, F_Posxs_Ck)
