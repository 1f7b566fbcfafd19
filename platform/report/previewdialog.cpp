/*
 * Paints one page of a report at a time into an image and shows it in a scrollable dialog. The
 * buttons go through showPage and setZoom, which clamp the wanted value, store it and call redraw,
 * so the state shown is kept in page_ and zoom_ alone. Printing and PDF export go through the
 * report itself and not the image on screen. The dialog keeps a reference to that report, which
 * must outlive it.
 */
#include "platform/report/previewdialog.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/report/renderer.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/screenfit.h"
#include "platform/ui/statusnote.h"

using namespace Qt::StringLiterals;

namespace qreport {

PreviewDialog::PreviewDialog(const Report& report, QWidget* parent)
    : QDialog(parent), report_(report), renderer_(report.makeRenderer()) {
  setWindowTitle(QStringLiteral("打印预览"));
  auto* bar = new QHBoxLayout;
  auto button = [&](const QString& text, auto slot) {
    auto* b = new QPushButton(text, this);
    // A push button in a dialog is auto-default unless told otherwise, and Enter would then press
    // one of these.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    bar->addWidget(b);
    return b;
  };
  button(QStringLiteral("首页"), [this] { showPage(0); });
  // The page handlers may ask for a page before the first or past the last, as showPage clamps it.
  button(QStringLiteral("上一页"), [this] { showPage(page_ - 1); });
  button(QStringLiteral("下一页"), [this] { showPage(page_ + 1); });
  button(QStringLiteral("末页"), [this] { showPage(renderer_->pageCount() - 1); });
  button(QStringLiteral("放大"), [this] { setZoom(zoom_ * 1.25); });
  button(QStringLiteral("缩小"), [this] { setZoom(zoom_ / 1.25); });
  button(QStringLiteral("打印"), [this] { printReport(); })->setObjectName(u"btnPrint"_s);
  button(QStringLiteral("导出PDF"), [this] { exportReport(); })->setObjectName(u"btnExportPdf"_s);
  button(QStringLiteral("关闭"), [this] { reject(); });
  status_ = new QLabel(this);
  bar->addStretch();
  bar->addWidget(status_);

  // Created without a parent because setWidget below hands the label to the scroll area, which
  // then owns it.
  sheet_ = new QLabel;
  sheet_->setObjectName(u"sheet"_s);
  sheet_->setAlignment(Qt::AlignCenter);
  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setWidget(sheet_);
  // The label keeps the size redraw gives it; a resizable widget would be fitted to the viewport
  // instead.
  scroll_->setWidgetResizable(false);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  // Under the buttons: the file the last export wrote.
  layout->addWidget(qui::makeStatusNote(this));
  layout->addWidget(scroll_, 1);
  resize(900, 1000);             // an A4 page at full size
  qui::fitWindowToScreen(this);  // the page scrolls on a screen lower than the preview
  // Comes last, since redraw writes to both status_ and sheet_.
  redraw();
}

// Defined here, where Renderer is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::showPage(int page) {
  // With no pages the upper bound would be -1, so it is raised to 0 and page_ stays 0.
  page_ = std::clamp(page, 0, std::max(0, renderer_->pageCount() - 1));
  redraw();
}

void PreviewDialog::setZoom(double zoom) {
  // From 1.0, eight steps in give about 5.96 and the ninth stops at 6.0; a step out from there
  // gives 4.8.
  zoom_ = std::clamp(zoom, 0.25, 6.0);
  redraw();
}

void PreviewDialog::redraw() {
  const int pages = renderer_->pageCount();
  status_->setText(QStringLiteral("第 %1 / %2 页  %3%").arg(pages ? page_ + 1 : 0).arg(pages).arg(qRound(zoom_ * 100)));
  if (pages == 0) return;
  const double dpi = 96.0 * zoom_;
  const QSizeF mm = renderer_->sheetSizeMm(page_);
  // Millimetres to pixels: an A4 sheet of 210 x 297 mm at zoom 1 becomes 794 x 1123 pixels.
  QImage img(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
  // The zoom reaches the drawing only through this resolution: paintPage reads the device's
  // logical dpi to set its scale and font sizes. It must be set before the painter opens.
  img.setDotsPerMeterX(qRound(dpi / 0.0254));
  img.setDotsPerMeterY(qRound(dpi / 0.0254));
  img.fill(Qt::white);
  QPainter p(&img);
  renderer_->paintPage(p, page_, Medium::Screen);
  p.end();
  sheet_->setPixmap(QPixmap::fromImage(img));
  sheet_->resize(img.size());
}

void printWithDialog(const Report& report, int pageCount, int currentPage, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dlg(&printer, parent);
  dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                 QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintCurrentPage);
  // The range stays valid for a report without pages, as the maximum never falls below the minimum
  // of 1.
  dlg.setMinMax(1, std::max(1, pageCount));
  if (qui::runModal(dlg) != QDialog::Accepted) return;
  try {
    report.print(printer, currentPage);
  } catch (const ReportError& e) {
    qui::warning(e.message());
  }
}

void PreviewDialog::printReport() { printWithDialog(report_, renderer_->pageCount(), page_, this); }

void PreviewDialog::exportReport() {
  // Through the system's chooser, which gives a name typed without ".pdf" its extension.
  const QString path = qui::chooseSaveFile(u"导出PDF"_s, QFileInfo(report_.fileName()).completeBaseName() + u".pdf"_s,
                                           u"PDF 文件 (*.pdf)"_s);
  if (path.isEmpty()) return;
  try {
    report_.exportPdf(path);
  } catch (const ReportError& e) {
    qui::warning(e.message());
    // Leaves before the status note, which would otherwise report a file that was not written.
    return;
  }
  qui::tellStatus(this, u"已导出PDF文件："_s + QDir::toNativeSeparators(path));
}

}  // namespace qreport
