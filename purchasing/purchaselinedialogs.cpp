#include "purchasing/purchaselinedialogs.h"

#include "core/datamodule.h"
#include "platform/ui/formregistry.h"
#include "purchasing/orderrules.h"
#include "purchasing/receiptrules.h"
#include "purchasing/returnrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgjh_Sele, F_Cgjh_Sele)
QUARROW_COMMAND_FORM(TF_Cgd_Sele, F_Cgd_Sele)
QUARROW_COMMAND_FORM(TF_Cgth_Sele, F_Cgth_Sele)

namespace {

// Receipts and orders are entered through the same line query; returns through their own.
qdb::Query* purchaseEntryLines() { return &F_DataModule->Q_Jhsp; }
qdb::Query* returnEntryLines() { return &F_DataModule->Q_Thsp; }

// The purchase line dialog of the kind: "商品信息(" + its caption + ")" on its line table,
// entry mode and line columns, with the receipts as its history.
docs::LineDialogKind purchaseLineDialog(const docs::DocumentKind& kind, qdb::Query* (*entryLines)()) {
  docs::LineDialogKind k{
      u"商品信息("_s + kind.caption + u')', {kind.tables.lines, kind.tag, entryLines}, kind.linePrefix};
  k.history = &purchasing::receiptKind();
  return k;
}

docs::LineDialogKind returnLineDialog() {
  docs::LineDialogKind k = purchaseLineDialog(purchasing::returnKind(), returnEntryLines);
  k.target.hasNewMode = false;
  k.isReturn = true;
  k.received = docs::ReceivedRule::None;
  return k;
}

}  // namespace

TF_Cgjh_Sele::TF_Cgjh_Sele(QWidget* parent)
    : docs::LineDialog(purchaseLineDialog(purchasing::receiptKind(), purchaseEntryLines), parent) {
  setObjectName(u"F_Cgjh_Sele"_s);
}

TF_Cgd_Sele::TF_Cgd_Sele(QWidget* parent)
    : docs::LineDialog(purchaseLineDialog(purchasing::orderKind(), purchaseEntryLines), parent) {
  setObjectName(u"F_Cgd_Sele"_s);
}

TF_Cgth_Sele::TF_Cgth_Sele(QWidget* parent) : docs::LineDialog(returnLineDialog(), parent) {
  setObjectName(u"F_Cgth_Sele"_s);
}
