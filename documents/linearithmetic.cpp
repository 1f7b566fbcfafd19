#include "documents/linearithmetic.h"

#include "core/rounding.h"
#include "core/sysparams.h"

namespace docs {

LineAmounts lineAmounts(double price, double quantity, double discount, double taxRate) {
  const bool roundTotals = strToBool(csZjews);
  const int totalDecimals = csJews.toInt();
  const double withTax = price * (1 + taxRate / 100);
  LineAmounts a;
  a.taxPrice = engineRound(withTax, moneyDecimals);
  a.amount = price * quantity * discount;
  a.tax = engineRound((a.taxPrice - price) * quantity * discount, moneyDecimals);
  a.total = withTax * discount * quantity;
  if (roundTotals) {
    a.amount = engineRound(a.amount, totalDecimals);
    a.total = engineRound(a.total, totalDecimals);
  }
  return a;
}

}  // namespace docs
