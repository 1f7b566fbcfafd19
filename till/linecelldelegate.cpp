/*
 * Draws a grid cell in two passes: the style paints the panel from an option whose text was
 * emptied, then the text goes on top as a QStaticText. paint() asks laidOut() for the full text
 * and, if that is wider than the cell, for an elided one, so both forms become cache entries. The
 * cache is mutable because painting is const, and it serves one font at a time.
 */
#include "till/linecelldelegate.h"

#include <QApplication>
#include <QPainter>

namespace till {

namespace {
// Texts kept at most: a long sale's names and figures, far from any memory concern.
constexpr int kKeptTexts = 4096;
}  // namespace

QStaticText LineCellDelegate::laidOut(const QString& text, const QFont& font) const {
  // The size is tested before the lookup, so once 4096 texts are kept the next call empties the
  // cache even if its own text is among them.
  if (font != font_ || texts_.size() >= kKeptTexts) {
    texts_.clear();
    font_ = font;
  }
  auto it = texts_.find(text);
  if (it == texts_.end()) {
    QStaticText laid(text);
    // Without this a text that looks like markup would be rendered as rich text.
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font);
    it = texts_.insert(text, laid);
  }
  return *it;
}

void LineCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  const QString text = opt.text;
  opt.text.clear();
  // Background, selection and focus as the style draws them, without the text.
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  if (text.isEmpty()) return;

  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
  QStaticText laid = laidOut(text, opt.font);
  if (laid.size().width() > area.width())
    laid = laidOut(QFontMetrics(opt.font).elidedText(text, opt.textElideMode, area.width()), opt.font);
  const QSizeF size = laid.size();
  const Qt::Alignment align = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
  qreal x = area.left();
  // QRect::right() is left + width - 1, hence the + 1: with left 3 and width 94, a text 40 wide
  // starts at 96 + 1 - 40 = 57.
  if (align & Qt::AlignRight)
    x = area.right() + 1 - size.width();
  else if (align & Qt::AlignHCenter)
    x = area.left() + (area.width() - size.width()) / 2;
  const qreal y = area.top() + (area.height() - size.height()) / 2;

  const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                          : QPalette::Inactive;
  painter->save();
  painter->setClipRect(opt.rect);
  painter->setFont(opt.font);
  painter->setPen(
      opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
  painter->drawStaticText(QPointF(x, y), laid);
  painter->restore();
}

}  // namespace till
