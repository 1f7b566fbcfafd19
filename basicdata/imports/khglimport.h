#pragma once
// The customer and supplier import wizards "导入客户数据" (TF_Khgl_Import) and "导入供货商信息"
// (TF_Ghsgl_Import): the import frame over the partner's dictionary rows, each row written as
// the add dialog writes a partner, with its opening amount. The lists' "导入" open them by name.
#include "basicdata/imports/importwizard.h"
#include "platform/ui/forminstance.h"

struct PartnerKind;

class PartnerImportWizard : public ImportWizard {
  Q_OBJECT
 public:
  PartnerImportWizard(const PartnerKind& partner, const ImportWizardKind& kind, QWidget* parent);

 protected:
  void writeRow(const importing::MappedRow& row) override;

 private:
  const PartnerKind& partner_;
};

class TF_Khgl_Import : public PartnerImportWizard {
  Q_OBJECT
 public:
  explicit TF_Khgl_Import(QWidget* parent = nullptr);
};

class TF_Ghsgl_Import : public PartnerImportWizard {
  Q_OBJECT
 public:
  explicit TF_Ghsgl_Import(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Khgl_Import, F_Khgl_Import)
QUI_FORM_INSTANCE(TF_Ghsgl_Import, F_Ghsgl_Import)
