#pragma once
#include <QDialog>
#include <memory>

class QLabel;
class QScrollArea;

namespace qreport {

class Report;
class Renderer;

// Asks the print dialog (printer or file, copies, page range of `pageCount` pages) and prints
// the report as chosen; a failure is shown. `currentPage` (from 0) is the dialog's current page.
void printWithDialog(const Report& report, int pageCount, int currentPage, QWidget* parent);

// The print preview: one page at a time, with page navigation, zoom, print and PDF export.
// It shows the objects that are not printed as well (the guides of a pre-printed form), so
// the operator sees where the printed fields fall.
class PreviewDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PreviewDialog(const Report& report, QWidget* parent = nullptr);
  ~PreviewDialog() override;

  int page() const { return page_; }
  double zoom() const { return zoom_; }
  void showPage(int page);
  void setZoom(double zoom);

 private:
  void redraw();
  void printReport();
  void exportReport();

  const Report& report_;
  std::unique_ptr<Renderer> renderer_;
  QScrollArea* scroll_ = nullptr;
  QLabel* sheet_ = nullptr;
  QLabel* status_ = nullptr;
  int page_ = 0;
  double zoom_ = 1.0;
};

}  // namespace qreport
