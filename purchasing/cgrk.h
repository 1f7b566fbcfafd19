#pragma once
// The warehousing-in form "商品入库": goods of audited receipts received on paper are taken
// into a warehouse. A member of the stock-movement form (documents/movementform) on the
// receipt's lines; the rules live in purchasing/warehousingrules.
#include "documents/movementform.h"
#include "platform/ui/forminstance.h"
#include "purchasing/warehousingrules.h"

class TF_Cgrk : public docs::MovementForm {
  Q_OBJECT
 public:
  explicit TF_Cgrk(QWidget* parent = nullptr);

 protected:
  docs::SaveRequest saveRequest() override;
};

QUI_FORM_INSTANCE(TF_Cgrk, F_Cgrk)
