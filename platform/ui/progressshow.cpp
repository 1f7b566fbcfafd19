#include "platform/ui/progressshow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>
#include <QWidget>

#include "platform/ui/formtimer.h"

namespace qui {
namespace {

int& interval() {
  static int milliseconds = 50;
  return milliseconds;
}

// While a job runs, a window the window manager asks to close stays: the job's form
// must not go away under it.
class KeepWindowsOpen : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      event->ignore();
      return true;
    }
    return false;
  }
};

KeepWindowsOpen* keepOpen = nullptr;
int shows = 0;

qint64 nowMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return clock.elapsed();
}

}  // namespace

void ProgressShow::setInterval(int milliseconds) { interval() = std::max(0, milliseconds); }

ProgressShow::ProgressShow(QProgressBar* bar) : ProgressShow(bar, bar ? bar->minimum() : 0, bar ? bar->maximum() : 0) {}

ProgressShow::ProgressShow(QProgressBar* bar, int from, int to) : bar_(bar), from_(from), to_(to) {
  if (bar_) bar_->setValue(from_);
  if (shows++ == 0) {
    keepOpen = new KeepWindowsOpen;
    qApp->installEventFilter(keepOpen);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  FormTimer::deferAll(true);
}

ProgressShow::~ProgressShow() {
  if (--shows == 0) {
    QApplication::restoreOverrideCursor();
    delete keepOpen;
    keepOpen = nullptr;
  }
  FormTimer::deferAll(false);
}

qos::Progress ProgressShow::progress() {
  return [this](qint64 done, qint64 total) { show(done, total); };
}

void ProgressShow::finish() {
  if (bar_) bar_->setValue(to_);
}

void ProgressShow::show(qint64 done, qint64 total) {
  const qint64 now = nowMs();
  const bool due = lastShown_ < 0 || now - lastShown_ >= interval();
  // The end of the job is always shown; a step between only when its time has come.
  const bool end = total > 0 && done >= total;
  if (!due && !end) return;
  if (bar_ && total > 0) {
    const int value = from_ + int((to_ - from_) * std::clamp<qint64>(done, 0, total) / total);
    // Parts of a job may tell a little less than before; the bar never goes back.
    if (value > bar_->value()) bar_->setValue(value);
  }
  if (!due) return;
  lastShown_ = now;
  // Paints what is due (the bar, a window uncovered) and nothing that the operator did.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

}  // namespace qui
