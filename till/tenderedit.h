#pragma once
// The money entries of the till's payment and refund dialogs: right-aligned, "￥" and grouped
// digits, two decimals, no arrows, within ± the limit.
#include <QString>

class QDoubleSpinBox;
class QWidget;

namespace till {

QDoubleSpinBox* tenderEdit(QWidget* parent, const QString& name, double limit);

}  // namespace till
