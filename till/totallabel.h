#pragma once
// The sale's total in large figures. Its width only grows: a total with fewer digits than one
// shown before keeps the room it had, so a new total repaints the label alone instead of
// laying out the entry row, and painting its neighbours, again at each scan.
#include <QLabel>
#include <algorithm>

namespace till {

class TotalLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override { return widened(QLabel::sizeHint()); }
  QSize minimumSizeHint() const override { return widened(QLabel::minimumSizeHint()); }

 private:
  QSize widened(QSize size) const {
    widest_ = std::max(widest_, size.width());
    return {widest_, size.height()};
  }
  mutable int widest_ = 0;
};

}  // namespace till
