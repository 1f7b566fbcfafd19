#pragma once
// The line grid's row indicator: each row's number counted from 1, the current row's in bold
// red and the others plain. Lines appended below the others repaint just their own numbers:
// the numbers above them stay as they were.
#include <QHeaderView>

class QTableView;

namespace till {

class RowNumberHeader : public QHeaderView {
 public:
  explicit RowNumberHeader(QTableView* view);
  void setModel(QAbstractItemModel* model) override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  QTableView* view_;
  int appendingAt_ = -1;  // the first row of an insertion below the last row
  bool updatesWereDisabled_ = false;
};

}  // namespace till
