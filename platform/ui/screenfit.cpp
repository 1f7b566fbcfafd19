#include "platform/ui/screenfit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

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

}  // namespace

void fitWindowToScreen(QWidget* window) {
  const QScreen* screen = screenOf(window);
  if (!screen || window->isMaximized() || window->isFullScreen()) return;
  const QMargins frame = frameOf(window);
  const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  if (!window->testAttribute(Qt::WA_Resized) && window->layout()) window->adjustSize();
  // pos() is where the frame begins; the size is the inside of the frame.
  const QRect outer(window->pos(), window->size() + frameSize);
  const QRect fitted = fitIntoArea(outer, screen->availableGeometry());
  const QSize size =
      (fitted.size() - frameSize).expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize());
  if (size != window->size()) window->resize(size);
  if (fitted.topLeft() != window->pos()) window->move(fitted.topLeft());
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
}

}  // namespace qui
