#include "platform/report/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qreport {

void fitToScreen(QWidget& window, const QSize& wanted) {
  const QWidget* parent = window.parentWidget();
  QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // Room for the window frame, which the size does not include.
  const QSize frame(16, 40);
  const QSize size = wanted.boundedTo(free.size() - frame);
  window.resize(size);
  window.move(free.left() + (free.width() - size.width() - frame.width()) / 2, free.top());
}

}  // namespace qreport
