#pragma once
// A whole-receipt return: the frame's whole-document return (documents/wholereturn) from a
// purchase receipt into a purchase return. The marks (jxc_jhd.j_th = 1, j_dhdid = the
// return) are written by the return's save and released with the pending return.
#include "documents/wholereturn.h"

namespace purchasing {

const docs::WholeReturnKind& wholeReceiptReturn();

using ReturnedReceipt = docs::ReturnedSource;
using WholeReturnStart = docs::WholeReturnStart;
using docs::wholeReturnRepeated;

QString wholeReturnRefusal(const QString& docNo);
bool receiptReturnedWhole(const QString& receiptNo);
WholeReturnStart copyReceiptIntoReturn(const QString& receiptNo, const QString& returnNo);
void markReturnedWhole(const QString& receiptNo, const QString& returnNo);
void releaseReturnedWhole(const QString& returnNo);

}  // namespace purchasing
