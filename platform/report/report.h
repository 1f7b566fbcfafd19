#pragma once
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

#include "platform/report/barcodepainter.h"
#include "platform/report/reporttemplate.h"

class QPrinter;
class QWidget;

namespace qdb {
class Query;
}

namespace qreport {

struct PlacedObject;

// One print job: a template, its variables and its datasets, sent to a PDF file, a printer or
// the preview window. Every failure throws ReportError with a message naming the file or
// printer; a missing template never prints an empty page.
class Report {
 public:
  Report();
  ~Report();

  void load(const QString& path);
  void setTemplate(const ReportTemplate& templ, const QString& templateDir = {});
  const ReportTemplate& templ() const { return templ_; }
  const QString& fileName() const { return file_; }

  // A variable's value is printed as plain text, whatever it holds.
  void setVariable(const QString& name, const QString& value) { vars_.insert(name, value); }
  void clearVariables() { vars_.clear(); }
  // The query must stay open while the report is drawn; its rows are read, not moved.
  void bindDataset(const QString& name, const qdb::Query* query) { data_.insert(name, query); }
  void setBarcodePainter(BarcodePainter painter) { barcodes_ = std::move(painter); }

  int pageCount() const;
  void exportPdf(const QString& path) const;
  // An empty printer name prints on the system's default printer.
  void print(const QString& printerName = {}, int copies = 1) const;
  // Prints as a print dialog set the printer up: on its printer, or into its output file (a
  // PDF written as exportPdf writes one), with its copies and its page range; the "current
  // page" choice prints `currentPage` (from 0).
  void print(QPrinter& printer, int currentPage = 0) const;
  // The printed objects of every page, the pages one below the other (placedObjects of the
  // renderer, platform/report/renderer.h), for a printer that prints text in its own font.
  QVector<PlacedObject> placedObjects() const;
  // Shows the preview window modally; returns the dialog's result. While a preview hook is
  // set, the hook gets the report instead and its result is returned.
  int preview(QWidget* parent = nullptr) const;

 private:
  friend class PreviewDialog;
  std::unique_ptr<class Renderer> makeRenderer() const;

  ReportTemplate templ_;
  QString file_;
  QString dir_;
  bool loaded_ = false;
  QHash<QString, QString> vars_;
  QHash<QString, const qdb::Query*> data_;
  BarcodePainter barcodes_;
};

// A process-wide stand-in for the preview window: tests of printing routines capture the report
// (and export it to PDF) instead of showing a window. An empty function removes the hook.
using PreviewHook = std::function<int(const Report&)>;
void setPreviewHook(PreviewHook hook);
const PreviewHook& previewHook();

}  // namespace qreport
