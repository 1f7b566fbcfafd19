#pragma once
// "增加商品(库存调拨)": the transfer's member of the picker family (documents/goodspicker.h).
// It lists the enabled goods holding a stock row in the source warehouse of the transfer it
// fills (the one being entered, or a pending one), with their stock and the price a line
// would take (the warehouse's cost, the purchase price under csDbdj "2", the sale price under
// csDbdj "1"), and stages them at that price. Goods short of one unit are refused, or asked
// once per adding action while negative stock is allowed; a goods may be staged twice.
#include "documents/goodspicker.h"
#include "platform/ui/forminstance.h"

namespace stock {
const docs::PickerKind& transferPickerKind();
}  // namespace stock

class TF_Kcdb_Add : public docs::GoodsPicker {
  Q_OBJECT
 public:
  explicit TF_Kcdb_Add(QWidget* parent = nullptr);

 protected:
  docs::GoodsStatement goodsStatement(const QString& classSn) const override;
  void formActivate() override;
};

QUI_FORM_INSTANCE(TF_Kcdb_Add, F_Kcdb_Add)
