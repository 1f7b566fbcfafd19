#include "till/rownumberheader.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

namespace till {

RowNumberHeader::RowNumberHeader(QTableView* view) : QHeaderView(Qt::Vertical, view), view_(view) {
  // The header shares the view's selection model, so a move of the current row repaints the
  // sections it leaves and enters.
  setHighlightSections(true);
}

void RowNumberHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  QStyleOptionHeader option;
  initStyleOption(&option);
  option.rect = rect;
  option.section = logicalIndex;
  option.text = QString::number(logicalIndex + 1);
  option.textAlignment = Qt::AlignCenter;
  painter->save();
  if (view_->currentIndex().isValid() && view_->currentIndex().row() == logicalIndex) {
    QFont bold = font();
    bold.setBold(true);
    painter->setFont(bold);
    option.palette.setColor(QPalette::ButtonText, Qt::red);
  } else {
    painter->setFont(font());
  }
  style()->drawControl(QStyle::CE_Header, &option, painter, this);
  painter->restore();
}

}  // namespace till
