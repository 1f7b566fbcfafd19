#pragma once
// 盘点商品添加 (TF_Kcpd_Add): the goods picker of a stocktaking sheet. It lists the goods that
// have a stock row in the sheet's warehouse with their stock and no prices; a goods is staged
// once with its physical and book stock and the warehouse's cost, counted at its stock unless
// the count dialog (TF_Kcpd_Sele) says otherwise; a goods already staged or on the sheet is
// refused.
#include "documents/goodspicker.h"
#include "platform/ui/forminstance.h"

namespace stock {
// The picker's descriptor, from the stocktaking kind.
const docs::PickerKind& stocktakePicker();
}  // namespace stock

class TF_Kcpd_Add : public docs::GoodsPicker {
  Q_OBJECT
 public:
  explicit TF_Kcpd_Add(QWidget* parent = nullptr);

 protected:
  docs::GoodsStatement goodsStatement(const QString& classSn) const override;
  QString stagedStatement() const override;
  void formActivate() override;
};

QUI_FORM_INSTANCE(TF_Kcpd_Add, F_Kcpd_Add)
