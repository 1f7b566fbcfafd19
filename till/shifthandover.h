#pragma once
// The cashier's shift handed over: what he took in a period, by payment kind, from the till's
// sales and returns (jxc_posxsd), the cash put in and taken out (jxc_crk) and the member
// top-ups he booked (jxc_hyxf); the hand-over recorded as one jxc_poshb row and its slip
// printed on the receipt roll.
#include <QString>
#include <optional>

namespace qreport {
class Report;
}

namespace till {

// A sum with nothing to add up.
inline const QString kNoSum = QStringLiteral("0");

// The sums as the database gives them (kNoSum where there is nothing to add up).
struct ShiftTotals {
  // Sales (documents due above 0).
  QString storedValue = kNoSum, cash = kNoSum, bankCard = kNoSum, voucher = kNoSum;
  QString roundOff = kNoSum, change = kNoSum, wechat = kNoSum, alipay = kNoSum, sales = kNoSum;
  QString returns = kNoSum;  // the due of the returns, negative
  QString cashOut = kNoSum, cashIn = kNoSum;
  // Member top-ups.
  QString topUpCash = kNoSum, topUpCard = kNoSum, topUpWechat = kNoSum, topUpAlipay = kNoSum;
  QString topUpChange = kNoSum, topUps = kNoSum;

  // What the cashier is to hand in: sales less what members' cards paid of them (that money
  // came in with the top-ups) + returns − cash out + cash in + top-ups.
  double toHandIn() const;

  bool operator==(const ShiftTotals&) const = default;
};

// The cashier's totals over the documents, movements and top-ups dated from `from` to `to`
// ("yyyy-MM-dd HH:mm:ss", both included, compared as text). A suspended sale is no takings.
ShiftTotals shiftTotals(const QString& cashier, const QString& from, const QString& to);

struct HandOver {
  QString begin, end;  // "yyyy-MM-dd HH:mm:ss"
  QString cashier;
  ShiftTotals totals;
  double toHandIn = 0;
  double handedIn = 0;
  QString note;
};

// Records the hand-over in one transaction and returns its row's id. Its totals are counted again
// there for the period it names: when they are not the totals handed over (the period was changed
// after they were counted, or a document of it changed since), nothing is written and nullopt
// comes back, so a row never holds another period's amounts.
std::optional<qint64> recordHandOver(const HandOver& handOver);

// Prints the slip of the hand-over row on the receipt roll the settings choose (jbxp58.fr3 on
// the 58 mm roll, else jbxp.fr3), or previews it when they say so. A layout or printer failure
// is told to the cashier; the hand-over stays recorded.
void printHandOverSlip(qreport::Report& report, qint64 handOverId);

// The earlier hand-overs begun from the day :d1 to the end of the day :d2, in order; with
// `oneOperator` only those of the operator :a.
QString handOversSql(bool oneOperator);

}  // namespace till
