#pragma once
// A payment open at this till, noted in the workstation's settings file from the moment the
// payment dialog opens until the sale is done with (saved, its receipt printed and the next
// sale begun, or the payment cancelled). A till that died in a payment finds the note at its
// next start and tells the cashier what became of the sale: its lines brought back to be paid
// again, or the sale saved, with its number and amount.
#include <QString>
#include <optional>

namespace till {

struct OpenPayment {
  QString saleNo;
  QString cashier;
  QString memberSn;  // the member attached to the sale, empty without one
  QString openedAt;  // "yyyy-MM-dd HH:mm:ss"
};

void notePaymentOpen(const OpenPayment& payment);
void notePaymentDone();
std::optional<OpenPayment> paymentLeftOpen();

struct PaymentOutcome {
  enum class Kind { Nothing, Unpaid, Saved };
  Kind kind = Kind::Nothing;
  QString saleNo;
  double amount = 0;  // a saved sale's paid amount (pos_sfje)
};

// What became of the payment left open (run by its cashier): the till sale of its number, or
// the cashier's sale saved since it opened under a number of its own (its lines moved there
// when others held the sale's); else its lines under the number, which an earlier run of this
// till left, taken up by the sale window to be paid again.
PaymentOutcome settleLeftPayment(const OpenPayment& payment);

// What the restarted till tells the cashier; `total` is the brought-back sale's total as shown.
QString unpaidSaleMessage(const QString& saleNo, const QString& total);
QString savedSaleMessage(const QString& saleNo, double amount);

}  // namespace till
