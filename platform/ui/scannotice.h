#pragma once
// The refusal of a code scanned or typed into an entry box, shown without taking the keyboard.
// A scanner types its next code at once: a message box would take its digits and close on its
// Enter, and the code would be lost without a word. The notice is a label the form places
// where the operator looks; refuse() sounds the bell, empties the box, gives it the focus and
// shows the refusal until the next code is taken (dismiss()).
#include <QLabel>

class QLineEdit;

namespace qui {

class ScanNotice : public QLabel {
  Q_OBJECT
 public:
  explicit ScanNotice(QWidget* parent = nullptr);

  void refuse(QLineEdit& box, const QString& text);
  void dismiss();
};

}  // namespace qui
