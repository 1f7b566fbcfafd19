/*
 * Sets the shared sales line dialog up for a sales order, with its line table, header table and
 * date column.
 */
#include "sales/spddsele.h"

#include "platform/ui/formregistry.h"
#include "sales/spdd.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spdd_Sele, F_Spdd_Sele)

namespace {

// Handed over as a function, so the order form is looked up when the dialog asks for the lines.
qdb::Query* orderEntryLines() { return &F_Spdd()->orderLines(); }

}  // namespace

TF_Spdd_Sele::TF_Spdd_Sele(QWidget* parent)
    : docs::SaleLineDialog({.caption = u"商品信息(商品订单)"_s,
                            .target = {u"jxc_xssp"_s, u"spdd"_s, orderEntryLines},
                            .columnPrefix = u"ls"_s,
                            .headerTable = u"jxc_xsd"_s,
                            .dateColumn = u"ls_xsrq"_s,
                            .stockCheck = false},
                           parent) {
  setObjectName(u"F_Spdd_Sele"_s);
}
