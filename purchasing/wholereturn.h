#pragma once
// The whole-receipt return ("整单退货"): which receipts may be returned whole, and the copy of
// a receipt's lines into the lines of the return being entered.
#include <QString>

// Why the document cannot be returned whole, else empty: a return ("CT"), or a receipt
// already returned whole.
QString wholeReturnRefusal(const QString& docNo);

// Copies every line of the receipt, at its full received quantity and in line order, into
// jxc_thsp under the return number as the current operator's lines; one transaction.
// Returns the number of lines copied.
int copyReceiptLinesToReturn(const QString& receiptNo, const QString& returnNo);
