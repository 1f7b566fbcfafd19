#include "purchasing/purchaselinedialogs.h"

#include "core/datamodule.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Cgjh_Sele, F_Cgjh_Sele)
QUARROW_COMMAND_FORM(TF_Cgd_Sele, F_Cgd_Sele)
QUARROW_COMMAND_FORM(TF_Cgth_Sele, F_Cgth_Sele)

namespace {

// Receipts and orders are entered through the same line query; returns through their own.
qdb::Query* purchaseEntryLines() { return &F_DataModule->Q_Jhsp; }
qdb::Query* returnEntryLines() { return &F_DataModule->Q_Thsp; }

}  // namespace

TF_Cgjh_Sele::TF_Cgjh_Sele(QWidget* parent)
    : docs::LineDialog({u"商品信息(采购进货)"_s, {u"jxc_jhsp"_s, u"cgjh"_s, purchaseEntryLines}, u"jh"_s}, parent) {
  setObjectName(u"F_Cgjh_Sele"_s);
}

TF_Cgd_Sele::TF_Cgd_Sele(QWidget* parent)
    : docs::LineDialog({u"商品信息(采购订单)"_s, {u"jxc_cgsp"_s, u"cgjh"_s, purchaseEntryLines}, u"jh"_s}, parent) {
  setObjectName(u"F_Cgd_Sele"_s);
}

TF_Cgth_Sele::TF_Cgth_Sele(QWidget* parent)
    : docs::LineDialog({u"商品信息(采购退货)"_s,
                        {u"jxc_thsp"_s, u"cgth"_s, returnEntryLines, false},
                        u"th"_s,
                        true,
                        docs::ReceivedRule::None},
                       parent) {
  setObjectName(u"F_Cgth_Sele"_s);
}
