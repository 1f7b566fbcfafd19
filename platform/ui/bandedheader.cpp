/*
 * Paints a grid header whose banded sections share a cell in their upper half. The free setBands
 * installs the header on first use and hands it the bands; painting then finds a section's band by
 * column name, measures the run around it and draws the band cell. Runs are not stored, so each
 * paint measures them from the current order, widths and hidden state.
 */
#include "platform/ui/bandedheader.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include "platform/ui/datagrid.h"

namespace qui {

BandedHeader::BandedHeader(DataGrid& grid) : QHeaderView(Qt::Horizontal, &grid), grid_(grid) {
  setSectionsClickable(true);
  setHighlightSections(true);
  // A band is centred over its run: moving or sizing one of its sections redraws the others.
  connect(this, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
  connect(this, &QHeaderView::sectionMoved, this, [this] { viewport()->update(); });
}

void BandedHeader::setBands(const QList<Band>& bands) {
  bands_ = bands;
  updateGeometry();
  viewport()->update();
}

const Band* BandedHeader::bandOf(int logicalIndex) const {
  const QString column = grid_.columnName(logicalIndex);
  if (column.isEmpty()) return nullptr;
  // The first band listing the column wins. The pointer leads into bands_, so it does not outlast
  // the next setBands.
  for (const Band& band : bands_)
    if (band.columns.contains(column, Qt::CaseInsensitive)) return &band;
  return nullptr;
}

QSize BandedHeader::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  if (!bands_.isEmpty()) size.setHeight(size.height() * 2);
  return size;
}

// Neighbours are matched by the band's address, so `band` must be the element of bands_ that
// bandOf returns, not a copy.
QPair<int, int> BandedHeader::bandSpan(const Band& band, int logicalIndex) const {
  int first = visualIndex(logicalIndex), last = first;
  auto inBand = [&](int visual) {
    const int logical = this->logicalIndex(visual);
    // A hidden section does not break the run, so columns on both sides of it stay under one band
    // cell; the measuring loop below skips it.
    return logical >= 0 && (isSectionHidden(logical) || bandOf(logical) == &band);
  };
  while (first > 0 && inBand(first - 1)) --first;
  while (last < count() - 1 && inBand(last + 1)) ++last;
  int left = sectionViewportPosition(logicalIndex), right = left + sectionSize(logicalIndex);
  for (int visual = first; visual <= last; ++visual) {
    const int logical = this->logicalIndex(visual);
    if (isSectionHidden(logical)) continue;
    left = std::min(left, sectionViewportPosition(logical));
    right = std::max(right, sectionViewportPosition(logical) + sectionSize(logical));
  }
  return {left, right};
}

void BandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const Band* band = bandOf(logicalIndex);
  if (bands_.isEmpty() || !band) return QHeaderView::paintSection(painter, rect, logicalIndex);
  // For an odd height the caption row gets the extra pixel: 41 splits into 20 for the band and 21
  // below.
  const int bandHeight = rect.height() / 2;
  QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight, 0, 0), logicalIndex);
  // Every section of the run draws the whole band cell clipped to its own part of it, so the
  // caption stands once in the middle of the run.
  const auto [left, right] = bandSpan(*band, logicalIndex);
  QStyleOptionHeader option;
  initStyleOption(&option);
  option.rect = QRect(left, rect.top(), right - left, bandHeight);
  option.text = band->caption;
  option.textAlignment = Qt::AlignCenter;
  option.position = QStyleOptionHeader::Middle;
  painter->save();
  // Without the clip, each section would paint the band cell over its neighbours too. Intersecting
  // keeps any clip already set on the painter.
  painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), bandHeight), Qt::IntersectClip);
  style()->drawControl(QStyle::CE_Header, &option, painter, this);
  painter->restore();
}

void setBands(DataGrid& grid, const QList<Band>& bands) {
  auto* header = qobject_cast<BandedHeader*>(grid.horizontalHeader());
  if (!header) {
    header = new BandedHeader(grid);
    grid.setColumnHeader(header);
  }
  header->setBands(bands);
}

}  // namespace qui
