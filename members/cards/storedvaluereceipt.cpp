/*
 * Prints one booked stored-value movement from a report template. The template is loaded first,
 * then the row is read into the shared print dataset, bound to the report and sent to the printer
 * or, when a path is set, to a PDF file. The path is kept for the whole process until it is set
 * again.
 */
#include "members/cards/storedvaluereceipt.h"

#include <QPrinter>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace members {

namespace {

QString& receiptPdfFile() {
  static QString path;
  return path;
}

// Closes the print dataset however printing ends.
struct PrintDatasetGuard {
  ~PrintDatasetGuard() { F_DataModule->Q_GoodsPrin.close(); }
};

}  // namespace

void printStoredValueReceipt(const QString& docNo, int copies) {
  try {
    qreport::Report report;
    report.load(qos::reportFile(u"hyxf.fr3"_s));
    // Declared before the dataset is opened, so an exception from the query, the binding or the
    // printing also closes it.
    PrintDatasetGuard closeDataset;
    qdb::Query& rows = F_DataModule->Q_GoodsPrin;
    // The left join keeps the movement even when its member's row is gone; the member columns are
    // then null.
    openQuery(rows,
              u"select x.*, h.hy_bh, h.hy_name, h.hy_zhje, h.hy_jf, h.hy_zjf from jxc_hyxf x left join jxc_hyxx h "
              "on h.hy_sn = x.hy_sn where x.gl_djh = :n order by x.id"_s,
              {{u"n"_s, docNo}});
    report.bindDataset(u"frxDBDataset1"_s, &rows);
    QPrinter printer(QPrinter::HighResolution);
    if (const QString& pdf = receiptPdfFile(); !pdf.isEmpty()) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
    }
    printer.setCopyCount(std::max(1, copies));
    report.print(printer);
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
  }
}

void setStoredValueReceiptPdfFile(const QString& path) { receiptPdfFile() = path; }

}  // namespace members
