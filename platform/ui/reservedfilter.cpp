/*
 * Strips or refuses a fixed set of ASCII punctuation where text enters a QLineEdit.
 * refuseReservedPunctuation hangs a ReservedFilter on the edit, whose eventFilter sorts keys,
 * input-method commits, the context menu, middle-button pastes and drops. The pastes meet in
 * pasteWithoutReserved. A handler that returns true ends the event there; false lets the edit
 * treat it as usual.
 */
#include "platform/ui/reservedfilter.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <memory>

namespace qui {
namespace {

void pasteWithoutReserved(QLineEdit* edit, QClipboard::Mode mode) {
  if (edit->isReadOnly()) return;
  const QString text = withoutReservedPunctuation(QGuiApplication::clipboard()->text(mode));
  // insert() replaces the selected text, so a clipboard that holds nothing but reserved characters
  // must stop here, or it would delete the selection.
  if (!text.isEmpty()) edit->insert(text);
}

class ReservedFilter : public QObject {
 public:
  explicit ReservedFilter(QLineEdit* edit) : QObject(edit), edit_(edit) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent*>(event));
      case QEvent::InputMethod:
        return inputMethod(static_cast<QInputMethodEvent*>(event));
      case QEvent::ContextMenu: {
        std::unique_ptr<QMenu> menu(reservedSafeContextMenu(edit_));
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
      case QEvent::MouseButtonRelease:
        return middleButtonPaste(static_cast<QMouseEvent*>(event));
      case QEvent::Drop: {
        const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
        // A drop is taken or refused whole: "ab" goes on to the edit, "a%b" is ignored rather than
        // inserted as "ab".
        if (data && data->text() != withoutReservedPunctuation(data->text())) {
          event->ignore();
          return true;
        }
        return false;
      }
      default:
        return false;
    }
  }

 private:
  bool keyPress(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
      pasteWithoutReserved(edit_, QClipboard::Clipboard);
      return true;
    }
    // Arrows and other keys without text compare equal and pass, while "?" becomes empty, differs
    // and is swallowed.
    return event->text() != withoutReservedPunctuation(event->text());
  }

  bool inputMethod(QInputMethodEvent* event) {
    const QString commit = withoutReservedPunctuation(event->commitString());
    if (commit == event->commitString()) return false;
    QInputMethodEvent cleaned(event->preeditString(), event->attributes());
    cleaned.setCommitString(commit, event->replacementStart(), event->replacementLength());
    // The cleaned event comes back through this filter, has nothing left to remove and goes on to
    // the edit: "a,b" is committed as "ab", with the preedit text and replacement range kept.
    QCoreApplication::sendEvent(edit_, &cleaned);
    return true;
  }

  bool middleButtonPaste(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
    if (!edit_->isReadOnly()) {
      edit_->deselect();
      edit_->setCursorPosition(edit_->cursorPositionAt(event->position().toPoint()));
      pasteWithoutReserved(edit_, QClipboard::Selection);
    }
    return true;
  }

  QLineEdit* edit_;
};

}  // namespace

bool isReservedPunctuation(QChar c) {
  // Only these ASCII codes count; full-width forms such as U+FF0C pass.
  switch (c.unicode()) {
    case 0x21:
    case 0x22:
    case 0x25:
    case 0x26:
    case 0x27:
    case 0x2C:
    case 0x3D:
    case 0x3F:
    case 0x40:
    case 0x5B:
    case 0x5C:
    case 0x5D:
    case 0x5E:
      return true;
    default:
      return false;
  }
}

QString withoutReservedPunctuation(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (!isReservedPunctuation(c)) out.append(c);
  return out;
}

void refuseReservedPunctuation(QLineEdit* edit) {
  static const char* const kInstalled = "qui_refusesReservedPunctuation";
  // The mark on the edit makes a second call do nothing, so filters do not pile up.
  if (edit->property(kInstalled).toBool()) return;
  edit->setProperty(kInstalled, true);
  edit->installEventFilter(new ReservedFilter(edit));
}

QMenu* reservedSafeContextMenu(QLineEdit* edit) {
  QMenu* menu = edit->createStandardContextMenu();
  // The standard paste item is known by its caption, the shortcut after a tab.
  const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
  for (QAction* action : menu->actions()) {
    if (action->text().section(QLatin1Char('\t'), 0, 0) != pasteCaption) continue;
    action->setObjectName(QStringLiteral("edit-paste"));
    // Cuts the standard paste off the item; left connected, it would insert the raw clipboard text
    // as well as the filtered one.
    action->disconnect(edit);
    QObject::connect(action, &QAction::triggered, edit, [edit] { pasteWithoutReserved(edit, QClipboard::Clipboard); });
  }
  return menu;
}

}  // namespace qui
