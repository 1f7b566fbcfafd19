#pragma once
// The mobile-payment dialog "微信支付宝付款": the cashier scans the payment code the customer's
// phone wallet shows, the dialog sends a signed pay request to the gateway, shows its answer,
// records successful and pending payments in jxc_wxfk and can query a pending one. The sales
// form opens it through takeMobilePayment and takes the amount only when paid.
#include <memory>
#include <optional>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wxfk {
class Answer;
}

// What came of a payment dialog: whether the document's payment went through, and how much.
struct MobilePaymentResult {
  bool paid = false;
  double amount = 0;
};

// Shows the dialog for the document number and amount; `caller` names the opener ("spxs" the
// sales form; "pos" in rows an older till wrote) in the rows written. Sets and clears the hand-over globals.
MobilePaymentResult takeMobilePayment(const QString& docNo, double amount, const QString& caller);

class TF_Wxfk : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Wxfk(QWidget* parent = nullptr);

  // 付款(F5) and 付款查询(F6).
  void btnFkClick();
  void btnFkcxClick();
  // The outcome of the dialog's latest showing.
  MobilePaymentResult outcome() const { return outcome_; }
  // The order number whose payment waits for a query; empty when none does.
  const QString& pendingOrder() const { return pendingOrder_; }

  QLineEdit* tsqm;
  QLineEdit* tddh;
  QDoubleSpinBox* tzje;
  QPlainTextEdit* rfk;
  QLabel* lblWait;
  QPushButton* btnFk;
  QPushButton* btnFkcx;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  enum class Flag { Pay, Query };
  // The order number, refused with a message when it is not letters and digits.
  bool orderNumberOk(const QString& number);
  // Sends the body and shows the raw answer; nullopt after a transport failure (told).
  std::optional<wxfk::Answer> exchange(const QByteArray& body);
  void evaluate(const wxfk::Answer& answer, Flag flag);
  void showWaiting(bool waiting);

  std::unique_ptr<QObject> inputHold_;  // while waiting for the gateway
  MobilePaymentResult outcome_;
  QString pendingOrder_;
  double pendingAmount_ = 0;
};

QUI_FORM_INSTANCE(TF_Wxfk, F_Wxfk)
