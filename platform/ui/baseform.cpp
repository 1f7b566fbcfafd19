#include "platform/ui/baseform.h"

#include "platform/ui/screenfit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace qui {

// Hands every key press aimed at a widget of a BaseForm to that form before the widget sees
// it: one application-wide filter in place of a filter on each control. Application filters
// see a key press again at each parent it propagates to, so the filter previews it at the
// control it was sent to and then delivers it there itself, letting the propagation pass.
class KeyPreview : public QObject {
 public:
  using QObject::QObject;

  static void install() {
    static QPointer<KeyPreview> filter;
    if (filter || !qApp) return;
    filter = new KeyPreview(qApp);
    qApp->installEventFilter(filter);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || delivering_.contains(event)) return false;
    auto* target = static_cast<QWidget*>(watched);
    auto* form = qobject_cast<BaseForm*>(target->window());
    if (!form) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (form->previewKey(target, key)) return true;
    delivering_.append(event);
    struct Done {
      QList<QEvent*>& list;
      ~Done() { list.removeLast(); }
    } done{delivering_};
    QCoreApplication::sendEvent(target, event);
    event->accept();  // delivered in full: the outer propagation stops here
    return true;
  }

 private:
  QList<QEvent*> delivering_;
};

namespace {

const char* const kEnterMovesFocus = "qui_enterMovesFocus";

bool isEnterKey(const QKeyEvent* event) {
  const auto mods = event->modifiers() & ~Qt::KeypadModifier;
  return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

bool plainKey(const QKeyEvent* event, int key) {
  return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// True when the widget, or a widget it lies in below the form, keeps Enter for itself.
bool keepsEnter(QWidget* widget, const QWidget* form) {
  for (QWidget* w = widget; w && w != form; w = w->parentWidget()) {
    if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w))
      return true;
    const QVariant moves = w->property(kEnterMovesFocus);
    if (moves.isValid() && !moves.toBool()) return true;
  }
  return false;
}

bool explicitlyHidden(const QWidget* w) {
  return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
}

bool takesTabFocus(const QWidget* w) {
  return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !explicitlyHidden(w) && !w->focusProxy();
}

// Enter walks the fields that take what is typed: the buttons between them (a chooser's "…", a
// dialog's commands) and the check boxes and radio buttons are reached by their keys, by Tab or
// with the mouse, so Enter never presses a button, and the text typed after Enter never falls on
// a check box, where it would go nowhere.
bool isField(const QWidget* w) { return !qobject_cast<const QAbstractButton*>(w); }

}  // namespace

BaseForm::BaseForm(QWidget* parent) : QDialog(parent) { KeyPreview::install(); }

void BaseForm::setEnterMovesFocus(QWidget* widget, bool moves) { widget->setProperty(kEnterMovesFocus, moves); }

QAbstractButton* BaseForm::confirmButton() const {
  if (!confirmButtonName_.isEmpty()) return control<QAbstractButton>(confirmButtonName_);
  for (const char* name : {"btnOK", "btnSave", "btnQd"})
    if (auto* b = findChild<QAbstractButton*>(QString::fromLatin1(name))) return b;
  return nullptr;
}

void BaseForm::confirm() {
  // A disabled confirm button (no right, nothing to save) is not bypassed by the key.
  QAbstractButton* button = confirmButton();
  if (button && button->isEnabled() && !explicitlyHidden(button)) button->click();
}

void BaseForm::activate() {
  leftForOtherWindow_ = false;
  runActivation();
}

void BaseForm::runActivation() {
  if (activating_) return;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{activating_};
  activating_ = true;
  formActivate();
}

void BaseForm::runOpening() {
  if (!closesWhenOpeningFails_) return runActivation();
  try {
    runActivation();
  } catch (...) {
    // The form is being shown: a modal run has yet to begin the loop that closing it ends. The
    // close waits for that loop, and the failure is told after it, with the form gone.
    QMetaObject::invokeMethod(
        this,
        [this, failure = std::current_exception()] {
          done(QDialog::Rejected);
          std::rethrow_exception(failure);
        },
        Qt::QueuedConnection);
  }
}

void BaseForm::reject() {
  if (formCloseQuery()) QDialog::reject();
}

void BaseForm::done(int result) {
  QDialog::done(result);
  formClose();
}

bool BaseForm::previewKey(QWidget* target, QKeyEvent* event) {
  keyTarget_ = target;
  if (formKeyDown(event)) return true;
  if (plainKey(event, Qt::Key_F5)) {
    confirm();
    return true;
  }
  return false;
}

void BaseForm::keyPressEvent(QKeyEvent* event) {
  QWidget* from = keyTarget_ ? keyTarget_.data() : focusWidget();
  if (plainKey(event, Qt::Key_Escape)) {
    reject();
    return;
  }
  if (isEnterKey(event)) {
    if (auto* button = qobject_cast<QAbstractButton*>(from);
        button && (qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button))) {
      button->click();
    } else if (from && !keepsEnter(from, this)) {
      moveToNextField(from);
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

void BaseForm::moveToNextField(QWidget* from) {
  if (from == focusWidget() && from->hasFocus()) {
    // The window's own tab walk, on past the buttons; back where it was when only buttons follow.
    QWidget* firstButton = nullptr;
    while (focusNextChild()) {
      QWidget* now = focusWidget();
      if (!now || now == from || isField(now)) return;
      if (now == firstButton) break;
      if (!firstButton) firstButton = now;
    }
    from->setFocus(Qt::TabFocusReason);
    return;
  }
  // The key was sent to a control that does not hold the focus (the form is not the active
  // window): walk the tab chain from that control.
  for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
    if (w != this && isAncestorOf(w) && takesTabFocus(w) && isField(w) && w->isVisibleTo(this)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

bool BaseForm::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowDeactivate:
      if (!ActivationHold::held()) {
        const QWidget* now = QApplication::activeWindow();
        leftForOtherWindow_ = now && now != this;
      }
      break;
    case QEvent::WindowActivate:
      if (leftForOtherWindow_ && isVisible()) {
        leftForOtherWindow_ = false;
        runActivation();
      }
      break;
    default:
      break;
  }
  return QDialog::event(event);
}

FittingScrollArea* BaseForm::setScrollingPart(QWidget* part) {
  hasScrollingPart_ = true;
  return makeScrolling(part);
}

void BaseForm::fitToScreen() {
  if (isWindow() && !hasScrollingPart_ && !scrollsWhole_ && layout()) {
    const QScreen* screen = this->screen();
    // The room inside the window manager's frame.
    const QSize room = screen ? screen->availableGeometry().size() - QSize(8, 40) : QSize();
    const QSize needed = minimumSizeHint();
    if (screen && (needed.width() > room.width() || needed.height() > room.height())) {
      scrollWholeWindow(this);
      scrollsWhole_ = true;
    }
  }
  if (!isWindow()) return;
  if (fillsScreen_)
    fillScreen(this);
  else if (opensLarge_)
    fitLargeWindowToScreen(this);
  else
    fitWindowToScreen(this);
}

void BaseForm::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    freshShowing_ = true;
    fitToScreen();
  }
  QDialog::showEvent(event);
  if (!event->spontaneous()) {
    leftForOtherWindow_ = false;
    runOpening();
    if (isWindow() && !fillsScreen_) {
      growToShowContent(this);
      growWithPages();
    }
  }
}

void BaseForm::growWithPages() {
  if (watchesPages_) return;
  watchesPages_ = true;
  // A page turned to later may hold wider grids than the one the form opened on.
  for (QTabWidget* tabs : findChildren<QTabWidget*>())
    if (tabs->window() == this)
      connect(tabs, &QTabWidget::currentChanged, this, [this] {
        if (isVisible()) growToShowContent(this);
      });
}

void BaseForm::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  leftForOtherWindow_ = false;
}

}  // namespace qui
