#pragma once
// A whole-receipt return: the receipt's lines copied into a return, and the receipt's marks
// (jxc_jhd.j_th = 1, j_dhdid = the return) that keep it from being returned whole twice. The
// marks are written by the return's save and released with the pending return.
#include <QString>

namespace purchasing {

// What the return's header takes over from the receipt.
struct ReturnedReceipt {
  QString supplierSn, supplierName, warehouseSn, handlerSn, note, invoiceNo;
  double due = 0, paid = 0, invoiced = 0;
};

// "该单据已经进行过整单退货，不能重复退货！"
QString wholeReturnRepeated();
// Why the document cannot be returned whole, else empty: it is no receipt ("CJ"), or it was
// returned whole already.
QString wholeReturnRefusal(const QString& docNo);
bool receiptReturnedWhole(const QString& receiptNo);
// The receipt's header, its lines copied under the return number for the current operator
// (in one transaction). Nothing is copied, and the refusal is given, when the receipt was
// returned whole already or is no audited receipt.
struct WholeReturnStart {
  QString refusal;
  ReturnedReceipt receipt;
};
WholeReturnStart copyReceiptIntoReturn(const QString& receiptNo, const QString& returnNo);

void markReturnedWhole(const QString& receiptNo, const QString& returnNo);
// Releases the receipt that the return of that number returned whole, if any.
void releaseReturnedWhole(const QString& returnNo);

}  // namespace purchasing
