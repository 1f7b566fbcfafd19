#pragma once
#include <QMarginsF>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include "platform/report/reporttemplate.h"

namespace qreport {

// Where a band sits on the designer's sheet: its strip (caption) and its area, in layout
// units from the sheet's top-left corner.
struct BandPlace {
  int band = -1;
  QRectF caption;
  QRectF area;
};

// A template under edit: the selection and every edit the designer makes, without widgets,
// so the same operations serve the mouse, the keys, the side panel and the tests. Every edit
// marks the template modified and emits changed(); selection moves emit selectionChanged().
class DesignDocument : public QObject {
  Q_OBJECT
 public:
  static constexpr double kCaptionHeight = 16;  // the band's name strip above its area
  static constexpr double kBandGap = 4;

  explicit DesignDocument(ReportTemplate templ, QObject* parent = nullptr);

  const ReportTemplate& templ() const { return t_; }
  bool isModified() const { return modified_; }
  void setModified(bool modified) { modified_ = modified; }

  // Every edit can be taken back, the latest first (up to a hundred). The edits of one mouse
  // drag (between beginGesture and endGesture) and a run of typing in one memo's text are one
  // step each. Undoing back to the state last saved leaves the template unmodified.
  bool canUndo() const { return !undo_.isEmpty(); }
  void undo();
  void beginGesture();
  void endGesture();

  // Where the user last clicked into a band's free area, in units from the band's top-left
  // corner; the next object added to that band is placed there.
  void setInsertPoint(int page, int band, const QPointF& inBand);
  void clearInsertPoint() { insertBand_ = -1; }

  // The bands of a page in the order the designer stacks them (title, page header, the
  // body bands by their place, summary, page footer), each with its strip and area.
  QVector<BandPlace> bandPlaces(int page) const;
  // The height of the sheet as shown: the paper, or more when the bands run past it.
  double shownSheetHeight(int page) const;

  // Selection: a band alone (object -1) or an object of a band, on the current page.
  int page() const { return page_; }
  int selectedBand() const { return band_; }
  int selectedObject() const { return object_; }
  const Band* currentBand() const;
  const ReportObject* selectedItem() const;
  // False (and nothing selected) when the indexes name nothing.
  bool select(int page, int band, int object = -1);
  void clearSelection();

  // Edits of the selected object; nothing happens without one.
  void moveSelected(double dx, double dy);
  void resizeSelected(double dw, double dh);
  void setSelectedGeometry(const QRectF& geometry);
  // Takes every property of `props` but the kind and the parts the engine does not read; a
  // name another band or object carries is not taken.
  void updateSelected(const ReportObject& props);
  void deleteSelected();
  // Moves the selected object into another band of its page, keeping its place on the sheet.
  void moveSelectedToBand(int band);

  // A new object of the kind in the band of the current page, selected; its index.
  int addObject(ObjectKind kind, int band);
  // A new band of the kind on the current page, selected; its index, or -1 when the page
  // takes only one band of that kind and has it already. A master data band repeats over
  // `dataset`, which joins the template's datasets when new.
  int addBand(BandKind kind, const QString& dataset = {});
  void removeBand(int band);
  void setBandHeight(int band, double height);
  void setBandDataset(int band, const QString& dataset);
  // Paper (mm, as in portrait), orientation and margins (mm) of the current page.
  void setPageLayout(double paperWidth, double paperHeight, bool landscape, const QMarginsF& marginsMm);

  // The memos with a total over a master data band their page does not have, each as its
  // name and the total ("Memo12：SUM(<ds."qty">,MasterData1)"); such a total prints empty.
  QStringList totalsWithoutBand() const;

  // Writes the template to the file (creating its folder) atomically; throws ReportError.
  void save(const QString& path);

  static bool singleBandKind(BandKind kind);

 signals:
  void changed();
  void selectionChanged();

 private:
  ReportPage& curPage() { return t_.pages[page_]; }
  ReportObject* selectedMutable();
  bool nameUsed(const QString& name) const;
  // The stem with the first number that no band or object of the template carries.
  QString uniqueName(const QString& stem) const;
  // Rewrites the bands' Top to their place in the stack, which also keeps the body order.
  void restack(int page);
  void touch();
  // Keeps the state before an edit for undo; an edit with the same non-empty key as the one
  // before it joins that step.
  void remember(const QString& key = {});

  struct Snapshot {
    ReportTemplate templ;
    int page, band, object;
  };
  QVector<Snapshot> undo_;
  QString lastKey_;
  bool gesture_ = false, gestureTaken_ = false;
  int savedDepth_ = 0;  // undo_'s size when last saved; -1 once that state fell off the stack
  int insertPage_ = -1, insertBand_ = -1;
  QPointF insertPoint_;

  ReportTemplate t_;
  int page_ = 0;
  int band_ = -1;
  int object_ = -1;
  bool modified_ = false;
};

// The designer's name of a band kind ("主数据" ...) and of an object kind.
QString bandKindCaption(BandKind kind);
QString objectKindCaption(ObjectKind kind);

}  // namespace qreport
