#pragma once
// Number formats of editors and grid columns, following the decimal-place parameters
// (moneyDecimals, qtyDecimals) and the currency-sign switch csCs003. A decimals value
// outside 0 to 6 leaves the editor or column unchanged.
//
// Formats are written as masks: sections "positive;negative", "0" a digit always shown,
// "#" a digit shown when significant, "," thousands grouping, other characters literal
// ("￥,0.00;-￥,0.00").
#include <QString>

class QDoubleSpinBox;
namespace qui {
class DataGrid;
}

// "￥,0.00;-￥,0.00" for 2 decimals; "#" in place of "￥" when csCs003 is on; empty outside 0..6.
QString moneyDisplayFormat(int decimals);
// "#,0.00;-#,0.00" for 2 decimals; empty outside 0..6.
QString moneySummaryFormat(int decimals);
// "#0.00;-#.00" for 2 decimals, "#;-#" for none; empty outside 0..6. Negative quantities
// show no zero before the point (-0.5 as "-.50").
QString qtyDisplayFormat(int decimals);
// The value written with the mask, rounded half away from zero as the engine rounds.
QString formatByMask(double value, const QString& mask);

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
