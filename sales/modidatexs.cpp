#include "sales/modidatexs.h"

#include "platform/ui/formregistry.h"
#include "sales/salerules.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_ModiDateXs, F_ModiDateXs)

namespace sales {

const docs::HeaderEditKind& saleHeaderKind() {
  static const docs::HeaderEditKind kind = [] {
    docs::HeaderEditKind k = docs::headerEditKindOf(saleKind(), u"spxs"_s);
    k.warehouseCaption = u"出货仓库："_s;
    // This dialog shows no invoice or freight fields: the save leaves those columns as stored.
    for (QString* column : {&k.invoiceNo, &k.invoiceAmount, &k.freight, &k.packing, &k.freightPayer}) column->clear();
    k.contract = false;
    k.warehouseHoldsGoods = true;
    k.shortageCheck = true;
    return k;
  }();
  return kind;
}

QString editPendingSaleHeader(const QString& docNo) {
  return docs::runHeaderEdit(*F_ModiDateXs(), saleHeaderKind(), docNo);
}

}  // namespace sales

TF_ModiDateXs::TF_ModiDateXs(QWidget* parent) : docs::HeaderEditDialog(parent) { setObjectName(u"F_ModiDateXs"_s); }
