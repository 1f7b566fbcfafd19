/*
 * Connects the frame's line import wizard to the receipt form. The callbacks ask for F_Cgjh when
 * they run, and after an import both the label and the lines follow the entry's current number.
 */
#include "purchasing/cgjhimport.h"

#include <QLabel>

#include "platform/ui/formregistry.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhimportrows.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgjh_Import, F_Cgjh_Import)

TF_Cgjh_Import::TF_Cgjh_Import(QWidget* parent) : docs::LineImportWizard(purchasing::receiptLineImport(), parent) {
  setObjectName(u"F_Cgjh_Import"_s);
  entry = []() -> docs::EntryState& { return F_Cgjh()->entry(); };
  imported = [] {
    TF_Cgjh* receipt = F_Cgjh();
    receipt->numberLabel->setText(receipt->entry().number());
    receipt->openGridViewData(receipt->entry().number());
  };
}
