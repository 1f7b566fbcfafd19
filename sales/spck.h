#pragma once
// The goods-issue form "商品出库": goods of audited sales sold on paper leave the warehouse. A
// member of the stock-movement form (documents/movementform) on the sale's lines; the rules
// live in sales/spckrules, the picker and line dialog in sales/spckadd and sales/spcksele.
#include "documents/movementform.h"
#include "platform/ui/forminstance.h"
#include "sales/spckrules.h"

class TF_Spck : public docs::MovementForm {
  Q_OBJECT
 public:
  explicit TF_Spck(QWidget* parent = nullptr);

 protected:
  QString scanRefusal(const QString& goodsSn) override;
  bool mayTakeWholeSource(const QString& saleNo) override;
};

QUI_FORM_INSTANCE(TF_Spck, F_Spck)
