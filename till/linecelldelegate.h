#pragma once
// The line grid's cells: the style's panel for the row's state, then the text laid out once
// per text and font and kept, so a cell painted again (the line left by the current row at
// each scan) draws its glyphs without shaping its text anew. Long texts are elided at the
// right as the grid's own cells are.
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace till {

class LineCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QStaticText laidOut(const QString& text, const QFont& font) const;
  mutable QHash<QString, QStaticText> texts_;
  mutable QFont font_;  // the font the kept texts were laid out in
};

}  // namespace till
