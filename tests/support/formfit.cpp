/*
 * Measures a shown window and its controls and writes each misfit as one line of text. The test's
 * side describes a screen in a file, starts a child process on it and parses what the child
 * prints. In the child, a modal runner passes every dialog to the active sweep, which checks it,
 * walks its tabs and, for the first dialog of an opening, presses its add buttons. Those clicks
 * can come back through the same runner, so the sweep's counters are written to bear nesting. The
 * runner and the other services must be in place before the body runs and stay until the forms are
 * destroyed.
 */
#include "tests/support/formfit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <cstdio>
#include <exception>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/programstart.h"
#include "coreui/skin.h"
#include "platform/os/programdir.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/forminstance.h"
#include "platform/ui/formtimer.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/screenfit.h"
#include "tests/support/testchild.h"

using namespace Qt::StringLiterals;

namespace formfit {

namespace {

// Who the control is: its name, else its class and text, under the nearest named panel.
QString describe(const QWidget* w) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(w))
    text = label->text();
  else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
    text = button->text();
  else if (const auto* group = qobject_cast<const QGroupBox*>(w))
    text = group->title();
  QString who = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  if (!text.isEmpty()) who += u" \""_s + text.left(24) + u'"';
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (!p->objectName().isEmpty() && !p->objectName().startsWith(u"qt_"_s)) return p->objectName() + u'/' + who;
  return who;
}

QString size(QSize s) { return u"%1×%2"_s.arg(s.width()).arg(s.height()); }

// The parts of Qt's composite controls (a combo box's or spin box's editor, a tab bar's
// scroll buttons, an item view's cells and headers, a scroll bar) are not controls of the form.
bool isPartOfComposite(const QWidget* w, const QWidget* window) {
  // The walk starts at the parent, so a combo box or a grid is itself still checked; only what
  // lies inside it is left out.
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QScrollBar*>(p) ||
        qobject_cast<const QAbstractItemView*>(p))
      return true;
    // A scroll area's own scroll bars and corner live in containers of its own.
    if (p->objectName() == u"qt_scrollarea_hcontainer"_s || p->objectName() == u"qt_scrollarea_vcontainer"_s)
      return true;
  }
  return false;
}

// Matches only the widget placed directly in a scroll area's viewport. That widget may be larger
// than the viewport or moved partly out of it, so it is spared the outside-its-panel check; its
// own children are not.
bool insideScrolledContent(const QWidget* w) {
  const QWidget* p = w->parentWidget();
  return p && p->objectName() == u"qt_scrollarea_viewport"_s;
}

// The part of the control the window shows: its rectangle cut by every panel it lies in.
QRect shownRect(const QWidget* w, const QWidget* window) {
  // All rectangles are brought to window coordinates before they are cut. A control 100 wide at x
  // 80 of a panel 120 wide keeps 40 pixels; one scrolled wholly out of view ends up empty.
  QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
  return r & window->rect();
}

// The width a push button's text and icon take inside the frame and padding its style draws.
bool pushButtonTextCut(const QPushButton* button) {
  if (button->text().isEmpty()) return false;
  QStyleOptionButton opt;
  opt.initFrom(button);
  opt.text = button->text();
  opt.icon = button->icon();
  opt.iconSize = button->iconSize();
  if (button->isFlat()) opt.features |= QStyleOptionButton::Flat;
  if (button->menu()) opt.features |= QStyleOptionButton::HasMenu;
  // The style decides how much of the button its frame and padding take, so the option must carry
  // the same flat and menu features as the real button, or the rectangle would not match what is
  // drawn.
  const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
  // With the mnemonic flag the ampersand takes no width: "&Save" is measured as "Save".
  int needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
  // A text of 60 pixels beside an icon of 16 needs 80.
  if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
  return needed > contents.width();
}

// The kinds are tried in turn and each control is measured by one branch at most. Except for push
// buttons, one pixel of shortage is let pass: a label needing 101 pixels in 100 is fine, one
// needing 102 is a fault.
void textFaults(const QWidget* w, QStringList& out) {
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty() || !label->pixmap().isNull()) return;
    if (label->wordWrap()) {
      // Wrapped text adapts to whatever width it has, so what can fall short is the height it
      // needs at its present width.
      const int needed = label->heightForWidth(label->width());
      if (needed > label->height() + 1)
        out << describe(w) + u": wrapped text needs %1 pixels of height, has %2"_s.arg(needed).arg(label->height());
    } else if (label->sizeHint().width() > label->width() + 1) {
      out << describe(w) + u": text cut (needs %1 pixels, has %2)"_s.arg(label->sizeHint().width()).arg(label->width());
    }
    return;
  }
  if (const auto* button = qobject_cast<const QPushButton*>(w)) {
    if (pushButtonTextCut(button)) out << describe(w) + u": text cut (button %1 pixels wide)"_s.arg(button->width());
    return;
  }
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    const auto* box = static_cast<const QAbstractButton*>(w);
    if (!box->text().isEmpty() && box->sizeHint().width() > box->width() + 1)
      out << describe(w) + u": text cut (needs %1 pixels, has %2)"_s.arg(box->sizeHint().width()).arg(box->width());
    return;
  }
  if (const auto* tool = qobject_cast<const QToolButton*>(w)) {
    // An icon-only button may still carry a text, but does not draw it, so nothing can be cut.
    if (tool->text().isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
    const QSize hint = tool->sizeHint();
    if (hint.width() > tool->width() + 1 || hint.height() > tool->height() + 1)
      out << describe(w) + u": text cut (needs %1, has %2)"_s.arg(size(hint), size(tool->size()));
    return;
  }
  if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
    if (tabs->sizeHint().width() > tabs->width() + 1)
      out << describe(w) + u": tabs need %1 pixels, have %2"_s.arg(tabs->sizeHint().width()).arg(tabs->width());
  }
}

// A panel that holds its controls in a layout and is smaller than that layout's minimum
// squeezes them (a fixed size, or a window made smaller than its content).
void squeezeFaults(const QWidget* w, QStringList& out) {
  const QLayout* layout = w->layout();
  // A scroll area is passed over because content larger than itself is what it is there to scroll.
  if (!layout || qobject_cast<const QAbstractScrollArea*>(w)) return;
  const QSize needed = layout->totalMinimumSize();
  if (needed.width() > w->width() + 1 || needed.height() > w->height() + 1)
    out << describe(w) + u": content needs %1, has %2"_s.arg(size(needed), size(w->size()));
}

// Gives false for an area that is not an item view. Rows are counted under the root index, the
// level the view displays, and a view without a model counts as empty.
bool showsNoRows(const QAbstractScrollArea* area) {
  const auto* view = qobject_cast<const QAbstractItemView*>(area);
  return view && (!view->model() || view->model()->rowCount(view->rootIndex()) == 0);
}

// The scroll area that holds the window's whole layout: a form too large for the screen.
bool scrollsWholeWindow(const QWidget* window, const QAbstractScrollArea* area) {
  // An area that shares the layout with other items, or sits in a nested layout, does not match. A
  // grid filling the window does not either, since it is an item view and not a QScrollArea.
  const QLayout* layout = window->layout();
  return layout && layout->count() == 1 && layout->itemAt(0)->widget() == area &&
         qobject_cast<const QScrollArea*>(area);
}

void scrollFaults(const QWidget* window, const QList<QAbstractScrollArea*>& areas, QStringList& out) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  // How far the window could still grow: a free area of 1024×768 and a frame of 900×700 leave
  // 124×68. It is negative where the window is already too large, and then no overflow fits in it.
  const QSize room = screen->availableGeometry().size() - window->frameGeometry().size();
  for (const QAbstractScrollArea* area : areas) {
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
      const QScrollBar* bar = o == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
      // A bar that is displayed permanently but has nothing to scroll has equal ends to its range.
      if (!bar->isVisible() || bar->maximum() <= bar->minimum()) continue;
      const QString which = o == Qt::Horizontal ? u"horizontal"_s : u"vertical"_s;
      // Fields are laid out for the screen: a form that scrolls whole, or a panel of fields
      // that scrolls sideways, does not fit it.
      if (scrollsWholeWindow(window, area)) {
        out << u"the whole window scrolls (%1): its content does not fit the screen"_s.arg(which);
        continue;
      }
      if (o == Qt::Horizontal && qobject_cast<const QScrollArea*>(area)) {
        out << describe(area) + u": its fields scroll sideways"_s;
        continue;
      }
      // From here on scrolling is acceptable in itself, and only needless scrolling is a fault.
      // With 68 pixels of height left on the screen, 40 hidden pixels are reported; 100 are not,
      // and the search goes on to the empty grids.
      const QSize hidden = qui::hiddenContent(area);
      const int overflow = o == Qt::Horizontal ? hidden.width() : hidden.height();
      if (overflow <= 0) continue;
      const int left = o == Qt::Horizontal ? room.width() : room.height();
      if (overflow <= left) {
        out << describe(area) +
                   u": %1 scroll bar over %2 pixels while the screen has %3 pixels of room left"_s.arg(which)
                       .arg(overflow)
                       .arg(left);
        continue;
      }
      if (o != Qt::Vertical) continue;
      // An empty grid of the window that is taller than its header and a few rows could give
      // its room to the content that scrolls.
      for (const QAbstractScrollArea* other : areas) {
        if (other == area || !showsNoRows(other)) continue;
        // The grid keeps 120 pixels for itself: an empty one 300 tall can spare 180, enough for an
        // overflow of up to 180. Each grid with enough to spare gives a line of its own.
        const int spare = other->height() - 120;
        if (spare >= overflow)
          out << describe(area) +
                     u": vertical scroll bar over %1 pixels while the empty %2 is %3 pixels tall"_s.arg(overflow)
                         .arg(describe(other))
                         .arg(other->height());
      }
    }
  }
}

// The controls that must not lie over one another: those a user reads, types into or clicks.
bool isLeafControl(const QWidget* w) {
  // A label with neither text nor picture shows the user nothing, so another control may lie over
  // it.
  if (const auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty() || !label->pixmap().isNull();
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QProgressBar*>(w);
}

void overlapFaults(const QWidget* window, const QList<QWidget*>& leaves, QStringList& out) {
  QList<QRect> rects;
  rects.reserve(leaves.size());
  // Only the visible parts are compared, so a control scrolled out of its panel does not clash
  // with what lies beside that panel.
  for (const QWidget* w : leaves) rects << shownRect(w, window);
  for (qsizetype i = 0; i < leaves.size(); ++i) {
    for (qsizetype j = i + 1; j < leaves.size(); ++j) {
      const QRect both = rects[i] & rects[j];
      // The shared area must be at least 3 pixels both ways: an overlap 100 wide and 2 tall
      // passes.
      if (both.width() < 3 || both.height() < 3) continue;
      // A control lying inside another is nested, not in its way.
      if (leaves[i]->isAncestorOf(leaves[j]) || leaves[j]->isAncestorOf(leaves[i])) continue;
      out << describe(leaves[i]) + u" and "_s + describe(leaves[j]) + u" lie over one another"_s;
    }
  }
}

// A drop-down opens as tall as its items, up to the combo box's most visible items, when the
// box holds the focus as a click or a key gave it.
void dropDownFaults(QComboBox* combo, QStringList& out) {
  if (!combo->isEnabled() || combo->count() < 2) return;
  combo->setFocus(Qt::MouseFocusReason);
  combo->showPopup();
  const QAbstractItemView* view = combo->view();
  // With 30 items, at most 10 visible and rows of 20 pixels, the list needs 200 pixels; a viewport
  // of 198 passes and one of 197 is a fault.
  const int rows = std::min(combo->count(), combo->maxVisibleItems());
  int needed = 0;
  for (int row = 0; row < rows; ++row) needed += view->sizeHintForRow(row);
  // Read while the list is still open, since its height is the one the popup was given on showing.
  const int shown = view->viewport()->height();
  combo->hidePopup();
  if (shown + 2 < needed)
    out << describe(combo) + u": drop-down %1 pixels tall for %2 items of %3 pixels"_s.arg(shown).arg(rows).arg(needed);
}

}  // namespace

// Judges the window only as it stands now: controls on hidden tab pages are skipped, which is why
// Sweep calls this again for each page. One pass over the children checks each by itself and
// gathers the lists for the checks that compare several controls.
QStringList faultsOf(QWidget& window) {
  QStringList out;
  if (const QScreen* screen = window.screen()) {
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (!area.contains(frame))
      out << u"window %1 at (%2, %3) outside the screen's free area %4"_s.arg(size(frame.size()))
                 .arg(frame.x())
                 .arg(frame.y())
                 .arg(size(area.size()));
  }
  // The window is not among its own children, so its layout is checked here.
  squeezeFaults(&window, out);
  QList<QWidget*> leaves;
  QList<QAbstractScrollArea*> areas;
  QList<QComboBox*> combos;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // findChildren also descends into dialogs owned by this window; they and their controls belong
    // to another window and are not measured here.
    if (w->isWindow() || !w->isVisible() || w->window() != &window) continue;
    if (isPartOfComposite(w, &window)) continue;
    const QWidget* parent = w->parentWidget();
    // Geometry is given in the parent's coordinates, hence the comparison with the parent's
    // rect(), which starts at 0,0.
    if (!insideScrolledContent(w) && !parent->rect().contains(w->geometry()))
      out << describe(w) + u": %1 at (%2, %3) outside its panel of %4"_s.arg(size(w->size()))
                               .arg(w->x())
                               .arg(w->y())
                               .arg(size(parent->size()));
    textFaults(w, out);
    squeezeFaults(w, out);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) areas << area;
    if (auto* combo = qobject_cast<QComboBox*>(w)) combos << combo;
    if (isLeafControl(w) && !shownRect(w, &window).isEmpty()) leaves << w;
  }
  scrollFaults(&window, areas, out);
  overlapFaults(&window, leaves, out);
  // Last: opening a drop-down moves the focus.
  for (QComboBox* combo : combos) dropDownFaults(combo, out);
  return out;
}

namespace {

// Points to the sweep only while runSweepChild runs its body. When it is null, the runner still
// shows and closes dialogs but checks nothing.
Sweep* activeSweep = nullptr;

// Runs every dialog as shown and active, hands it to the sweep, then closes it.
class SweepRunner : public qui::ModalRunner {
 public:
  // Starts no event loop of its own: the checks run inside this call, and a dialog opened by one
  // of them enters run() again before the outer one is closed.
  int run(QDialog& dialog) override {
    // A dialog run a second time would otherwise still hold the result of its earlier run.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    dialog.activateWindow();
    // Layouts and grids that grew at the activation settle before the window is looked at.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The outcome of the wait is dropped on purpose: a dialog that does not become active within a
    // second is still checked.
    if (!dialog.isActiveWindow()) static_cast<void>(QTest::qWaitForWindowActive(&dialog, 1000));
    if (dialog.isVisible() && activeSweep) activeSweep->shown(dialog);
    // The sweep's action or a click may already have closed the dialog; calling done() again would
    // overwrite the result it closed with.
    if (dialog.isVisible()) dialog.done(QDialog::Rejected);
    return dialog.result();
  }
};

// Every question is answered no and every message only noted: the sweep never blocks.
class NoPrompts : public qui::PromptService {
 public:
  void message(const QString&, const QString&, qui::Icon) override {}
  bool question(const QString&, const QString&) override { return false; }
  // Questions that offer a cancel are cancelled rather than answered no.
  qui::Answer questionWithCancel(const QString&, const QString&) override { return qui::Answer::Cancel; }
};

class NoFiles : public qui::FileChooser {
 public:
  QString openFile(const QString&, const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
  QString folder(const QString&, const QString&) override { return {}; }
};

// The child writes these prefixes and sweepAtScreen looks for them. The trailing space belongs to
// the prefix, so cutting off its length leaves the bare value.
const QString kOpenedLine = u"opened "_s;
const QString kFaultLine = u"fault "_s;
const QString kSizeLine = u"size "_s;

}  // namespace

void Sweep::add(const QString& form, const QStringList& faults) {
  for (const QString& f : faults) {
    const QString line = form + u": "_s + f;
    // A dialog class shown several times, from different forms for instance, reports the same
    // fault once.
    if (!faults_.contains(line)) faults_ << line;
  }
}

QStringList Sweep::faultsOfWindow(QWidget& window) const {
  QStringList faults = faultsOf(window);
  if (extra_) faults << extra_(window);
  return faults;
}

void Sweep::shown(QDialog& dialog) {
  // The count rises before anything nested can run, so dialogs brought up by the tabs, the action
  // or the add buttons find it above zero; they are checked, but record no size and press no
  // buttons.
  const bool opened = dialogs_++ == 0;
  const QString className = QString::fromLatin1(dialog.metaObject()->className());
  add(className, faultsOfWindow(dialog));
  if (opened) {
    // Looked up before the tabs are walked, so a grid counts only if it is visible on the page the
    // form opened on.
    bool holdsGrid = false;
    for (const QTableView* grid : dialog.findChildren<QTableView*>())
      holdsGrid = holdsGrid || (grid->isVisible() && grid->window() == &dialog);
    sizes_.insert(opening_, {dialog.frameGeometry().size(), holdsGrid});
  }
  walkTabs(dialog);
  // An action applies to any dialog of its class, first or nested, and takes the place of pressing
  // the add buttons.
  if (const auto action = actions_.constFind(className); action != actions_.constEnd()) {
    (*action)(dialog);
    return;
  }
  if (opened) pressAddButtons(dialog);
}

void Sweep::walkTabs(QWidget& window) {
  // Each page of each tab bar in turn, the pages that a page shows among them; then back to
  // the page the form opened on.
  QList<QPointer<QTabWidget>> walked;
  // Searches afresh after each tab widget, because changing a page can reveal or create others.
  // The QPointers turn null on deletion, so a new tab widget at an old address is not taken for a
  // walked one.
  const auto next = [&] {
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
      if (tabs->isVisible() && tabs->window() == &window && !walked.contains(tabs)) return tabs;
    return static_cast<QTabWidget*>(nullptr);
  };
  while (QTabWidget* tabs = next()) {
    walked << tabs;
    const int opened = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      // The caller has already checked the page that was open. With three pages opened on index 1,
      // the loop visits 0 and 2.
      if (i == opened || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      // A handler of the page change may have closed the window, which leaves nothing to measure.
      if (!window.isVisible() || !tabs) return;
      add(QString::fromLatin1(window.metaObject()->className()) + u" ("_s + tabs->tabText(i) + u')',
          faultsOfWindow(window));
    }
  }
}

void Sweep::pressAddButtons(QWidget& form) {
  static const QRegularExpression adds(u"^(增加|添加|新增)"_s);
  // Collected before the first click, since a click can create or delete buttons of the form.
  QList<QPointer<QAbstractButton>> buttons;
  for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
    if ((qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) && b->isVisible() && b->isEnabled() &&
        QString(b->text()).remove(u'&').contains(adds))
      buttons << b;
  for (const QPointer<QAbstractButton>& b : buttons) {
    // A deleted button or a closed form ends the round, while a button that an earlier click
    // merely hid or disabled is passed over and the next one tried.
    if (!b || !form.isVisible()) break;
    if (b->isVisible() && b->isEnabled()) b->click();
  }
}

// Does not touch the counters, so a window checked this way is not part of opened().
void Sweep::check(QWidget& window) {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  add(QString::fromLatin1(window.metaObject()->className()), faultsOfWindow(window));
  walkTabs(window);
}

void Sweep::open(const QString& name, const std::function<void()>& open) {
  // A form may be opened from inside another's showing: the outer one's count goes on after.
  const int outer = std::exchange(dialogs_, 0);
  const QString outerName = std::exchange(opening_, name);
  try {
    open();
  } catch (const std::exception& e) {
    add(name, {u"throws on opening: "_s + QString::fromUtf8(e.what())});
  }
  // Also reached after an exception. A form that throws before any dialog is shown gets both
  // lines; one that throws after its first dialog gets the first line and still counts as opened.
  if (dialogs_ == 0)
    add(name, {u"did not open"_s});
  else
    ++opened_;
  // Without this, the next dialog of an outer form could be taken for the first one of its
  // opening.
  dialogs_ = outer;
  opening_ = outerName;
}

int runSweepChild(const QStringList& args, const std::function<void(Sweep&)>& body) {
  qos::setProgramDir(args.value(0));
  // Set before any form is made, so that no timer changes a window while it is measured.
  qui::FormTimer::holdAll(true);
  int opened = 0;
  QStringList faults;
  QHash<QString, OpenedSize> sizes;
  {
    // Declared first in the block and so destroyed last, after the sweep and the services.
    TF_DataModule dm;
    connectDatabase(u"jxc.mdb"_s);
    loadSysParams();
    curOperatorSn = u"100001"_s;
    curOperatorName = u"admin"_s;
    curRoleSn = u"100001"_s;
    loggedIn = true;
    // The skins lie beside the test program; the program folder is the child's own.
    const QDir shipped(QCoreApplication::applicationDirPath() + u"/skinfiles"_s);
    const QString skins = qos::shippedSubDir(u"skinfiles"_s);
    QDir().mkpath(skins);
    // QFile::copy does not overwrite, so a skin file already in the program folder stays as it is.
    for (const QString& f : shipped.entryList(QDir::Files)) QFile::copy(shipped.filePath(f), QDir(skins).filePath(f));
    // Font and skin come before the body because the sizes measured depend on them.
    setProgramFont();
    skinForm().ChangeSkin(defaultSkinName);
    NoPrompts prompts;
    // The service is a local object handed over by address, as are the next two, so each must be
    // unset before the block ends.
    qui::setPromptService(&prompts);
    NoFiles files;
    qui::setFileChooser(&files);
    SweepRunner runner;
    qui::setModalRunner(&runner);
    Sweep sweep;
    activeSweep = &sweep;
    body(sweep);
    activeSweep = nullptr;
    opened = sweep.opened();
    faults = sweep.faults();
    sizes = sweep.sizes();
    // The forms go while the services and the data module still exist, in case their closing uses
    // them.
    qui::destroyFormInstances();
    qui::setModalRunner(nullptr);
    qui::setFileChooser(nullptr);
    qui::setPromptService(nullptr);
  }
  // Printed even when the count is zero: the parent takes this line as the sign that the child got
  // as far as reporting.
  std::printf("%s%d\n", kOpenedLine.toUtf8().constData(), opened);
  for (const QString& f : faults) std::printf("%s%s\n", kFaultLine.toUtf8().constData(), f.toUtf8().constData());
  // The parent splits these lines at spaces and accepts exactly four parts, so a name given to
  // open() must contain no space for its size to arrive.
  for (auto s = sizes.constBegin(); s != sizes.constEnd(); ++s)
    std::printf("%s%s %d %d %d\n", kSizeLine.toUtf8().constData(), s.key().toUtf8().constData(), s->frame.width(),
                s->frame.height(), int(s->holdsGrid));
  std::fflush(stdout);
  // Faults do not change the exit code; the parent reads them from the output.
  return 0;
}

SweepReport sweepAtScreen(const QString& childName, QSize screen, const QString& programDir) {
  SweepReport report;
  // The folder is removed when this function returns, by which time the child has ended.
  QTemporaryDir dir;
  const QString config = dir.filePath(u"screen.json"_s);
  QFile file(config);
  // On this early return, as on the timeout below, finished stays false, which tells such a report
  // from one without faults.
  if (!file.open(QIODevice::WriteOnly)) return report;
  file.write(
      u"{\"screens\": [{\"name\": \"sweep\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
      "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}"_s.arg(screen.width())
          .arg(screen.height())
          .toUtf8());
  // Closing writes out the buffered text before the child reads the file.
  file.close();
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Qt reads this variable as the child starts, so it must be in the environment before the
  // launch.
  env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen:configfile="_s + config);
  child.setProcessEnvironment(env);
  startTestChild(child, childName, {programDir});
  if (!child.waitForFinished(120000)) {
    child.kill();
    // Waits for the killed process to end before its QProcess is destroyed.
    child.waitForFinished();
    return report;
  }
  for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n')) {
    if (line.startsWith(kOpenedLine)) {
      report.opened = line.mid(kOpenedLine.size()).toInt();
      // A child that crashes after printing its report still leaves finished false. Lines with
      // none of the prefixes are ignored.
      report.finished = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    } else if (line.startsWith(kFaultLine)) {
      report.faults << line.mid(kFaultLine.size());
    } else if (line.startsWith(kSizeLine)) {
      // The rest "Orders 640 480 1" becomes a frame of 640×480 with a grid, stored under "Orders".
      const QStringList parts = line.mid(kSizeLine.size()).split(u' ');
      if (parts.size() == 4)
        report.sizes.insert(parts[0], {QSize(parts[1].toInt(), parts[2].toInt()), parts[3] == u"1"_s});
    }
  }
  return report;
}

}  // namespace formfit
