#pragma once
// The picker of the warehousing-in form "增加商品(商品入库)": open lines of audited receipts of
// the document's supplier into its warehouse, on the stock-movement picker
// (documents/movementpicker) with the line dialog TF_Cgrk_Sele.
#include "documents/movementpicker.h"
#include "platform/ui/forminstance.h"

class TF_Cgrk_Add : public docs::MovementPicker {
  Q_OBJECT
 public:
  explicit TF_Cgrk_Add(QWidget* parent = nullptr);

 protected:
  docs::MovementForm* form() const override;
};

QUI_FORM_INSTANCE(TF_Cgrk_Add, F_Cgrk_Add)
