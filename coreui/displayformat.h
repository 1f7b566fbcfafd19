#pragma once
// Number formats of editors and grid columns, following the decimal-place parameters
// (moneyDecimals, qtyDecimals) and the currency-sign switch csCs003, through the masks of
// core/numberformat.h. A decimals value outside 0 to 6 leaves the editor or column unchanged.
#include "core/numberformat.h"

class QDoubleSpinBox;
namespace qui {
class DataGrid;
}

// Currency editors: the decimals, the currency sign unless csCs003 is on, and a length of
// at most decimals + 13 characters.
void setMoneyEditFormat(QDoubleSpinBox* editor);
void setQtyEditFormat(QDoubleSpinBox* editor);

// Grid columns (by query column name) show their numbers through the money or quantity mask
// (sign, grouping, decimals).
void setMoneyColumnFormat(qui::DataGrid& grid, const QString& column);
void setQtyColumnFormat(qui::DataGrid& grid, const QString& column);
// The column's footer sum, shown through the money summary mask (no currency sign) or the
// quantity mask.
void setMoneySummaryFormat(qui::DataGrid& grid, const QString& column);
void setQtySummaryFormat(qui::DataGrid& grid, const QString& column);

// Banded grids are grids with column bands; the same formats apply.
inline void setBandedMoneyColumnFormat(qui::DataGrid& grid, const QString& column) {
  setMoneyColumnFormat(grid, column);
}
inline void setBandedQtyColumnFormat(qui::DataGrid& grid, const QString& column) { setQtyColumnFormat(grid, column); }
inline void setBandedMoneySummaryFormat(qui::DataGrid& grid, const QString& column) {
  setMoneySummaryFormat(grid, column);
}
inline void setBandedQtySummaryFormat(qui::DataGrid& grid, const QString& column) { setQtySummaryFormat(grid, column); }
