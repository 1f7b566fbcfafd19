/*
 * Lets the user pick a purchase order and copies its header into the receipt form through the
 * apply callback. The base dialog works on two data sets, D_Cgd3 for the orders and D_Cgsp3 for
 * their lines, and asks the receipt for its entry number when it needs one.
 */
#include "purchasing/cgjhimportdd.h"

#include <QDoubleSpinBox>
#include <QLineEdit>

#include "core/datamodule.h"
#include "coreui/displayformat.h"
#include "platform/ui/formregistry.h"
#include "purchasing/cgjh.h"
#include "purchasing/orderimport.h"
#include "purchasing/purchaseform.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgjh_ImportDD, F_Cgjh_ImportDD)

TF_Cgjh_ImportDD::TF_Cgjh_ImportDD(QWidget* parent)
    : docs::OrderImportDialog(purchasing::purchaseOrderImport(), F_DataModule->D_Cgd3, F_DataModule->D_Cgsp3, parent) {
  setObjectName(u"F_Cgjh_ImportDD"_s);
  entryNumber = [] { return docs::entryNumberOf(*F_Cgjh()); };
  // The receipt takes the order's number as its source number; invoice and freight start empty.
  apply = [](const QString& orderNo, const docs::ImportedOrder& o) {
    TF_Cgjh* receipt = F_Cgjh();
    // The common header goes in first; the receipt's own fields follow, and amounts typed there
    // before the import are overwritten with 0.
    docs::applyOrderHeader(*receipt, orderNo, o);
    receipt->tsn2->setText(orderNo);
    receipt->tfpno->clear();
    receipt->tfpje->setValue(0);
    receipt->tyf->setValue(0);
    receipt->tbzf->setValue(0);
  };
}

void TF_Cgjh_ImportDD::formatLists() {
  setMoneyColumnFormat(*cxGrid1, u"j_yfje"_s);
  setMoneySummaryFormat(*cxGrid1, u"j_yfje"_s);
  purchasing::setLineFormats(*cxGrid11, {u"jh_dj"_s, u"jh_taxdj"_s}, {u"jh_je"_s, u"jh_taxje"_s, u"jh_zje"_s},
                             u"jh_sl"_s, {u"jh_tax"_s});
}
