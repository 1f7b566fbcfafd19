#pragma once
// The lines of a loan return before it is saved: the operator's rows of jxc_khjhsptmp, one per
// loan line still out, each with its days, rent and deposit to refund worked out as the
// return form opens. Nothing reaches the loan before the return is saved
// (posting::saveLoanReturn, core/posting/postloan.h).
#include <QString>

namespace relations {

// The loan being returned, with its customer and warehouse.
struct ReturnedLoan {
  QString loanNo;  // empty: no audited loan of that key
  QString loanDate;
  QString customerSn, customerName;
  QString warehouseSn, warehouseName;
};

// The audited loan of the number (oneLine false) or of the loan line's id (oneLine true).
ReturnedLoan loanToReturn(bool oneLine, const QString& key);

// Replaces the operator's staged lines by the still-out lines of the loan, or the one line,
// under the number: the quantity still out, rent per unit and day × days × that quantity, the
// deposit left and the part of it the rent leaves to refund (never below 0).
void stageReturn(bool oneLine, const QString& key, const QString& returnNo, double days);
// The staged lines take the number (a return re-dated before saving).
void renumberStagedReturn(const QString& returnNo);
void clearStagedReturn();

}  // namespace relations
