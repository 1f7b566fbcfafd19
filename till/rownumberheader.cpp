#include "till/rownumberheader.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>

namespace till {

RowNumberHeader::RowNumberHeader(QTableView* view) : QHeaderView(Qt::Vertical, view), view_(view) {
  // The header shares the view's selection model, so a move of the current row repaints the
  // sections it leaves and enters.
  setHighlightSections(true);
}

void RowNumberHeader::setModel(QAbstractItemModel* model) {
  if (this->model()) disconnect(this->model(), nullptr, this, nullptr);
  QHeaderView::setModel(model);
  if (!model) return;
  // The header repaints every shown section when sections come in; rows appended at the end
  // leave the others' numbers as they were, so the header takes no updates while it counts
  // them in and then repaints the new sections alone. Connected after the header's own
  // handlers, so these run around them.
  connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex& parent, int first) {
    appendingAt_ = !parent.isValid() && first == count() ? first : -1;
    if (appendingAt_ < 0) return;
    updatesWereDisabled_ = viewport()->testAttribute(Qt::WA_UpdatesDisabled);
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, true);
  });
  connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int, int last) {
    if (appendingAt_ < 0) return;
    viewport()->setAttribute(Qt::WA_UpdatesDisabled, updatesWereDisabled_);
    const int top = std::max(sectionViewportPosition(appendingAt_), 0);
    const int bottom = std::min(sectionViewportPosition(last) + sectionSize(last), viewport()->height());
    if (top < bottom) viewport()->update(0, top, viewport()->width(), bottom - top);
    appendingAt_ = -1;
  });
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
