#pragma once
// The receipt of a stored-value movement (report/hyxf.fr3): the movement row with its member's
// card number, name, stored value and points on the print dataset, printed on the default
// printer without a print dialog.
#include <QString>

namespace members {

// Prints the receipt of the movement `copies` times (once for 0 or less). A printing failure
// is told to the operator; the movement stays as booked.
void printStoredValueReceipt(const QString& docNo, int copies);

// Sends the receipts into a PDF file in place of the printer (empty: the printer again); the
// tests print there.
void setStoredValueReceiptPdfFile(const QString& path);

}  // namespace members
