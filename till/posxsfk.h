#pragma once
// The till's payment dialog TF_Posxs_Fk "付款": the amount due of the open sale split over
// cash, stored value, bank card, voucher, WeChat and Alipay, each typed as collected (the
// dialog talks to no payment service), an optional round-off within the cashier's limit, the
// change, and on F5 the sale completed in one transaction (till/tillsale.h), then the
// receipt, the display and the next sale.
#include <array>

#include "platform/report/report.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TF_Posxs_Fk : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_Fk(QWidget* parent = nullptr);

  QLabel* yfje;  // the amount due
  QDoubleSpinBox* tfkje;
  QDoubleSpinBox* tczk;
  QDoubleSpinBox* tyhk;
  QDoubleSpinBox* tdjq;
  QDoubleSpinBox* twxje;
  QDoubleSpinBox* tzfbje;
  QDoubleSpinBox* tmlje;
  QLineEdit* tnote;
  QLabel* zhje;  // the member's stored-value balance
  QLabel* zlje;  // the change
  QCheckBox* chkXp;
  QLineEdit* txp;
  QDoubleSpinBox* tmlje2;  // the cashier's maximum round-off (hidden)
  QPushButton* btnSave;
  QPushButton* btnExit;
  qreport::Report frxReport1;

  void FormActivate();
  void btnSaveClick();
  void btnExitClick() { reject(); }
  void tmljeKeyUp();
  void computeChange();
  double amountDue() const { return due_; }

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The six tenders in the order the round-off takes from them.
  std::array<QDoubleSpinBox*, 6> tenders() const { return {tfkje, tczk, tyhk, tdjq, twxje, tzfbje}; }
  QList<QWidget*> enterOrder() const;
  // The refusal text of the save's checks, empty when the payment may be saved.
  QString refusal() const;
  void finishSale(const QString& saleNo);
  // The change kept and shown: "15.00", "-5.00" while the tenders fall short.
  void showChange(double change);

  double due_ = 0;
  double balance_ = 0;  // the member's stored value, shown in zhje
  double change_ = 0;   // the change, shown in zlje in the money format
  bool holdChange_ = false;
};

QUI_FORM_INSTANCE(TF_Posxs_Fk, F_Posxs_Fk)

namespace till {
// The amount due of a total as the till shows it, cut (never rounded) to the till's payment
// decimals ("0": the whole part; empty: 2).
double amountDueOfTotal(const QString& totalText, const QString& decimals);
}  // namespace till
