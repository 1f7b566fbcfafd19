#pragma once
// "导入销售订单": the frame's order import dialog (documents/orderimport.h) on the sales
// order's descriptor, copying an audited order that was not taken yet into the sale being
// entered on F_Spxs (its lines, customer, warehouse, salesman, amounts, settlement, account
// and remark). The sale's save marks the order taken in its transaction; a taken order is
// refused. The sales form opens it by its class name ("TF_Spxs_ImportDD").
#include <memory>

#include "documents/orderimport.h"
#include "platform/ui/forminstance.h"

namespace sales {
const docs::OrderImportKind& salesOrderImport();
}

class TF_Spxs_ImportDD : public docs::OrderImportDialog {
  Q_OBJECT
 public:
  explicit TF_Spxs_ImportDD(QWidget* parent = nullptr);
  ~TF_Spxs_ImportDD() override;

 protected:
  void formatLists() override;

 private:
  struct Queries;
  TF_Spxs_ImportDD(std::unique_ptr<Queries> queries, QWidget* parent);
  // The orders listed and the lines of the one selected.
  std::unique_ptr<Queries> queries_;
};

QUI_FORM_INSTANCE(TF_Spxs_ImportDD, F_Spxs_ImportDD)
