#pragma once
// Goods lent to customers: the audit of a loan (JH), the return of lent goods (an audited HH
// document that puts them back into stock, raises each loan line's returned quantity and used
// deposit and books the rent as income), and the conversion of a loan line's goods still out
// into a sale (an HH document flagged as sold, the rent deducted from the deposit as income,
// and an audited sale posted through postSale). Each runs in one transaction, a savepoint
// inside its caller's; a refusal (PostingRefused) comes before anything is written.
#include <QString>

namespace posting {

// Posts a loan its audit marked audited: each line's id2 is its own id, one "jh" ledger row
// per line, the goods leave the warehouse's stock (a goods without a stock row there gets one
// of negative quantity at the line's price), g_kc and the month row of the loan's month go
// down, the cost is walked. A stock shortage is refused while negative stock is not allowed.
void postCustomerLoan(const QString& docNo);

// A return of the operator's staged lines (jxc_khjhsptmp under a_name).
struct LoanReturn {
  QString date;  // "yyyy-MM-dd"
  QString customerSn;
  QString warehouseSn;  // the loan's
  QString handlerSn;
  QString note;  // as typed
};

// Saves the staged lines as an audited return numbered for its date and posts it; returns
// the number. Refused when nothing is staged, a loan line is no longer audited or fewer of
// its goods are still out than staged.
QString saveLoanReturn(const LoanReturn& request);

// The sale of what one loan line still has out.
struct LoanConversion {
  qint64 loanLineId = 0;
  double quantity = 0;  // the still-out quantity the form showed
  QString date;         // "yyyy-MM-dd"
  QString handlerSn;
  QString note;  // as typed
  QString account;
  double unitPrice = 0;
  double retailPrice = 0;
  double paid = 0;
  double deductedDeposit = 0;  // the rent retained, 0 when waived
  double days = 0;
  int settleMode = 0;  // 0 "按实付款结算", 1 "余款记入应收帐"
};

struct ConversionNumbers {
  QString returnNo;
  QString saleNo;
};

// Writes the return half (numbered by today) and the sale (numbered by the date) and posts
// both. Refused when the loan is no longer audited or the line's still-out quantity is no
// longer the one shown (settled, returned or sold meanwhile).
ConversionNumbers convertLoanLine(const LoanConversion& request);

// The two halves of a conversion name the loan and nothing of each other: a sale whose gl_djh2
// is the loan's number and a return line flagged "销售" under that loan. They are paired by
// what the conversion wrote into both (customer, date, goods and quantity sold), the earlier
// sale with the earlier return where two conversions of one loan look alike. The return of a
// conversion's sale (an audited one), empty when the sale is no conversion or its return is gone.
QString conversionReturnOf(const QString& saleNo);
// The sale a conversion wrote with the return, audited or not; empty for a plain return.
QString conversionSaleOf(const QString& returnNo);

}  // namespace posting
