/*
 * Gives spin boxes, grid columns and footer sums their money or quantity number format. The public
 * setters read the decimals parameter, and for money editors the sign switch, at the moment of the
 * call, so a later change reaches a control when its setter runs again. Editors go through
 * setEditFormat, while columns and sums hand the grid a formatter built by maskFormatter.
 */
#include "coreui/displayformat.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <cmath>

#include "core/sysparams.h"
#include "platform/ui/datagrid.h"

namespace {

bool validDecimals(int decimals) { return decimals >= 0 && decimals <= 6; }

void setEditFormat(QDoubleSpinBox* editor, int decimals, const QString& prefix) {
  if (!validDecimals(decimals)) return;
  editor->setDecimals(decimals);
  editor->setPrefix(prefix);
  // A new spin box allows 0 to 99.99 only; a currency editor takes any amount of its length.
  if (editor->minimum() == 0 && editor->maximum() == 99.99) editor->setRange(-999999999999.0, 999999999999.0);
  // The limit counts the whole text of the line, prefix, sign and point included: with 2 decimals
  // it is 15 characters.
  if (auto* line = editor->findChild<QLineEdit*>()) line->setMaxLength(decimals + 13);
}

}  // namespace

void setMoneyEditFormat(QDoubleSpinBox* editor) {
  setEditFormat(editor, moneyDecimals, strToBool(csCs003) ? QString() : QStringLiteral("￥"));
}

void setQtyEditFormat(QDoubleSpinBox* editor) { setEditFormat(editor, qtyDecimals, QString()); }

namespace {

// The column or sum shows its numbers through the whole mask, not its decimals alone.
qui::DataGrid::ValueFormatter maskFormatter(const QString& mask) {
  // The mask is captured by value because the formatter is called after this function has returned
  // and its argument may be gone.
  return [mask](double value) { return formatByMask(value, mask); };
}

}  // namespace

void setMoneyColumnFormat(qui::DataGrid& grid, const QString& column) {
  if (validDecimals(moneyDecimals))
    grid.setColumnFormat(column, moneyDecimals, maskFormatter(moneyDisplayFormat(moneyDecimals)));
}

void setQtyColumnFormat(qui::DataGrid& grid, const QString& column) {
  if (validDecimals(qtyDecimals))
    grid.setColumnFormat(column, qtyDecimals, maskFormatter(qtyDisplayFormat(qtyDecimals)));
}

void setMoneySummaryFormat(qui::DataGrid& grid, const QString& column) {
  if (validDecimals(moneyDecimals))
    grid.addSum(column, moneyDecimals, maskFormatter(moneySummaryFormat(moneyDecimals)));
}

void setQtySummaryFormat(qui::DataGrid& grid, const QString& column) {
  if (validDecimals(qtyDecimals)) grid.addSum(column, qtyDecimals, maskFormatter(qtyDisplayFormat(qtyDecimals)));
}
