#include "platform/ui/statusnote.h"

#include <QLabel>

namespace qui {

namespace {

StatusLine& programLine() {
  static StatusLine line;
  return line;
}

}  // namespace

void setStatusLine(StatusLine line) { programLine() = std::move(line); }

QLabel* makeStatusNote(QWidget* window) {
  auto* label = new QLabel(window);
  label->setObjectName(kStatusNoteName);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long note (a file's path) is cut at the form's edge rather than widening the form.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

void tellStatus(const QWidget* from, const QString& note) {
  if (from) {
    // The form's own, not one of a dialog it holds (a form too tall for the screen scrolls,
    // which puts its parts one level down).
    const QWidget* window = from->window();
    for (QLabel* own : window->findChildren<QLabel*>(kStatusNoteName))
      if (own->window() == window) {
        own->setText(note);
        break;
      }
  }
  if (programLine()) programLine()(note);
}

}  // namespace qui
