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
  return label;
}

void tellStatus(const QWidget* from, const QString& note) {
  if (from)
    if (auto* own = from->window()->findChild<QLabel*>(kStatusNoteName, Qt::FindDirectChildrenOnly)) own->setText(note);
  if (programLine()) programLine()(note);
}

}  // namespace qui
