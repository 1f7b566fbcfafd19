#pragma once
// The till's receipt of a till document (a sale "XS…" or a return "XT…"): the receipt settings
// (jxc_posprint), the layout chosen by paper width, the variables read from the document, its
// lines on the print dataset, and the preview or the copies sent to the receipt printer.
#include <QString>

#include "core/printvars.h"

namespace qreport {
class Report;
}

namespace till {

// The first row of jxc_posprint; every setting empty when the table is.
struct ReceiptSettings {
  bool printAfterSale = false;  // pp_zjdy
  QString copies;               // pp_fs
  QString title1, title2;       // pp_bt1, pp_bt2
  QString footer1, footer2;     // pp_jz1, pp_jz2
  QString paperWidth;           // pp_kd: "0" the 58 mm roll, anything else the 80 mm one
  bool preview = false;         // pp_bzxx
};
ReceiptSettings readReceiptSettings();

// "posxp58.fr3" for the 58 mm roll, "posxp.fr3" otherwise.
QString receiptLayoutName(const ReceiptSettings& settings);

// The receipt's variables of the document (numbers as stored, never formatted).
PrintVariables receiptVariables(const QString& docNo, const ReceiptSettings& settings);

// Prints the document's receipt: the preview when the settings ask for it, else `copies`
// copies on this workstation's receipt printer without a print dialog (none for 0 or less). A
// layout file missing beside the program is replaced by the built-in one of its width. A
// printing failure is told to the cashier; the document stays as saved.
void printPosReceipt(qreport::Report& report, const QString& docNo, int copies);

// Sends the report to this workstation's receipt printer (till/workstation.h), `copies` times,
// without a print dialog (the till's other roll prints too): through the system's printing on
// the printer chosen by name (the system's default one when none is chosen), or, for a printer
// driven by its own commands, as ESC/POS text of the layout (receiptEscPos) to its device file
// or raw queue. Throws qreport::ReportError in the cashier's words.
void printOnReceiptPrinter(const qreport::Report& report, int copies);

// The report as a receipt printer's commands: the layout's text in the printer's own font
// (till/receipttext.h), each copy followed by the cut.
QByteArray receiptEscPos(const qreport::Report& report, int copies);

// Sends the receipts (and whatever goes to the receipt printer) into a PDF file in place of
// the receipt printer (empty: the printer again); the benchmarks and tests print there.
void setReceiptPdfFile(const QString& path);

}  // namespace till
