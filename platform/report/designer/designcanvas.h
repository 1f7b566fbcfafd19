#pragma once
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include "platform/report/barcodepainter.h"

namespace qreport {

class DesignDocument;

// The sheets of a template under edit, to scale: paper, margins, the band strips with their
// kinds and names, and the objects as they print. A click selects an object (with its
// handles) or a band; dragging moves the object (into the band its top-left corner is dropped
// on), a handle resizes it and a band's lower edge sets the band's height. Arrow keys move
// the selection by one unit (Ctrl: eight), Shift with an arrow resizes it, Delete removes it.
class DesignCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit DesignCanvas(DesignDocument& document, QWidget* parent = nullptr);

  double zoom() const { return zoom_; }
  void setZoom(double zoom);
  void setTemplateDir(const QString& dir) { dir_ = dir; }
  void setBarcodePainter(BarcodePainter painter);

  // Where things lie on the widget, in pixels (null rectangles for indexes that name nothing).
  QRectF objectRect(int page, int band, int object) const;
  QRectF bandArea(int page, int band) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Drag { None, Move, Handle, BandEdge };
  struct Hit {
    int page = -1, band = -1, object = -1;
    int handle = -1;        // 0..7 from the top-left corner clockwise, on the selected object
    bool bandEdge = false;  // on the lower edge of the band's area
  };

  QPointF pageOrigin(int page) const;
  QRectF unitsToWidget(int page, const QRectF& units) const;
  QVector<QPointF> handlePoints(const QRectF& rect) const;
  Hit hitTest(const QPointF& pos) const;
  void refit();

  DesignDocument& doc_;
  double zoom_ = 1.0;
  QString dir_;
  BarcodePainter barcodes_;

  Drag drag_ = Drag::None;
  int dragHandle_ = -1;
  int dragBand_ = -1;
  QPointF dragStart_;
  QRectF startGeometry_;  // the object's, in units
  double startHeight_ = 0;
};

}  // namespace qreport
