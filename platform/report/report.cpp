/*
 * Runs a print job: a template, its variables and its rows are laid out by a fresh Renderer, and
 * the pages go to a PDF file, a printer or a list of placed objects. These jobs start in
 * makeRenderer, which refuses a report without a template, so load or setTemplate has to come
 * first. PDF export and printing share paintPages, which takes a list of page indexes; page ranges
 * and repeated copies are worked out beforehand as entries of that list. The preview gets the
 * report itself, through a process-wide hook or the dialog.
 */
#include "platform/report/report.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <numeric>

#include "platform/report/pdftounicode.h"
#include "platform/report/previewdialog.h"
#include "platform/report/renderer.h"
#include "platform/report/reporterror.h"
#include "platform/ui/modal.h"

using namespace Qt::StringLiterals;

namespace qreport {

namespace {

// The size already is that of the sheet as it lies, so the orientation stays Portrait: with
// Landscape, QPageLayout would swap width and height once more.
QPageLayout sheetLayout(const QSizeF& mm) {
  return QPageLayout(QPageSize(mm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

QVector<int> allPages(const Renderer& r) {
  QVector<int> pages(r.pageCount());
  std::iota(pages.begin(), pages.end(), 0);
  return pages;
}

// Draws the pages (indexes from 0, in the order given) onto a paged device: the PDF writer or
// a printer.
void paintPages(const Renderer& r, QPagedPaintDevice& device, const QString& target, const QVector<int>& pages) {
  // Must come before pages.first(), which needs a non-empty list; a page range beyond the last
  // page ends up here.
  if (pages.isEmpty()) throw ReportError(u"报表没有可打印的页：%1"_s.arg(target));
  // The first sheet's layout is set before the painter begins, since begin opens the first page.
  device.setPageLayout(sheetLayout(r.sheetSizeMm(pages.first())));
  QPainter painter;
  if (!painter.begin(&device)) throw ReportError(u"无法输出到 %1"_s.arg(target));
  for (int i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      // A new layout applies from the next page on, so it is set before newPage; sheets of
      // different sizes can follow one another.
      device.setPageLayout(sheetLayout(r.sheetSizeMm(pages[i])));
      device.newPage();
    }
    r.paintPage(painter, pages[i]);
  }
  painter.end();
}

// The pages a print dialog chose, each as often as the copies it asked for where the device
// does not make the copies itself.
QVector<int> chosenPages(const QPrinter& printer, int pageCount, int currentPage, int copies) {
  QVector<int> pages;
  for (int i = 0; i < pageCount; ++i) {
    // Page ranges count from 1, the indexes from 0. A page range choice with no ranges given falls
    // through to true and takes all pages.
    const bool chosen = printer.printRange() == QPrinter::CurrentPage ? i == currentPage
                        : printer.printRange() == QPrinter::PageRange && !printer.pageRanges().isEmpty()
                            ? printer.pageRanges().contains(i + 1)
                            : true;
    if (chosen) pages.append(i);
  }
  QVector<int> out;
  // With pages 2 to 3 and two copies, collated output is the indexes 1, 2, 1, 2, otherwise 1, 1,
  // 2, 2.
  if (printer.collateCopies()) {
    for (int c = 0; c < copies; ++c) out += pages;
  } else {
    for (const int p : pages) out.append(QVector<int>(copies, p));
  }
  return out;
}

void writePdf(const Renderer& r, const QVector<int>& pages, const QString& title, const QString& path) {
  // The PDF is built in memory because its text maps are patched before anything is written to
  // disk.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setCreator(u"quarrow"_s);
    writer.setTitle(title);
    paintPages(r, writer, path, pages);
  }
  QByteArray pdf = buffer.buffer();
  // Must follow paintPages: printedText holds just the characters of pages painted so far.
  restoreTextInTextMaps(pdf, r.printedText());
  // QSaveFile replaces an existing file on commit, so a failure before that leaves the old file as
  // it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
    throw ReportError(u"无法输出到 %1：%2"_s.arg(path, file.errorString()));
}

PreviewHook& previewHookSlot() {
  // Created on first use, so a hook can be set at any time, even from another static's
  // constructor.
  static PreviewHook hook;
  return hook;
}

}  // namespace

void setPreviewHook(PreviewHook hook) { previewHookSlot() = std::move(hook); }
const PreviewHook& previewHook() { return previewHookSlot(); }

Report::Report() = default;
Report::~Report() = default;

void Report::load(const QString& path) {
  // Loading comes first: if it throws, the report keeps its former template, file name and folder.
  templ_ = ReportTemplate::load(path);
  file_ = path;
  dir_ = QFileInfo(path).absolutePath();
  loaded_ = true;
}

void Report::setTemplate(const ReportTemplate& templ, const QString& templateDir) {
  templ_ = templ;
  dir_ = templateDir;
  loaded_ = true;
}

// Lays the report out anew on each call, so changed variables and datasets take effect and even
// pageCount costs a full layout. The renderer refers to templ_ rather than copying it, so it must
// not outlive the report or a change of template.
std::unique_ptr<Renderer> Report::makeRenderer() const {
  if (!loaded_) throw ReportError(QStringLiteral("没有载入报表模板：%1").arg(file_));
  auto r = std::make_unique<Renderer>(templ_, dir_, vars_, data_, barcodes_);
  r->layout();
  return r;
}

int Report::pageCount() const { return makeRenderer()->pageCount(); }

void Report::exportPdf(const QString& path) const {
  const auto r = makeRenderer();
  writePdf(*r, allPages(*r), QFileInfo(file_).completeBaseName(), path);
}

void Report::print(const QString& printerName, int copies) const {
  QPrinter printer(QPrinter::HighResolution);
  if (!printerName.isEmpty()) {
    // An unknown name is refused here, before any layout is made.
    if (QPrinterInfo::printerInfo(printerName).isNull()) throw ReportError(u"找不到打印机：%1"_s.arg(printerName));
    printer.setPrinterName(printerName);
  }
  printer.setCopyCount(std::max(1, copies));
  print(printer);
}

void Report::print(QPrinter& printer, int currentPage) const {
  const auto r = makeRenderer();
  const QString title = QFileInfo(file_).completeBaseName();
  const int copies = std::max(1, printer.copyCount());
  // A PDF file has no device to repeat its pages, so the copies are always written out as pages.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    writePdf(*r, chosenPages(printer, r->pageCount(), currentPage, copies), title, printer.outputFileName());
    return;
  }
  // paintPage expects its origin at the sheet's corner, not at the corner of the printer's
  // printable area.
  printer.setFullPage(true);
  printer.setDocName(title);
  const bool deviceCopies = printer.supportsMultipleCopies();
  const QString target = printer.printerName().isEmpty() ? u"默认打印机"_s : printer.printerName();
  // A device that makes copies itself gets the pages once; otherwise three copies would come out
  // as nine.
  paintPages(*r, printer, target, chosenPages(printer, r->pageCount(), currentPage, deviceCopies ? 1 : copies));
}

QVector<PlacedObject> Report::placedObjects() const {
  const auto r = makeRenderer();
  QVector<PlacedObject> placed;
  double top = 0;
  for (int page = 0; page < r->pageCount(); ++page) {
    for (PlacedObject o : r->placedObjects(page)) {
      // Positions count from the printable area, so top grows by the sheet less its margins: after
      // a 297 mm sheet with margins of 10 and 10, the next page's objects move down by 277 mm.
      o.mm.translate(0, top);
      placed.append(o);
    }
    const ReportPage& tp = templ_.pages.value(0);
    top += r->sheetSizeMm(page).height() - tp.topMargin - tp.bottomMargin;
  }
  return placed;
}

int Report::preview(QWidget* parent) const {
  if (const auto& hook = previewHookSlot()) return hook(*this);
  PreviewDialog dlg(*this, parent);
  return qui::runModal(dlg);
}

}  // namespace qreport
