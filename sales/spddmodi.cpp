/*
 * Derives the header edit of a pending sales order from the order's own descriptor and runs it on
 * the shared dialog, returning that dialog's answer unchanged.
 */
#include "sales/spddmodi.h"

#include "platform/ui/formregistry.h"
#include "sales/spddrules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spdd_Modi, F_Spdd_Modi)

namespace sales {

const docs::HeaderEditKind& salesOrderHeaderKind() {
  static const docs::HeaderEditKind kind = [] {
    // The copy is adjusted inside the initializer, so callers see just the finished descriptor.
    docs::HeaderEditKind k = docs::headerEditKindOf(salesOrderKind(), u"spdd"_s);
    k.warehouseCaption = u"出货仓库："_s;
    k.warehouseHoldsGoods = true;
    // The order's contract is changed on the order itself, not here.
    k.contract = false;
    return k;
  }();
  return kind;
}

}  // namespace sales

TF_Spdd_Modi::TF_Spdd_Modi(QWidget* parent) : docs::HeaderEditDialog(parent) { setObjectName(u"F_Spdd_Modi"_s); }

QString editPendingSalesOrderHeader(const QString& docNo) {
  return docs::runHeaderEdit(*F_Spdd_Modi(), sales::salesOrderHeaderKind(), docNo);
}
