#pragma once
// The picker of the goods-issue form "增加商品(商品出库)": open lines of audited sales of the
// document's customer in its warehouse, on the stock-movement picker
// (documents/movementpicker) with the line dialog TF_Spck_Sele. A line staged without the
// dialog must be in stock, and the whole sale passes the sale's stock check.
#include "documents/movementpicker.h"
#include "platform/ui/forminstance.h"

class TF_Spck_Add : public docs::MovementPicker {
  Q_OBJECT
 public:
  explicit TF_Spck_Add(QWidget* parent = nullptr);

 protected:
  docs::MovementForm* form() const override;
  QString directStageRefusal(const QString& goodsSn, double quantity) const override;
  bool mayTakeWholeSource(const QString& saleNo) override;
};

QUI_FORM_INSTANCE(TF_Spck_Add, F_Spck_Add)
