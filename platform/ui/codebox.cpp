#include "platform/ui/codebox.h"

#include <QEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QVariant>

namespace qui {

namespace {

// Turning Qt::WA_InputMethodEnabled off is not enough: a line edit still answers the input
// method's question whether it takes input (Qt::ImEnabled) with yes, and the fcitx and ibus
// front ends go by that answer. The guard answers no, and puts the attribute back off when
// the box becomes writable again.
class CodeBoxGuard : public QObject {
 public:
  explicit CodeBoxGuard(QLineEdit* box) : QObject(box), box_(box) {
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_) return false;
    if (event->type() == QEvent::ReadOnlyChange) box_->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (event->type() != QEvent::InputMethodQuery) return false;
    auto* query = static_cast<QInputMethodQueryEvent*>(event);
    for (unsigned bit = 1; bit != 0; bit <<= 1) {
      const auto asked = Qt::InputMethodQuery(int(query->queries() & bit));
      if (asked) query->setValue(asked, asked == Qt::ImEnabled ? QVariant(false) : box_->inputMethodQuery(asked));
    }
    query->accept();
    return true;
  }

 private:
  QLineEdit* box_;
};

}  // namespace

QLineEdit* markCodeBox(QLineEdit* box) {
  static const char* const kMarked = "qui_codeBox";
  if (box && !box->property(kMarked).toBool()) {
    box->setProperty(kMarked, true);
    new CodeBoxGuard(box);
  }
  return box;
}

}  // namespace qui
