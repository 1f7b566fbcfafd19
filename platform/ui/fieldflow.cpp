/*
 * Places captioned fields in rows of equal columns and reports the sizes that go with it. A field
 * holds a caption item, which may be null, and a body item; QLayout sees them as one flat list,
 * caption before body, through count, itemAt and takeAt. Measuring and placing share one routine,
 * arrange, which heightForWidth runs without applying, so the height reported for a width follows
 * the same row breaks as the placing. Fields that shown rejects count in no width and no row.
 */
#include "platform/ui/fieldflow.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace qui {

namespace {

constexpr int kCaptionGap = 4;

int ceilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

FieldFlowLayout::FieldFlowLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(6);
}

// Deleting a QWidgetItem leaves its widget alive, so the captions and bodies stay with their
// parent widget.
FieldFlowLayout::~FieldFlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FieldFlowLayout::addField(QLabel* caption, QWidget* body, int span, QWidget* before) {
  Field f;
  if (caption) {
    addChildWidget(caption);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.caption = new QWidgetItem(caption);
  }
  addChildWidget(body);
  f.body = new QWidgetItem(body);
  f.span = std::max(1, span);
  // Without `before`, or when no field has that body, the search stops at end() and the field is
  // appended.
  const auto at = std::find_if(fields_.begin(), fields_.end(),
                               [&](const Field& g) { return before && g.body->widget() == before; });
  fields_.insert(at, f);
  invalidate();
}

QLabel* FieldFlowLayout::captionOf(const QWidget* body) const {
  for (const Field& f : fields_)
    if (f.body->widget() == body) return f.caption ? qobject_cast<QLabel*>(f.caption->widget()) : nullptr;
  return nullptr;
}

QList<QWidget*> FieldFlowLayout::bodies() const {
  QList<QWidget*> list;
  for (const Field& f : fields_)
    if (f.body->widget()) list << f.body->widget();
  return list;
}

void FieldFlowLayout::setMaximumColumns(int columns) {
  // At least one column, because arrange divides by the column count.
  maxColumns_ = std::max(1, columns);
  invalidate();
}

void FieldFlowLayout::addItem(QLayoutItem* item) { fields_.append({nullptr, item, 1}); }

QLayoutItem* FieldFlowLayout::itemAt(int index) const {
  for (const Field& f : fields_) {
    // index counts down over the items: with one captioned field and then a bare one, index 2
    // passes the caption and its body and returns the bare body.
    if (f.caption && index-- == 0) return f.caption;
    if (index-- == 0) return f.body;
  }
  return nullptr;
}

QLayoutItem* FieldFlowLayout::takeAt(int index) {
  for (auto it = fields_.begin(); it != fields_.end(); ++it) {
    if (it->caption && index-- == 0) {
      QLayoutItem* item = it->caption;
      it->caption = nullptr;
      return item;
    }
    if (index-- == 0) {
      QLayoutItem* item = it->body;
      if (it->caption) {
        // The caption goes with its field; its item is handed back at the next take.
        it->body = it->caption;
        it->caption = nullptr;
      } else {
        fields_.erase(it);
      }
      return item;
    }
  }
  return nullptr;
}

int FieldFlowLayout::count() const {
  int n = 0;
  for (const Field& f : fields_) n += f.caption ? 2 : 1;
  return n;
}

bool FieldFlowLayout::shown(const Field& f) const {
  const QWidget* body = f.body->widget();
  // Asks isHidden rather than isVisible, so a body still counts while only its window is off
  // screen and sizes can be worked out before it is shown.
  return !body || !body->isHidden() || body->sizePolicy().retainSizeWhenHidden();
}

int FieldFlowLayout::captionWidth() const {
  int width = 0;
  for (const Field& f : fields_)
    if (f.caption && shown(f)) width = std::max(width, f.caption->sizeHint().width());
  return width;
}

int FieldFlowLayout::columnWidth(bool preferred) const {
  const int caption = captionWidth();
  int column = 0;
  for (const Field& f : fields_) {
    if (!shown(f)) continue;
    const int minimum = f.body->minimumSize().width();
    const int body = preferred ? std::max(f.body->sizeHint().width(), minimum) : minimum;
    // A spanning field also covers the gaps between its columns, so these are taken off before
    // dividing. With a caption of 60, a body of 226, span 2 and spacing 6: (60 + 4 + 226 - 6) / 2
    // = 142, and 2 * 142 + 6 = 290 holds it exactly.
    column = std::max(column, ceilDiv(caption + kCaptionGap + body - (f.span - 1) * spacing(), f.span));
  }
  return column;
}

int FieldFlowLayout::columnMinimum() const { return columnWidth(false); }

int FieldFlowLayout::columnPreferred() const { return columnWidth(true); }

int FieldFlowLayout::columnsFor(int width) const {
  const int column = columnPreferred();
  // With a preferred column of 200, spacing 6 and width 1000, six columns need 1230, five 1024 and
  // four 818, so four are used. One column is the floor even when it does not fit.
  int columns = maxColumns_;
  while (columns > 1 && columns * column + (columns - 1) * spacing() > width) --columns;
  return columns;
}

int FieldFlowLayout::arrange(const QRect& rect, bool apply) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.marginsRemoved(m);
  const int columns = columnsFor(area.width());
  const int space = spacing();
  const int columnWidth = std::max(1, (area.width() - (columns - 1) * space) / columns);
  const int caption = captionWidth();

  int y = area.top();
  int column = 0;
  int rowHeight = 0;
  // A row is measured while its fields are gathered, then placed on its height.
  struct Placed {
    const Field* field;
    int column, span;
  };
  QList<Placed> placed;
  const auto flush = [&] {
    if (placed.isEmpty()) return;
    if (apply) {
      for (const Placed& p : placed) {
        const int x = area.left() + p.column * (columnWidth + space);
        const int width = p.span * columnWidth + (p.span - 1) * space;
        if (p.field->caption) {
          p.field->caption->widget()->setVisible(!p.field->body->widget()->isHidden());
          p.field->caption->setGeometry(QRect(x, y, caption, rowHeight));
        }
        const int bodyX = x + caption + kCaptionGap;
        const int bodyHeight = std::min(rowHeight, p.field->body->sizeHint().height());
        p.field->body->setGeometry(QRect(bodyX, y + (rowHeight - bodyHeight) / 2, x + width - bodyX, bodyHeight));
      }
    }
    y += rowHeight + space;
    placed.clear();
    column = 0;
    rowHeight = 0;
  };
  for (const Field& f : fields_) {
    if (!shown(f)) {
      if (apply && f.caption) f.caption->widget()->hide();
      continue;
    }
    const int span = std::min(f.span, columns);
    if (column + span > columns) flush();
    placed.append({&f, column, span});
    column += span;
    // Comes after the flush, which resets the row height, so the field counts toward the row it
    // lands in.
    rowHeight = std::max({rowHeight, f.body->sizeHint().height(), f.caption ? f.caption->sizeHint().height() : 0});
  }
  flush();
  // Each flush adds a gap below its row; the last one is taken off here, and max keeps the result
  // from going negative when no field is shown.
  return std::max(0, y - space - area.top()) + m.top() + m.bottom();
}

int FieldFlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FieldFlowLayout::minimumSize() const {
  const QMargins m = contentsMargins();
  const int caption = captionWidth();
  int width = columnMinimum();
  // In a single column every span shrinks to 1, so each field must fit there whole, not just by
  // its share per column.
  for (const Field& f : fields_)
    if (shown(f)) width = std::max(width, caption + kCaptionGap + f.body->minimumSize().width());
  width += m.left() + m.right();
  // The height the fields take at the preferred width: the layout's height follows its width
  // (heightForWidth), so a narrower form gives the rows it adds from the parts that stretch.
  return {width, heightForWidth(sizeHint().width())};
}

QSize FieldFlowLayout::sizeHint() const {
  const QMargins m = contentsMargins();
  // Asks for three columns at most even if maxColumns_ allows more; a wider rect can still get
  // them in arrange.
  const int columns = std::min(maxColumns_, 3);
  const int width = columns * columnPreferred() + (columns - 1) * spacing() + m.left() + m.right();
  return {width, heightForWidth(width)};
}

void FieldFlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

}  // namespace qui
