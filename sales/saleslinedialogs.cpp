/*
 * Sets up the line dialogs of the sale and of the customer return on one common base. Each
 * constructor only passes a descriptor and sets the object name; the behaviour lies in the base.
 */
#include "sales/saleslinedialogs.h"

#include "core/datamodule.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spxs_Sele, F_Spxs_Sele)
QUARROW_COMMAND_FORM(TF_Xsth_Sele, F_Xsth_Sele)

namespace {

// Passed as functions, so F_DataModule is looked up when the query is asked for and not while the
// descriptor is built.
qdb::Query* saleEntryLines() { return &F_DataModule->Q_Lsxssp; }
qdb::Query* returnEntryLines() { return &F_DataModule->Q_Xsth; }

}  // namespace

TF_Spxs_Sele::TF_Spxs_Sele(QWidget* parent)
    : docs::SaleLineDialog({.caption = u"商品信息(商品销售)"_s,
                            .target = {u"jxc_lsxssp"_s, u"spxs"_s, saleEntryLines},
                            .columnPrefix = u"ls"_s,
                            .headerTable = u"jxc_lsxsd"_s,
                            .dateColumn = u"ls_xsrq"_s},
                           parent) {
  setObjectName(u"F_Spxs_Sele"_s);
}

// Differs from the sale's dialog in its tables, its "th" column prefix and the isReturn mark.
TF_Xsth_Sele::TF_Xsth_Sele(QWidget* parent)
    : docs::SaleLineDialog({.caption = u"商品信息(销售退货)"_s,
                            .target = {u"jxc_xsthsp"_s, u"xsth"_s, returnEntryLines},
                            .columnPrefix = u"th"_s,
                            .headerTable = u"jxc_xsthd"_s,
                            .dateColumn = u"th_xsrq"_s,
                            .isReturn = true},
                           parent) {
  setObjectName(u"F_Xsth_Sele"_s);
}
