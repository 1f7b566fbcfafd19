#pragma once
// "销售单数据导入": the frame's workbook line import (documents/lineimport.h) on the sale's
// descriptor, adding the rows of a workbook that may be imported to the sale being entered on
// F_Spxs. The sheet's columns: A goods number, B goods name, F unit price, H quantity; a price
// is required; a line is issued at once unless goods leave through a goods issue (csSpck).
// The sales form opens it by its class name ("TF_Spxs_Import").
#include "documents/lineimport.h"
#include "platform/ui/forminstance.h"

namespace sales {
const docs::LineImportKind& saleLineImport();
}

class TF_Spxs_Import : public docs::LineImportWizard {
  Q_OBJECT
 public:
  explicit TF_Spxs_Import(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Spxs_Import, F_Spxs_Import)
