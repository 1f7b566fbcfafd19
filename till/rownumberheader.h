#pragma once
// The line grid's row indicator: each row's number counted from 1, the current row's in bold
// red and the others plain.
#include <QHeaderView>

class QTableView;

namespace till {

class RowNumberHeader : public QHeaderView {
 public:
  explicit RowNumberHeader(QTableView* view);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  QTableView* view_;
};

}  // namespace till
