#pragma once
// "导入采购订单": the frame's order import dialog on the purchase order's descriptor, copying
// an audited order into the receipt being entered on F_Cgjh (its lines, supplier, warehouse,
// handler, amounts, settlement, account and note). The receipt's save then marks the order
// taken. The receipt form opens it by its class name ("TF_Cgjh_ImportDD") while purchase
// orders are in use (csCs007).
#include "documents/orderimport.h"
#include "platform/ui/forminstance.h"

class TF_Cgjh_ImportDD : public docs::OrderImportDialog {
  Q_OBJECT
 public:
  explicit TF_Cgjh_ImportDD(QWidget* parent = nullptr);

 protected:
  void formatLists() override;
};

QUI_FORM_INSTANCE(TF_Cgjh_ImportDD, F_Cgjh_ImportDD)
