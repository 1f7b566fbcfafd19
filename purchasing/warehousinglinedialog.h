#pragma once
// "商品信息(商品入库)" (TF_Cgrk_Sele): the quantity taken into the warehouse and the delivery
// date of one outstanding purchase receipt line, on the stock-movement line dialog
// (documents/movementlinedialog) with the mode tag "cgjh".
#include "documents/movementlinedialog.h"
#include "platform/ui/forminstance.h"

class TF_Cgrk_Sele : public docs::MovementLineDialog {
  Q_OBJECT
 public:
  explicit TF_Cgrk_Sele(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Cgrk_Sele, F_Cgrk_Sele)
