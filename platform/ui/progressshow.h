#pragma once
// A long job's progress on a form's bar, while the job holds the GUI thread (a backup, a
// restore, an import, a recompute, a settlement): the bar follows what the job tells and the
// windows are painted again, at most every 50 ms, so that the job takes no longer for being
// watched. Meanwhile what the operator types or clicks waits for the job's end, no window is
// closed, a form timer's time-out waits too (the automatic backup never starts inside another
// job), and the mouse shows the wait cursor.
#include <QPointer>

#include "platform/os/progress.h"

class QProgressBar;

namespace qui {

class ProgressShow {
 public:
  // The job on the whole bar, which starts empty. A null bar shows nothing but still keeps
  // the windows painted.
  explicit ProgressShow(QProgressBar* bar);
  // The job on the bar's values from `from` to `to` (one job of two on one bar), the bar at
  // `from` to start with.
  ProgressShow(QProgressBar* bar, int from, int to);
  ~ProgressShow();
  ProgressShow(const ProgressShow&) = delete;
  ProgressShow& operator=(const ProgressShow&) = delete;

  // What the job tells; valid while this lives.
  qos::Progress progress();
  // The job is done: the bar at the end of its part.
  void finish();

  // The least time between two showings; 0 shows every report (the tests).
  static void setInterval(int milliseconds);

 private:
  void show(qint64 done, qint64 total);

  QPointer<QProgressBar> bar_;
  int from_ = 0, to_ = 0;
  qint64 lastShown_ = -1;  // the clock's milliseconds at the last showing
};

}  // namespace qui
