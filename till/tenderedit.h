#pragma once
// The money entries of the till's payment and refund dialogs (right-aligned, "￥" and grouped
// digits, two decimals, no arrows, within ± the limit) and their big amounts.
#include <QFont>
#include <QString>

class QDoubleSpinBox;
class QLabel;
class QWidget;

namespace till {

QDoubleSpinBox* tenderEdit(QWidget* parent, const QString& name, double limit);
// The big bold type of the amounts the cashier reads out (the due, the cash, the change).
QFont tenderFont(const QFont& base);
// A right-aligned label of such an amount.
QLabel* amountLabel(QWidget* parent, const QString& name);

}  // namespace till
