#pragma once
// "商品信息(商品订单)": the line dialog of a sales order on the frame's sales line dialog
// (documents/salelinedialog.h), on the order's lines; an order's line takes no stock check.
#include "documents/salelinedialog.h"
#include "platform/ui/forminstance.h"

class TF_Spdd_Sele : public docs::SaleLineDialog {
  Q_OBJECT
 public:
  explicit TF_Spdd_Sele(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Spdd_Sele, F_Spdd_Sele)
