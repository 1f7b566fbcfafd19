/*
 * Shows the document's pages one under another at a chosen zoom and turns mouse and key input into
 * edits of the document. Positions come in widget pixels, in sheet units and in units within a
 * band; the rectangle helpers convert between them, and painting, hit testing and dragging share
 * these helpers. A left press selects what it hits and may start a gesture, moves send the
 * document a geometry worked out from the start of the drag, and the release ends the gesture. No
 * copy of the template is kept: the document's signals bring a resize or a repaint.
 */
#include "platform/report/designer/designcanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "platform/report/designer/designdocument.h"
#include "platform/report/designer/objectpainter.h"
#include "platform/report/objectdrawing.h"

namespace qreport {

namespace {

constexpr double kSheetGap = 24;  // pixels around and between the sheets
constexpr double kHandle = 7;     // pixels, side of a handle square
constexpr double kGrab = 4;       // pixels of slack around thin objects and band edges

QColor bandColour(BandKind kind) {
  switch (kind) {
    case BandKind::ReportTitle:
      return QColor(255, 214, 153);
    case BandKind::PageHeader:
    case BandKind::PageFooter:
      return QColor(204, 224, 255);
    case BandKind::Header:
    case BandKind::Footer:
      return QColor(214, 240, 208);
    case BandKind::MasterData:
      return QColor(255, 236, 179);
    case BandKind::ReportSummary:
      return QColor(230, 214, 245);
  }
  return Qt::lightGray;
}

QString bandCaption(const Band& b) {
  QString text = bandKindCaption(b.kind) + QStringLiteral("：") + b.name;
  if (b.kind == BandKind::MasterData) text += QStringLiteral("  （数据集 %1）").arg(b.dataset);
  return text;
}

// Handles on opposite sides share a cursor. The numbers are the indexes of handlePoints(): 0 is
// the top-left corner, 4 the bottom-right, 1 and 5 the middles of top and bottom.
Qt::CursorShape handleCursor(int handle) {
  switch (handle) {
    case 0:
    case 4:
      return Qt::SizeFDiagCursor;
    case 2:
    case 6:
      return Qt::SizeBDiagCursor;
    case 1:
    case 5:
      return Qt::SizeVerCursor;
    default:
      return Qt::SizeHorCursor;
  }
}

}  // namespace

DesignCanvas::DesignCanvas(DesignDocument& document, QWidget* parent) : QWidget(parent), doc_(document) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt sends moves without a pressed button only with tracking on, and the cursor shape depends on
  // them.
  setMouseTracking(true);
  // paintEvent() fills the whole widget, so Qt need not clear it first. A paint that left a part
  // unfilled would show leftovers there.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // An edit can change the height of a sheet, so the canvas takes a new size; a new selection
  // needs no more than a repaint.
  connect(&doc_, &DesignDocument::changed, this, [this] { refit(); });
  connect(&doc_, &DesignDocument::selectionChanged, this, qOverload<>(&QWidget::update));
  refit();
}

void DesignCanvas::setZoom(double zoom) {
  zoom_ = std::clamp(zoom, 0.25, 4.0);
  refit();
}

void DesignCanvas::setBarcodePainter(BarcodePainter painter) {
  barcodes_ = std::move(painter);
  update();
}

void DesignCanvas::refit() {
  resize(sizeHint());
  update();
}

QSize DesignCanvas::sizeHint() const {
  double w = 0, h = kSheetGap;
  for (int i = 0; i < doc_.templ().pages.size(); ++i) {
    w = std::max(w, doc_.templ().pages[i].sheetWidth() * kUnitsPerMm * zoom_);
    // Two sheets 1000 units high at zoom 0.5 need 24 + 2 * (500 + 24) = 1072 pixels.
    h += doc_.shownSheetHeight(i) * zoom_ + kSheetGap;
  }
  return QSize(qCeil(w + 2 * kSheetGap), qCeil(h));
}

QPointF DesignCanvas::pageOrigin(int page) const {
  double y = kSheetGap;
  // Adds up the sheets above: when the first is 500 pixels high, the second begins at 24 + 500 +
  // 24 = 548.
  for (int i = 0; i < page; ++i) y += doc_.shownSheetHeight(i) * zoom_ + kSheetGap;
  return {kSheetGap, y};
}

QRectF DesignCanvas::unitsToWidget(int page, const QRectF& units) const {
  const QPointF o = pageOrigin(page);
  return QRectF(o.x() + units.left() * zoom_, o.y() + units.top() * zoom_, units.width() * zoom_,
                units.height() * zoom_);
}

QRectF DesignCanvas::bandArea(int page, int band) const {
  if (page < 0 || page >= doc_.templ().pages.size()) return {};
  for (const BandPlace& place : doc_.bandPlaces(page))
    if (place.band == band) return unitsToWidget(page, place.area);
  return {};
}

QRectF DesignCanvas::objectRect(int page, int band, int object) const {
  const QRectF area = bandArea(page, band);
  // An area that is not null also proves page and band to be valid indexes, which the lookup below
  // relies on.
  if (area.isNull()) return {};
  const Band& b = doc_.templ().pages[page].bands[band];
  if (object < 0 || object >= b.objects.size()) return {};
  const ReportObject& o = b.objects[object];
  // An object's position counts from the corner of its band, so objects follow when the band
  // shifts.
  return QRectF(area.left() + o.left * zoom_, area.top() + o.top * zoom_, o.width * zoom_, o.height * zoom_);
}

// Clockwise from the top-left corner. handleCursor() and the resizing in mouseMoveEvent() count on
// this order.
QVector<QPointF> DesignCanvas::handlePoints(const QRectF& r) const {
  const double cx = r.center().x(), cy = r.center().y();
  return {r.topLeft(),     QPointF(cx, r.top()),    r.topRight(),   QPointF(r.right(), cy),
          r.bottomRight(), QPointF(cx, r.bottom()), r.bottomLeft(), QPointF(r.left(), cy)};
}

// The order of the tests decides who wins. Handles come first, because they lie over the selected
// object and reach beyond it. A miss returns the untouched Hit, which mousePressEvent() tells by
// its negative band.
DesignCanvas::Hit DesignCanvas::hitTest(const QPointF& pos) const {
  Hit hit;
  if (doc_.selectedItem()) {
    const QRectF r = objectRect(doc_.page(), doc_.selectedBand(), doc_.selectedObject());
    const QVector<QPointF> handles = handlePoints(r);
    // A handle is 7 pixels wide, so 3.5 + 1 catches it up to 4.5 pixels from its centre, one pixel
    // beyond its edge.
    for (int i = 0; i < handles.size(); ++i)
      if (std::abs(pos.x() - handles[i].x()) <= kHandle / 2 + 1 &&
          std::abs(pos.y() - handles[i].y()) <= kHandle / 2 + 1)
        return Hit{doc_.page(), doc_.selectedBand(), doc_.selectedObject(), i, false};
  }
  for (int p = 0; p < doc_.templ().pages.size(); ++p) {
    const QVector<BandPlace> places = doc_.bandPlaces(p);
    // Objects first, the last drawn on top; then the bands' edges, areas and strips.
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
      const Band& b = doc_.templ().pages[p].bands[place->band];
      // Counts down because paintEvent() draws the objects in rising order. A rectangle of
      // negative size is turned the right way before the test, and the slack lets a line without
      // height be hit.
      for (int i = b.objects.size() - 1; i >= 0; --i)
        if (objectRect(p, place->band, i).normalized().adjusted(-kGrab, -kGrab, kGrab, kGrab).contains(pos))
          return Hit{p, place->band, i, -1, false};
    }
    for (const BandPlace& place : places) {
      const QRectF area = unitsToWidget(p, place.area);
      // The edge zone reaches 4 pixels to both sides of the bottom line. It is tested before the
      // area, which would otherwise swallow its upper half.
      if (std::abs(pos.y() - area.bottom()) <= kGrab && pos.x() >= area.left() && pos.x() <= area.right())
        return Hit{p, place.band, -1, -1, true};
      if (area.contains(pos) || unitsToWidget(p, place.caption).contains(pos)) return Hit{p, place.band, -1, -1, false};
    }
  }
  return hit;
}

void DesignCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(150, 150, 150));
  const double dpi = logicalDpiY();
  for (int pi = 0; pi < doc_.templ().pages.size(); ++pi) {
    const ReportPage& page = doc_.templ().pages[pi];
    const QRectF sheet = unitsToWidget(pi, QRectF(0, 0, page.sheetWidth() * kUnitsPerMm, doc_.shownSheetHeight(pi)));
    p.fillRect(sheet.translated(4, 4), QColor(90, 90, 90));
    p.fillRect(sheet, Qt::white);
    const QRectF margins = unitsToWidget(
        pi, QRectF(page.leftMargin * kUnitsPerMm, page.topMargin * kUnitsPerMm,
                   (page.sheetWidth() - page.leftMargin - page.rightMargin) * kUnitsPerMm,
                   doc_.shownSheetHeight(pi) - (page.topMargin + page.bottomMargin) * kUnitsPerMm));
    p.setPen(QPen(QColor(160, 190, 230), 0, Qt::DashLine));
    p.drawRect(margins);

    // Up to the restore the painter works in sheet units; the sheet, its shadow and the margins
    // above were drawn in pixels.
    p.save();
    p.translate(pageOrigin(pi));
    p.scale(zoom_, zoom_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont captionFont(fontFamily({}));
    // Qt turns points into pixels by dpi / 72, so the dpi cancels out: the caption is 8/72 inch in
    // layout units on any screen and then grows with the zoom.
    captionFont.setPointSizeF(8 * kUnitsPerInch / dpi);
    for (const BandPlace& place : doc_.bandPlaces(pi)) {
      const Band& band = page.bands[place.band];
      const bool selected = pi == doc_.page() && place.band == doc_.selectedBand();
      QColor c = bandColour(band.kind);
      p.fillRect(place.caption, selected ? c.darker(125) : c);
      p.setFont(captionFont);
      p.setPen(QColor(60, 60, 60));
      p.drawText(place.caption.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, bandCaption(band));
      c.setAlpha(50);
      p.fillRect(place.area, c);
      // A pen of width 0 stays one pixel wide at any zoom, while a width of 1 would be scaled.
      p.setPen(QPen(QColor(120, 120, 120), 0, Qt::DashLine));
      p.drawLine(place.area.bottomLeft(), place.area.bottomRight());
      for (const ReportObject& o : band.objects)
        paintDesignObject(p, o, QRectF(place.area.left() + o.left, place.area.top() + o.top, o.width, o.height), dpi,
                          dir_, barcodes_);
    }
    p.restore();
  }
  // Drawn last and in pixels, so the frame lies above all sheets and the handles keep the size
  // that hitTest() expects at every zoom.
  if (doc_.selectedItem()) {
    const QRectF r = objectRect(doc_.page(), doc_.selectedBand(), doc_.selectedObject());
    p.setPen(QPen(QColor(0, 90, 200), 0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.setPen(Qt::black);
    p.setBrush(QColor(0, 90, 200));
    for (const QPointF& h : handlePoints(r))
      p.drawRect(QRectF(h.x() - kHandle / 2, h.y() - kHandle / 2, kHandle, kHandle));
  }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  const Hit hit = hitTest(event->position());
  drag_ = Drag::None;
  if (hit.band < 0) {
    doc_.clearSelection();
    return;
  }
  // Selecting comes first, since selectedItem() and currentBand() below must answer for what was
  // just pressed.
  doc_.select(hit.page, hit.band, hit.object);
  dragStart_ = event->position();
  // A press on a band's own space sets the insert point in units from the band's corner: 50 pixels
  // to the right at zoom 2 make 25 units. A press on an object or an edge clears it.
  if (hit.object < 0 && !hit.bandEdge)
    doc_.setInsertPoint(hit.page, hit.band, (event->position() - bandArea(hit.page, hit.band).topLeft()) / zoom_);
  else
    doc_.clearInsertPoint();
  if (const ReportObject* o = doc_.selectedItem()) {
    // The start values stay fixed for the whole drag. Adding up single steps would gather rounding
    // errors, and going back to the start point would not restore the object.
    startGeometry_ = QRectF(o->left, o->top, o->width, o->height);
    drag_ = hit.handle >= 0 ? Drag::Handle : Drag::Move;
    dragHandle_ = hit.handle;
  } else if (hit.bandEdge) {
    drag_ = Drag::BandEdge;
    dragBand_ = hit.band;
    startHeight_ = doc_.currentBand()->height;
  }
  // Paired with endGesture() in mouseReleaseEvent(), which looks at drag_ to know that a gesture
  // is open.
  if (drag_ != Drag::None) doc_.beginGesture();
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (drag_ == Drag::None) {
    const Hit hit = hitTest(event->position());
    if (hit.handle >= 0)
      setCursor(handleCursor(hit.handle));
    else if (hit.bandEdge)
      setCursor(Qt::SizeVerCursor);
    else if (hit.object >= 0)
      setCursor(Qt::SizeAllCursor);
    else
      unsetCursor();
    return;
  }
  // Whole layout units, so a drag lands on the same places the keys reach.
  const QPointF d = (event->position() - dragStart_) / zoom_;
  // At zoom 2 a pull of 25 pixels is 12.5 units and rounds to 13.
  const double dx = std::round(d.x()), dy = std::round(d.y());
  if (drag_ == Drag::BandEdge) {
    doc_.setBandHeight(dragBand_, startHeight_ + dy);
    return;
  }
  QRectF g = startGeometry_;
  if (drag_ == Drag::Move) {
    g.translate(dx, dy);
  } else {
    const int h = dragHandle_;
    // A handle moves the sides it touches, a corner two of them. Each side stops at the opposite
    // one, so the size can reach zero but the object does not turn over: with left 10, right 50
    // and dx 60 the left side ends at 50.
    if (h == 0 || h == 6 || h == 7) g.setLeft(std::min(g.left() + dx, g.right()));
    if (h == 2 || h == 3 || h == 4) g.setRight(std::max(g.right() + dx, g.left()));
    if (h == 0 || h == 1 || h == 2) g.setTop(std::min(g.top() + dy, g.bottom()));
    if (h == 4 || h == 5 || h == 6) g.setBottom(std::max(g.bottom() + dy, g.top()));
  }
  doc_.setSelectedGeometry(g);
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // An object dropped with its top-left corner in another band of the sheet moves there.
  if (drag_ == Drag::Move && doc_.selectedItem()) {
    const QPointF corner = objectRect(doc_.page(), doc_.selectedBand(), doc_.selectedObject()).topLeft();
    for (const BandPlace& place : doc_.bandPlaces(doc_.page()))
      if (place.band != doc_.selectedBand() && unitsToWidget(doc_.page(), place.area).contains(corner)) {
        doc_.moveSelectedToBand(place.band);
        // The move changes the selected band, which the loop's test reads, so the search must end
        // here.
        break;
      }
  }
  // Comes after the move to another band, so that the move belongs to the same gesture as the
  // drag.
  if (drag_ != Drag::None) doc_.endGesture();
  drag_ = Drag::None;
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) {
    doc_.deleteSelected();
    return;
  }
  double dx = 0, dy = 0;
  switch (event->key()) {
    case Qt::Key_Left:
      dx = -1;
      break;
    case Qt::Key_Right:
      dx = 1;
      break;
    case Qt::Key_Up:
      dy = -1;
      break;
    case Qt::Key_Down:
      dy = 1;
      break;
    default:
      // The base class ignores the key, which passes it on to the parent widgets.
      QWidget::keyPressEvent(event);
      return;
  }
  // Shift is tested first, so Shift with Ctrl still resizes by one unit; the step of 8 applies to
  // moves.
  if (event->modifiers() & Qt::ShiftModifier) {
    doc_.resizeSelected(dx, dy);
  } else {
    const double step = (event->modifiers() & Qt::ControlModifier) ? 8 : 1;
    doc_.moveSelected(dx * step, dy * step);
  }
}

}  // namespace qreport
