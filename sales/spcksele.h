#pragma once
// "商品信息(商品出库)" (TF_Spck_Sele): the quantity issued and the delivery date of one open
// sale line, on the stock-movement line dialog (documents/movementlinedialog) with the mode
// tag "spck". A quantity above the stock shown is refused while negative stock is forbidden
// (csKc off) and asked about while it is allowed; either way a refusal closes the dialog.
#include "documents/movementlinedialog.h"
#include "platform/ui/forminstance.h"

class TF_Spck_Sele : public docs::MovementLineDialog {
  Q_OBJECT
 public:
  explicit TF_Spck_Sele(QWidget* parent = nullptr);

 protected:
  StockVerdict stockVerdict(double quantity, double stock) override;
  QString notPositiveText() const override;
};

QUI_FORM_INSTANCE(TF_Spck_Sele, F_Spck_Sele)
