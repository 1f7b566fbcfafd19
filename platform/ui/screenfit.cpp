#include "platform/ui/screenfit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace qui {

QRect fitIntoArea(const QRect& frame, const QRect& available) {
  QRect fitted(frame.topLeft(), frame.size().boundedTo(available.size()));
  if (available.contains(fitted)) return fitted;
  fitted.moveCenter(available.center());
  return fitted;
}

namespace {

// The frame the window manager draws around a window: known once it was shown, before that
// the usual title bar and borders.
QMargins frameOf(const QWidget* window) {
  if (window->testAttribute(Qt::WA_WState_Created) && window->windowHandle()) {
    const QMargins m = window->windowHandle()->frameMargins();
    if (!m.isNull()) return m;
  }
  if (window->windowFlags() & Qt::FramelessWindowHint) return {};
  const int border = 4;
  const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
  return {border, title + border, border, border};
}

QScreen* screenOf(const QWidget* window) {
  if (QScreen* s = window->screen()) return s;
  return QGuiApplication::primaryScreen();
}

QSize frameSizeOf(const QWidget* window) {
  const QMargins frame = frameOf(window);
  return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

// Gives the window the inner size, bounded by the screen's available area and kept above the
// layout's minimum, its frame placed by fitIntoArea from where its frame begins now.
void placeWithin(QWidget* window, const QPoint& framePos, const QSize& inner) {
  const QScreen* screen = screenOf(window);
  const QSize frameSize = frameSizeOf(window);
  const QRect fitted = fitIntoArea(QRect(framePos, inner + frameSize), screen->availableGeometry());
  const QSize size =
      (fitted.size() - frameSize).expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize());
  if (size != window->size()) window->resize(size);
  if (fitted.topLeft() != window->pos()) window->move(fitted.topLeft());
}

bool placedByItself(const QWidget* window) {
  return !screenOf(window) || window->isMaximized() || window->isFullScreen();
}

}  // namespace

void fitWindowToScreen(QWidget* window) {
  if (placedByItself(window)) return;
  if (!window->testAttribute(Qt::WA_Resized) && window->layout()) window->adjustSize();
  // A size set for a smaller content (or a smaller font) does not cut the fields it holds now.
  QSize inner = window->size();
  if (window->layout()) inner = inner.expandedTo(window->sizeHint());
  // pos() is where the frame begins; the size is the inside of the frame.
  placeWithin(window, window->pos(), inner);
}

void fitLargeWindowToScreen(QWidget* window) {
  if (placedByItself(window)) return;
  const QSize room = screenOf(window)->availableGeometry().size() - frameSizeOf(window);
  const QSize least = QSize(1000, 700).boundedTo(room);
  QSize inner = QSize(room.width() * 9 / 10, room.height() * 9 / 10).expandedTo(least).expandedTo(window->size());
  if (window->layout()) inner = inner.expandedTo(window->sizeHint());
  placeWithin(window, window->pos(), inner);
}

void fillScreen(QWidget* window) {
  const QScreen* screen = screenOf(window);
  if (!screen || window->isFullScreen()) return;
  // Maximised, as the main window is: the window manager puts the frame inside the area, and
  // without one the window covers the area itself.
  window->setGeometry(screen->availableGeometry());
  window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

QSize hiddenContent(const QAbstractScrollArea* area) {
  const QSize viewport = area->viewport()->size();
  QSize content = viewport;
  if (const auto* scroll = qobject_cast<const QScrollArea*>(area)) {
    if (const QWidget* part = scroll->widget())
      content = scroll->widgetResizable() ? part->minimumSizeHint().expandedTo(part->minimumSize()) : part->size();
  } else if (const auto* table = qobject_cast<const QTableView*>(area)) {
    content = {table->horizontalHeader()->length(), table->verticalHeader()->length()};
  } else if (const auto* tree = qobject_cast<const QTreeView*>(area)) {
    content.setWidth(tree->header()->length());
  }
  return (content - viewport).expandedTo(QSize(0, 0));
}

namespace {

// The grids and scrolling parts the window shows itself (not those inside a grid's cells).
QList<QAbstractScrollArea*> shownScrollAreas(QWidget* window) {
  QList<QAbstractScrollArea*> areas;
  for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>()) {
    if (!area->isVisible() || area->window() != window) continue;
    bool inCell = false;
    for (QWidget* p = area->parentWidget(); p && p != window && !inCell; p = p->parentWidget())
      inCell = qobject_cast<QAbstractItemView*>(p) != nullptr;
    if (!inCell) areas << area;
  }
  return areas;
}

int along(const QSize& size, Qt::Orientation o) { return o == Qt::Horizontal ? size.width() : size.height(); }

QSize withExtent(QSize size, Qt::Orientation o, int extent) {
  if (o == Qt::Horizontal)
    size.setWidth(extent);
  else
    size.setHeight(extent);
  return size;
}

// What the window's parts hide in that direction, the most of any one part.
int hiddenAlong(QWidget* window, Qt::Orientation o) {
  int hidden = 0;
  for (const QAbstractScrollArea* area : shownScrollAreas(window))
    hidden = std::max(hidden, along(hiddenContent(area), o));
  return hidden;
}

// Gives the window that inner size, its frame about the centre it had.
void resizeAbout(QWidget* window, const QPoint& centre, const QSize& inner) {
  const QSize frameSize = frameSizeOf(window);
  QRect frame(QPoint(0, 0), inner + frameSize);
  frame.moveCenter(centre);
  placeWithin(window, frame.topLeft(), inner);
}

// Grows the window in one direction until its parts show what they hide there, as far as the
// room allows. A part that shares the room with others gets only its share of what the window
// grows by: each step is scaled by what the last one showed, and doubled while the others
// take it all. Never smaller again, as a grid's columns, once stretched, stay as wide.
void growAlong(QWidget* window, Qt::Orientation o, int room) {
  int hidden = hiddenAlong(window, o);
  const QPoint centre = QRect(window->pos(), window->size() + frameSizeOf(window)).center();
  int step = hidden;
  for (int pass = 0; pass < 12 && hidden > 0; ++pass) {
    const int from = along(window->size(), o);
    const int to = std::min(from + step, room);
    if (to <= from) return;
    resizeAbout(window, centre, withExtent(window->size(), o, to));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int left = hiddenAlong(window, o);
    const int shown = hidden - left;
    step = shown > 0 ? (left * (to - from) + shown - 1) / shown : 2 * (to - from);
    hidden = left;
  }
}

}  // namespace

void growToShowContent(QWidget* window) {
  if (placedByItself(window) || !window->isVisible()) return;
  // A page just turned to is laid out first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const QSize room = screenOf(window)->availableGeometry().size() - frameSizeOf(window);
  growAlong(window, Qt::Horizontal, room.width());
  growAlong(window, Qt::Vertical, room.height());
}

FittingScrollArea::FittingScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  // The scroll area shows the form's own background, not a sunken viewport.
  viewport()->setAutoFillBackground(false);
  // No stop of Tab: keys typed on the area itself would reach no field. Its fields scroll
  // into view as the focus reaches them.
  setFocusPolicy(Qt::NoFocus);
  if (content) hold(content);
  // A field reached with Tab or Enter scrolls into view.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && widget() && widget()->isAncestorOf(now)) ensureWidgetVisible(now);
  });
}

void FittingScrollArea::hold(QWidget* content) {
  if (!content->objectName().isEmpty()) setObjectName(QStringLiteral("scrollArea_") + content->objectName());
  setWidget(content);
  content->setAutoFillBackground(false);
}

QSize FittingScrollArea::sizeHint() const {
  if (!widget()) return QScrollArea::sizeHint();
  const int f = 2 * frameWidth();
  return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(f, f);
}

FittingScrollArea* makeScrolling(QWidget* part) {
  QWidget* parent = part->parentWidget();
  auto* area = new FittingScrollArea(nullptr, parent);
  // The scroll area takes the part's place (and stretch) in the parent's layout, then the part.
  if (QLayout* layout = parent ? parent->layout() : nullptr)
    if (QLayoutItem* old = layout->replaceWidget(part, area)) delete old;
  area->hold(part);
  return area;
}

void scrollWholeWindow(QWidget* window) {
  QLayout* body = window->layout();
  if (!body) return;
  // The widgets the layout holds move with it into the content; Qt would show the ones that
  // were shown only from the event loop, so they are shown again here, at once.
  QList<QWidget*> shown;
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow() && !child->isHidden()) shown << child;
  auto* content = new QWidget;
  content->setLayout(body);  // takes the layout, and the widgets it holds, from the window
  for (QWidget* child : shown)
    if (child->parentWidget() == content) child->show();
  auto* area = new FittingScrollArea(content, window);
  auto* outer = new QVBoxLayout(window);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(area);
  area->show();  // the window may be showing already: a child added now is not shown with it
  // The window's least size was its former layout's: the new one sets its own.
  outer->activate();
}

}  // namespace qui
