/*
 * Import wizards for customers and suppliers: the shared import frame filled with a partner kind
 * and its own table, name field, captions and template. The constructors only pass this data on;
 * the frame hands a row to be written to writeRow, which leaves the work to importPartnerRow.
 */
#include "basicdata/imports/khglimport.h"

#include "basicdata/imports/importrules.h"
#include "basicdata/partners/customersupplier.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Khgl_Import, F_Khgl_Import)
QUARROW_COMMAND_FORM(TF_Ghsgl_Import, F_Ghsgl_Import)

PartnerImportWizard::PartnerImportWizard(const PartnerKind& partner, const ImportWizardKind& kind, QWidget* parent)
    : ImportWizard(kind, parent), partner_(partner) {
  // No panels come before the mapping here, so it gets no prior button.
  buildImportPanels(false);
}

void PartnerImportWizard::writeRow(const importing::MappedRow& row) { importing::importPartnerRow(partner_, row); }

TF_Khgl_Import::TF_Khgl_Import(QWidget* parent)
    : PartnerImportWizard(
          customerKind(),
          {u"F_Khgl_Import"_s, u"导入客户数据"_s, u"jxc_khxx"_s, u"kh_name"_s, u"选择要导入的 客户资料"_s,
           u"客户名称"_s, u"说明：不能导入重复的客户名称"_s, u"模板文件/客户模板.xlsx"_s, false},
          parent) {}

TF_Ghsgl_Import::TF_Ghsgl_Import(QWidget* parent)
    : PartnerImportWizard(
          supplierKind(),
          {u"F_Ghsgl_Import"_s, u"导入供货商信息"_s, u"jxc_ghsxx"_s, u"ghs_name"_s, u"选择要导入的 供货商资料"_s,
           u"供货商名称"_s, u"说明：不能导入重复的供货商名称"_s, u"模板文件/供货商模板.xlsx"_s, true},
          parent) {}
