#pragma once
// The declarative view of a query grid: which columns it shows in which format under which
// caption, which it sums, which figures need the cost or sale-price right, which cells turn
// red and under which name its layout is kept. A form states its views as data; applyView
// makes a grid of them, so every list and statistics form formats, sums and withholds alike.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/ui/bandedheader.h"

namespace qdb {
class QueryModel;
}
namespace qui {
class DataGrid;
}

namespace queries {

enum class ColumnFormat {
  Text,
  Money,     // the money decimals' display format (setMoneyColumnFormat)
  Quantity,  // the quantity decimals' display format
  Mask,      // the column's own mask, e.g. "￥,0.00;-￥,0.00"
};

// Whose figure the column shows: it is withheld from an operator without the right; a gross
// profit (Margin) needs both the cost and the sale-price right.
enum class Figure { Plain, Cost, SalePrice, Margin };

struct ViewColumn {
  QString name;
  QString caption;
  ColumnFormat format = ColumnFormat::Text;
  bool summed = false;
  Figure figure = Figure::Plain;
  QString mask;               // for ColumnFormat::Mask
  bool fitsContents = false;  // numbers and dates shown whole
};

// The columns as views state them.
inline ViewColumn textColumn(const QString& name, const QString& caption, bool fitsContents = false) {
  ViewColumn c;
  c.name = name;
  c.caption = caption;
  c.fitsContents = fitsContents;
  return c;
}
inline ViewColumn numberColumn(const QString& name, const QString& caption, ColumnFormat format, bool summed,
                               Figure figure = Figure::Plain) {
  ViewColumn c = textColumn(name, caption);
  c.format = format;
  c.summed = summed;
  c.figure = figure;
  return c;
}
inline ViewColumn maskedColumn(const QString& name, const QString& caption, const QString& mask, bool summed,
                               Figure figure = Figure::Plain) {
  ViewColumn c = numberColumn(name, caption, ColumnFormat::Mask, summed, figure);
  c.mask = mask;
  return c;
}

struct QueryView {
  QList<ViewColumn> columns;
  QStringList hidden;          // query columns the grid never shows
  QString countColumn;         // the column "记录数：" stands under
  QStringList redWhenNonZero;  // columns whose non-zero cells are red
  QString layoutName;          // the saved column layout (coreui/gridlayout.h), empty: none
  QList<qui::Band> bands;      // captions over groups of columns (a banded view), empty: none
  int decimals = 2;            // of a Mask column and its sum
};

// Captions, formats, sums, the count, red cells and hidden columns of the view, and the
// figures the operator may not see withheld (canSeeCost, canSeePrice). Run again when the
// rights may have changed (on each opening of the form).
void applyView(qui::DataGrid& grid, const QueryView& view);
// A read-only grid named `name` over the model, laid out by the view.
qui::DataGrid* viewGrid(const QString& name, qdb::QueryModel* model, const QueryView& view);

}  // namespace queries
