#pragma once
// The wizard "采购单据导入": the frame's line import wizard on the receipt's descriptor,
// adding the rows of a workbook that may be imported to the receipt being entered on F_Cgjh.
// The receipt form opens it by its class name ("TF_Cgjh_Import") and afterwards shows its
// line buttons and totals.
#include "documents/lineimport.h"
#include "platform/ui/forminstance.h"

class TF_Cgjh_Import : public docs::LineImportWizard {
  Q_OBJECT
 public:
  explicit TF_Cgjh_Import(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Cgjh_Import, F_Cgjh_Import)
