#pragma once
// A grid's column header of two rows: bands above the captions, each band over the columns it
// groups ("入库" over 单价, 数量, 金额). A band spans the run of its shown columns that stand
// side by side, wherever a layout moved them; a column of no band keeps the whole height for
// its caption.
#include <QHeaderView>
#include <QList>
#include <QString>
#include <QStringList>

namespace qui {

class DataGrid;

struct Band {
  QString caption;
  QStringList columns;  // query column names
};

class BandedHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit BandedHeader(DataGrid& grid);

  void setBands(const QList<Band>& bands);
  const QList<Band>& bands() const { return bands_; }
  // The band over the grid column, or nullptr.
  const Band* bandOf(int logicalIndex) const;
  QSize sizeHint() const override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  // The viewport's x range of the run of sections next to the section under the same band.
  QPair<int, int> bandSpan(const Band& band, int logicalIndex) const;

  DataGrid& grid_;
  QList<Band> bands_;
};

// Puts the bands over the grid's columns, giving it a banded header the first time.
void setBands(DataGrid& grid, const QList<Band>& bands);

}  // namespace qui
