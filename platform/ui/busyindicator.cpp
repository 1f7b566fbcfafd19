/*
 * Switches the waiting display on and off from the database layer's hook, with one flag and one
 * note shared by the whole program.
 */
#include "platform/ui/busyindicator.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include "platform/db/busywait.h"

using namespace Qt::StringLiterals;

namespace qui {
namespace {

// The note is a child of the host window and may be deleted with it; the QPointer then reads null.
QPointer<QLabel>& note() {
  static QPointer<QLabel> label;
  return label;
}

bool& active() {
  static bool waiting = false;
  return waiting;
}

QWidget* hostWindow() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  if (QWidget* w = QApplication::activeWindow()) return w;
  return nullptr;
}

}  // namespace

void installBusyIndicator() { qdb::setBusyWaitHook(showBusyWait); }

void showBusyWait(bool waiting) {
  // Override cursors stack, so a repeated call must not push or pop a second one.
  if (waiting == active()) return;
  active() = waiting;
  if (waiting) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget* host = hostWindow();
    // Without a window only the cursor changes; the flag is set, so the closing call still
    // restores it.
    if (!host) return;
    auto* label = new QLabel(u"正在等待其他工作站完成保存…"_s, host);
    label->setObjectName(u"busyIndicator"_s);
    label->setStyleSheet(u"background:#fff8c4; border:1px solid #c8a800; padding:4px 10px;"_s);
    label->adjustSize();
    label->move((host->width() - label->width()) / 2, 4);
    label->show();
    label->raise();
    // Painted now: the event loop does not run until the statement goes on.
    label->repaint();
    note() = label;
    return;
  }
  QApplication::restoreOverrideCursor();
  if (note()) {
    note()->hide();
    note()->deleteLater();
    note() = nullptr;
  }
}

QWidget* busyIndicator() { return note(); }

}  // namespace qui
