#pragma once
// Number formats of the shop's amounts and quantities, following the decimal-place parameters
// (moneyDecimals, qtyDecimals) and the currency-sign switch csCs003. A decimals value outside 0
// to 6 gives no mask.
//
// Formats are written as masks: sections "positive;negative", "0" a digit always shown, "#" a
// digit shown when significant, "," thousands grouping, other characters literal
// ("￥,0.00;-￥,0.00"). Editors and grid columns take them through coreui/displayformat.h;
// labels, messages and print variables write their numbers with moneyText and qtyText.
#include <QString>

// "￥,0.00;-￥,0.00" for 2 decimals; "#" in place of "￥" when csCs003 is on; empty outside 0..6.
QString moneyDisplayFormat(int decimals);
// "#,0.00;-#,0.00" for 2 decimals; empty outside 0..6.
QString moneySummaryFormat(int decimals);
// "#0.00;-#0.00" for 2 decimals, "#0;-#0" for none; empty outside 0..6 (-0.5 as "-0.50").
QString qtyDisplayFormat(int decimals);
// The value written with the mask, rounded half away from zero as the engine rounds.
QString formatByMask(double value, const QString& mask);

// An amount as text: the money summary format of moneyDecimals, without the currency sign
// ("1,234.50", "-0.50"); a quantity as text: the quantity format of qtyDecimals ("12.50").
QString moneyText(double value);
QString qtyText(double value);
