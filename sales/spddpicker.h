#pragma once
// "增加商品(销售订单)": the sales order's goods picker, a member of the picker family
// (documents/goodspicker.h). It lists goods whatever their stock (an order moves none), by the
// order's warehouse and, on request, only goods the customer bought; a staged line is priced
// for the order's customer and costed at the order's date.
#include "documents/goodspicker.h"
#include "platform/ui/forminstance.h"

namespace sales {
const docs::PickerKind& salesOrderPickerKind();
}

class TF_Spdd_Add : public docs::GoodsPicker {
  Q_OBJECT
 public:
  explicit TF_Spdd_Add(QWidget* parent = nullptr);

 protected:
  // "显示当前仓库的商品" (offered while negative stock is allowed, else always on) and
  // "显示当前客户的商品".
  docs::GoodsStatement goodsStatement(const QString& classSn) const override;
};

QUI_FORM_INSTANCE(TF_Spdd_Add, F_Spdd_Add)
