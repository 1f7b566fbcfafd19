#include "purchasing/cgjhimportdd.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/displayformat.h"
#include "platform/ui/combokey.h"
#include "platform/ui/formregistry.h"
#include "purchasing/cgjh.h"
#include "purchasing/orderimport.h"
#include "purchasing/purchaseform.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgjh_ImportDD, F_Cgjh_ImportDD)

TF_Cgjh_ImportDD::TF_Cgjh_ImportDD(QWidget* parent)
    : docs::OrderImportDialog(purchasing::purchaseOrderImport(), F_DataModule->D_Cgd3, F_DataModule->D_Cgsp3, parent) {
  setObjectName(u"F_Cgjh_ImportDD"_s);
  entryNumber = [] {
    TF_Cgjh* receipt = F_Cgjh();
    if (receipt->entry().leaveTakenNumber()) receipt->numberLabel->setText(receipt->entry().number());
    return receipt->entry().number();
  };
  // The order's due and paid as the order holds them, not computed again from the lines; its
  // warehouse and handler by key, none chosen when the list lacks it.
  apply = [](const QString& orderNo, const docs::ImportedOrder& o) {
    TF_Cgjh* receipt = F_Cgjh();
    importOrderDjh = orderNo;
    receipt->tyfje->setValue(o.due);
    receipt->tsfje->setValue(o.paid);
    receipt->tnote->setText(o.note);
    receipt->setParty(o.partySn, o.partyName);
    receipt->comJsfs->setCurrentIndex(o.settleMode);
    receipt->tsn2->setText(orderNo);
    receipt->tfpno->clear();
    receipt->tfpje->setValue(0);
    receipt->tyf->setValue(0);
    receipt->tbzf->setValue(0);
    receipt->comCk->setCurrentIndex(qui::indexOfKey(receipt->comCk, o.warehouseSn));
    receipt->comUser->setCurrentIndex(qui::indexOfKey(receipt->comUser, o.handlerSn));
    receipt->comYhzh->setCurrentIndex(receipt->comYhzh->findText(o.account));
    receipt->btnModi->show();
    receipt->btnDel->show();
    receipt->btnPrin->setVisible(!strToBool(csBcqdy));
  };
}

void TF_Cgjh_ImportDD::formatLists() {
  setMoneyColumnFormat(*cxGrid1, u"j_yfje"_s);
  setMoneySummaryFormat(*cxGrid1, u"j_yfje"_s);
  purchasing::setLineFormats(*cxGrid11, {u"jh_dj"_s, u"jh_taxdj"_s}, {u"jh_je"_s, u"jh_taxje"_s, u"jh_zje"_s},
                             u"jh_sl"_s, {u"jh_tax"_s});
}
