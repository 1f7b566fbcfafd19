#pragma once
// The completion of a paid till sale: the working lines become the till's sale (jxc_posxssp,
// jxc_posxsd) and an audited retail sale (jxc_lsxsd) that the posting engine books into stock
// and the ledgers, the member's settlement with them (till/membersettlement.h), all in one
// transaction, so a failure anywhere leaves the working lines and the member as they were and
// nothing of the sale written.
#include <QString>

namespace till {

// What the payment dialog hands over for the sale.
struct TillPayment {
  QString saleNo;
  QString cardNo;         // the member's card number, empty without a member
  QString warehouseSn;    // ck_sn
  QString salespersonSn;  // u_sn; "-1" counts as none
  double due = 0;         // the amount due as shown, before the round-off
  double roundOff = 0;
  double cash = 0, storedValue = 0, bankCard = 0, voucher = 0, wechat = 0, alipay = 0;
  double change = 0;
  QString note;  // as typed; written as one blank and the trimmed text
};

// Writes and posts the sale's own lines (the cashier's in this till's sale window); returns the
// number it was saved under, empty when nothing was written. The save and the posting take
// every line of a number: when lines of another window or operator, or a sale of the back
// office, hold the sale's number, its lines move to a fresh one first. Throws (DbError,
// PostingRefused …) with nothing written; stored value beyond the member's balance as it is now
// is refused so. A sale already completed, or without lines of its own left, is not written
// again: that is a save whose commit the server made while its answer was lost with the link to
// it, paid again once the link is back.
QString completeTillSale(const TillPayment& payment);
// Whether the sale number is a completed till sale.
bool tillSaleCompleted(const QString& saleNo);

}  // namespace till
