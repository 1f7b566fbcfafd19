#pragma once
#include <QString>

#include "platform/report/barcodepainter.h"
#include "platform/report/designer/blanktemplate.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/baseform.h"

#include <functional>

class QLabel;

namespace qreport {

class DesignCanvas;
class Report;
class DesignDocument;
class PropertyPanel;

// The template designer over one file: its sheets and bands to scale with the side panel of
// the selected object, buttons to save (F5, Ctrl+S), undo (Ctrl+Z), preview and print the
// layout as it is being edited, add objects and bands, delete, zoom and close. Deleting an
// object asks nothing (it can be undone). A missing file opens blankTemplate() titled with
// the file's base name, saved under the file's name (its folder made when missing). Closing
// with unsaved changes asks 是 (save, then close) / 否 (close) / 取消 (stay). The operations
// are methods as well, so they run without a mouse.
class DesignerDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  // Reads the file when it exists; throws ReportError when it cannot be read as a template.
  // A missing file starts from the layout file `startFrom` when one is given and exists (a
  // blank form of that kind), else from blankTemplate(); either is saved under `path`.
  explicit DesignerDialog(const QString& path, QWidget* parent = nullptr, const QString& startFrom = {});
  ~DesignerDialog() override;

  const QString& path() const { return path_; }
  // True when the file was missing and a new layout was opened.
  bool isNewTemplate() const { return isNew_; }
  DesignDocument& document() { return *doc_; }
  const ReportTemplate& templ() const;
  bool isModified() const;
  DesignCanvas& canvas() { return *canvas_; }
  void setBarcodePainter(BarcodePainter painter);

  // Selects an object (or, with -1, the band alone) of the first page.
  bool select(int band, int object = -1);
  void moveSelected(double dx, double dy);
  void resizeSelected(double dw, double dh);
  // Adds an object to the band, or to the selected band when band is -1; its index or -1.
  int addObject(ObjectKind kind, int band = -1);
  void deleteSelected();
  int addBand(BandKind kind, const QString& dataset = {});
  void removeBand(int band);
  // Writes the file; a failure is shown and gives false.
  bool save();
  void undo();
  // The layout as edited now, filled by the preview filler when one is set.
  void preview();
  void print();
  // Binds sample data (variables, datasets) to the report the preview and print buttons show.
  using PreviewFiller = std::function<void(Report&)>;
  void setPreviewFiller(PreviewFiller filler) { previewFiller_ = std::move(filler); }

 protected:
  bool formCloseQuery() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  void askAddBand();
  void askRemoveBand();
  void updateStatus();
  void warnTotalsWithoutBand();

  QString path_;
  bool isNew_ = false;
  DesignDocument* doc_;
  DesignCanvas* canvas_;
  PropertyPanel* panel_;
  QLabel* status_;
  PreviewFiller previewFiller_;
};

}  // namespace qreport
