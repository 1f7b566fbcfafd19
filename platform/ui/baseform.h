#pragma once
#include <QDialog>
#include <QPointer>
#include <utility>

#include "platform/ui/activation.h"
#include "platform/ui/control.h"

class QAbstractButton;
class QKeyEvent;

namespace qui {

class FittingScrollArea;

// The base of every form and dialog of the system.
//
// Keys: every key pressed anywhere in the form first reaches formKeyDown(); unless that takes
// it, F5 runs confirm() (which clicks the confirm button), Esc closes the form (reject(), so
// formCloseQuery() may keep it open), and Enter that the focused control leaves alone moves
// to the next field that takes what is typed, passing over the buttons, check boxes and radio
// buttons between the fields (a chooser's "…" or a check box is reached by its key, Tab or the
// mouse). Multi-line editors and grids keep their Enter; Enter on a push or tool button that has
// the focus clicks it. A control can keep Enter for itself with setEnterMovesFocus(w, false);
// a line edit's returnPressed is emitted before the focus moves on.
//
// Activation: formActivate() runs each time the form is shown and each time it becomes the
// active window again after another window of the program was active. A form that fills its
// fields once per showing, so that coming back from a dialog keeps what was typed, asks
// takeShowing() there: true at the first activation of each showing only. After a dialog
// opened through runModal closes, runModal calls activate() on its opener, so the opener's
// hook runs exactly once, before runModal returns; the window system's own re-activation
// that follows is not counted again, and message boxes never count. An activation started
// from within formActivate() (the hook opening a dialog) is not run again.
//
// Screen: each showing fits the form into its screen's available area (size bounded, centred
// when it would stick out), at least as large as its layout asks; once its activation has
// filled it, it grows about its centre, as far as the screen allows, by what its grids and
// scrolling parts would otherwise scroll, and so again when one of its tab pages is turned to.
// A form that fills the screen (setFillsScreen: the query windows) takes the whole available
// area, as the main window does; a list or document window (setOpensLarge) opens over most of
// it. A part that can be taller than a small screen is named with setScrollingPart() and
// scrolls there while the rest (the buttons) stays in view; a form that still does not fit
// scrolls as a whole.
//
// Controls carry their system names as objectName; control<T>(name) finds one or throws.
class BaseForm : public QDialog, public Activatable {
  Q_OBJECT
 public:
  explicit BaseForm(QWidget* parent = nullptr);

  template <class T = QWidget>
  T* control(const QString& name) const {
    return findControl<T>(*this, name);
  }

  // Runs the activation hook now (see above).
  void activate() override;

  // Names the button F5 clicks; by default the first of "btnOK", "btnSave", "btnQd".
  void setConfirmButton(const QString& objectName) { confirmButtonName_ = objectName; }
  QAbstractButton* confirmButton() const;

  // Whether Enter in the widget moves the focus to the next field (default yes).
  static void setEnterMovesFocus(QWidget* widget, bool moves);

  // The form takes its screen's whole available area at each showing.
  void setFillsScreen(bool fills) { fillsScreen_ = fills; }
  // The form, a window of a list or a document, opens over most of its screen's available
  // area (qui::fitLargeWindowToScreen) and grows from there to show its grids.
  void setOpensLarge(bool large) { opensLarge_ = large; }

  // A form whose opening reads what it shows (a list, a document form) does not stay open
  // without it: when the activation of a showing fails, the form closes, and the failure goes
  // on to the program's handler of uncaught errors, which tells why, once the form has gone.
  void setClosesWhenOpeningFails(bool closes) { closesWhenOpeningFails_ = closes; }

  // Puts the part into a scroll area: in its place when it is laid out in this form, else
  // the caller places the scroll area returned (a tab page, for instance).
  FittingScrollArea* setScrollingPart(QWidget* part);

  // Esc and the window's close button end here: the form closes when formCloseQuery allows.
  void reject() override;
  void done(int result) override;

 protected:
  virtual void formActivate() {}
  // True once per showing: at the first activation after the form was shown.
  bool takeShowing() { return std::exchange(freshShowing_, false); }
  // Sees every key of the form before its controls do; true when it took the key.
  virtual bool formKeyDown(QKeyEvent* event) { return false; }
  // F5: clicks the confirm button when there is one and it is enabled.
  virtual void confirm();
  // Asked before Esc or the close button closes the form; false keeps it open.
  virtual bool formCloseQuery() { return true; }
  // Runs each time the form has closed, with its result set.
  virtual void formClose() {}

  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  friend class KeyPreview;
  bool previewKey(QWidget* target, QKeyEvent* event);
  void moveToNextField(QWidget* from);
  void runActivation();
  // The activation of a new showing, closing the form when it fails (setClosesWhenOpeningFails).
  void runOpening();
  void fitToScreen();
  void growWithPages();

  QString confirmButtonName_;
  QPointer<QWidget> keyTarget_;  // the control the current key press was sent to
  bool leftForOtherWindow_ = false;
  bool activating_ = false;
  bool freshShowing_ = false;
  bool hasScrollingPart_ = false;
  bool scrollsWhole_ = false;
  bool fillsScreen_ = false;
  bool opensLarge_ = false;
  bool watchesPages_ = false;
  bool closesWhenOpeningFails_ = false;
};

}  // namespace qui
