/*
 * Sends messages, questions and password prompts through one replaceable service. Each free
 * function holds activation while its box is up and calls prompts(), which picks the installed
 * service or else the message boxes defined here. Callers get plain values back and never see a
 * widget.
 */
#include "platform/ui/prompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/activation.h"

using namespace Qt::StringLiterals;

namespace qui {
namespace {

// The default service. Each box takes the window active at that moment as its parent, or none when
// no window is active.
class MessageBoxPrompts : public PromptService {
 public:
  void message(const QString& text, const QString& title, Icon icon) override {
    QMessageBox box(toBoxIcon(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    // Captions are set by hand, so they do not depend on Qt's translations being loaded.
    box.button(QMessageBox::Ok)->setText(u"确定"_s);
    box.exec();
  }

  bool question(const QString& text, const QString& title) override {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    // Enter answers yes.
    box.setDefaultButton(QMessageBox::Yes);
    box.button(QMessageBox::Yes)->setText(u"是(&Y)"_s);
    box.button(QMessageBox::No)->setText(u"否(&N)"_s);
    // Qt takes the single No button for Esc and for closing the box, so leaving without a choice
    // counts as no.
    return box.exec() == QMessageBox::Yes;
  }

  Answer questionWithCancel(const QString& text, const QString& title) override {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    box.button(QMessageBox::Yes)->setText(u"是(&Y)"_s);
    box.button(QMessageBox::No)->setText(u"否(&N)"_s);
    box.button(QMessageBox::Cancel)->setText(u"取消"_s);
    const int chosen = box.exec();
    // Whatever is neither Yes nor No, such as Esc, becomes Cancel, so a dismissed box is never
    // read as a decision.
    return chosen == QMessageBox::Yes ? Answer::Yes : chosen == QMessageBox::No ? Answer::No : Answer::Cancel;
  }

  std::optional<QString> secret(const QString& text, const QString& title) override {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(text);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(u"确定"_s);
    dialog.setCancelButtonText(u"取消"_s);
    // A cancelled prompt gives nullopt, while OK on an empty field gives an empty string; callers
    // can tell the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
  }

 private:
  static QMessageBox::Icon toBoxIcon(Icon icon) {
    switch (icon) {
      case Icon::Information:
        return QMessageBox::Information;
      case Icon::Warning:
        return QMessageBox::Warning;
      case Icon::Question:
        return QMessageBox::Question;
      // Icon::None ends up here.
      default:
        return QMessageBox::NoIcon;
    }
  }
};

// Null means that no service is installed and the message boxes answer.
PromptService*& installedPrompts() {
  static PromptService* service = nullptr;
  return service;
}

}  // namespace

// Looked up afresh at each prompt, so a service installed or removed counts from the next one.
PromptService& prompts() {
  static MessageBoxPrompts boxes;
  return installedPrompts() ? *installedPrompts() : boxes;
}

// The pointer is kept as it is: the service must stay alive until another one or nullptr is set.
void setPromptService(PromptService* service) { installedPrompts() = service; }

// A message box never counts as leaving the form it was shown over.
void info(const QString& text, const QString& title) {
  // The hold is taken before the box opens and released on return, when the box has closed; the
  // functions below follow the same order.
  ActivationHold hold;
  prompts().message(text, title, Icon::Information);
}
void warning(const QString& text, const QString& title) {
  ActivationHold hold;
  prompts().message(text, title, Icon::Warning);
}
void plain(const QString& text, const QString& title) {
  ActivationHold hold;
  prompts().message(text, title, Icon::None);
}
bool question(const QString& text, const QString& title) {
  ActivationHold hold;
  return prompts().question(text, title);
}
Answer questionWithCancel(const QString& text, const QString& title) {
  ActivationHold hold;
  return prompts().questionWithCancel(text, title);
}

std::optional<QString> askSecret(const QString& text, const QString& title) {
  ActivationHold hold;
  return prompts().secret(text, title);
}

}  // namespace qui
