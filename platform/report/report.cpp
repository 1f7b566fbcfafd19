#include "platform/report/report.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include "platform/report/pdftounicode.h"
#include "platform/report/previewdialog.h"
#include "platform/report/renderer.h"
#include "platform/report/reporterror.h"

namespace qreport {

namespace {

QPageLayout sheetLayout(const QSizeF& mm) {
  return QPageLayout(QPageSize(mm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

// Draws every page onto a paged device: the PDF writer or a printer.
void paintAll(const Renderer& r, QPagedPaintDevice& device, const QString& target) {
  if (r.pageCount() == 0) throw ReportError(QStringLiteral("报表没有可打印的页：%1").arg(target));
  device.setPageLayout(sheetLayout(r.sheetSizeMm(0)));
  QPainter painter;
  if (!painter.begin(&device)) throw ReportError(QStringLiteral("无法输出到 %1").arg(target));
  for (int i = 0; i < r.pageCount(); ++i) {
    if (i > 0) {
      device.setPageLayout(sheetLayout(r.sheetSizeMm(i)));
      device.newPage();
    }
    r.paintPage(painter, i);
  }
  painter.end();
}

PreviewHook& previewHookSlot() {
  static PreviewHook hook;
  return hook;
}

}  // namespace

void setPreviewHook(PreviewHook hook) { previewHookSlot() = std::move(hook); }
const PreviewHook& previewHook() { return previewHookSlot(); }

Report::Report() = default;
Report::~Report() = default;

void Report::load(const QString& path) {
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

std::unique_ptr<Renderer> Report::makeRenderer() const {
  if (!loaded_) throw ReportError(QStringLiteral("没有载入报表模板：%1").arg(file_));
  auto r = std::make_unique<Renderer>(templ_, dir_, vars_, data_, barcodes_);
  r->layout();
  return r;
}

int Report::pageCount() const { return makeRenderer()->pageCount(); }

void Report::exportPdf(const QString& path) const {
  const auto r = makeRenderer();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("quarrow"));
    writer.setTitle(QFileInfo(file_).completeBaseName());
    paintAll(*r, writer, path);
  }
  QByteArray pdf = buffer.buffer();
  restoreIdeographsInTextMaps(pdf);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
    throw ReportError(QStringLiteral("无法输出到 %1：%2").arg(path, file.errorString()));
}

void Report::print(const QString& printerName, int copies) const {
  const auto r = makeRenderer();
  QPrinter printer(QPrinter::HighResolution);
  if (!printerName.isEmpty()) {
    if (QPrinterInfo::printerInfo(printerName).isNull())
      throw ReportError(QStringLiteral("找不到打印机：%1").arg(printerName));
    printer.setPrinterName(printerName);
  }
  printer.setFullPage(true);
  printer.setCopyCount(std::max(1, copies));
  printer.setDocName(QFileInfo(file_).completeBaseName());
  paintAll(*r, printer, printerName.isEmpty() ? QStringLiteral("默认打印机") : printerName);
}

int Report::preview(QWidget* parent) const {
  if (const auto& hook = previewHookSlot()) return hook(*this);
  PreviewDialog dlg(*this, parent);
  return dlg.exec();
}

}  // namespace qreport
