#pragma once
// The sweep of the forms over one screen size: every form is opened as the program opens it,
// on a screen of that size, and what a user would find wrong with it as it stands is written
// down. The offscreen platform takes its screen's size when the program starts, so each size
// is swept by a child process of the test (tests/support/testchild.h) started on a screen of
// that size; the test fails with the faults the child reports.
#include <QHash>
#include <QSize>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace formfit {

// The frame of the window a form opened, and whether a grid of rows lies in it.
struct OpenedSize {
  QSize frame;
  bool holdsGrid = false;
};

// What is wrong with the shown window on its screen, one line each naming the control: the
// window larger than the screen's free area; a control outside the panel it lies in; a panel
// smaller than its content; a caption or button text cut; a scroll bar that scrolls what the
// window had the room to show (the screen's room left over, or an empty grid's); a window that
// scrolls as a whole, or a panel of fields that scrolls sideways; a drop-down shorter than its
// items (opened on the box with the focus, so last: the focus moves); a control lying over
// another.
QStringList faultsOf(QWidget& window);

// The child's side of the sweep: opens forms and checks every dialog shown meanwhile, on each
// page of its tabs.
class Sweep {
 public:
  // Runs `open` (a command or a registered form shown as the program shows it); every dialog
  // shown through qui::runModal meanwhile, the form, what its opening shows and what its add
  // buttons open, is checked and closed. A form that never shows a dialog, or throws, is a
  // fault of `name`.
  void open(const QString& name, const std::function<void()>& open);
  // Checks a window the test showed itself (a program's main window), on each page of its tabs.
  void check(QWidget& window);
  // A check of the test's own, run on every window beside faultsOf.
  void setExtraCheck(std::function<QStringList(QWidget&)> check) { extra_ = std::move(check); }
  // After a dialog of the class is checked, the action runs while it is open (the login
  // answered, the forms a window opens opened from it), instead of it closing at once.
  void whenShown(const QString& className, std::function<void(QDialog&)> action) {
    actions_.insert(className, std::move(action));
  }
  // How many of the forms opened showed their dialog.
  int opened() const { return opened_; }
  const QStringList& faults() const { return faults_; }
  // The size each form opened at, by the name open() gave it, with whether it shows a grid.
  const QHash<QString, OpenedSize>& sizes() const { return sizes_; }

  // Called by the sweep's modal runner for each dialog it runs. The first dialog of an open()
  // is the form opened; its add buttons ("增加…", "添加…", "新增…") are then pressed, so that
  // the dialogs they open are checked too.
  void shown(QDialog& dialog);

 private:
  void pressAddButtons(QWidget& form);
  void walkTabs(QWidget& window);
  void add(const QString& form, const QStringList& faults);

  QStringList faultsOfWindow(QWidget& window) const;

  std::function<QStringList(QWidget&)> extra_;
  QHash<QString, std::function<void(QDialog&)>> actions_;
  QStringList faults_;
  QHash<QString, OpenedSize> sizes_;
  QString opening_;  // the name of the form open() runs
  int dialogs_ = 0;
  int opened_ = 0;
};

// The entry of a sweep child: the arguments are the program folder whose database it opens.
// It logs in as the built-in admin, draws in the program's font and the default skin, holds
// every form timer, answers every question no and every file chooser with nothing, runs `body`
// and writes its findings on standard output for sweepAtScreen.
int runSweepChild(const QStringList& args, const std::function<void(Sweep&)>& body);

struct SweepReport {
  int opened = 0;
  QStringList faults;
  QHash<QString, OpenedSize> sizes;
  bool finished = false;  // the child ran to its end and reported
};
// The test's side: runs the sweep child registered as `childName` on a screen of `screen`
// over the database of the program folder `programDir`.
SweepReport sweepAtScreen(const QString& childName, QSize screen, const QString& programDir);

}  // namespace formfit
