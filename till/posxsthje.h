#pragma once
// The refund dialog TF_Posxs_Thje "退货金额" of a till return: the refund total split over
// cash, bank card, voucher, WeChat and Alipay (no stored value), the change, a note and the
// receipt tick. F5 hands the split to the return screen, which saves the return; a saved return
// closes the dialog as accepted, a failure keeps it open with the split as typed.
#include <array>
#include <functional>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "till/tillreturn.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TF_Posxs_Thje : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_Thje(QWidget* parent = nullptr);

  QLabel* posyfje;  // the refund total
  QDoubleSpinBox* tfkje;
  QDoubleSpinBox* tyhk;
  QDoubleSpinBox* tdjq;
  QDoubleSpinBox* twxje;
  QDoubleSpinBox* tzfbje;
  QLineEdit* tnote;
  QLabel* zlje;  // the change
  QCheckBox* chkXp;
  QPushButton* btnOk;
  QPushButton* btnExit;

  // Sets the refund total, offered whole in cash, and what F5 runs with the split: true when
  // the return was saved.
  void prepare(double refund, int decimals, std::function<bool(const till::TillRefund&)> save);
  void FormActivate();
  void btnOkClick();
  void computeChange();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  std::array<QDoubleSpinBox*, 5> tenders() const { return {tfkje, tyhk, tdjq, twxje, tzfbje}; }
  QString refusal() const;

  double change_ = 0;  // the change, shown in zlje in the money format

  double refund_ = 0;
  std::function<bool(const till::TillRefund&)> save_;
};

QUI_FORM_INSTANCE(TF_Posxs_Thje, F_Posxs_Thje)
