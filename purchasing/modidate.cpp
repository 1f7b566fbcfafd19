#include "purchasing/modidate.h"

#include "purchasing/receiptrules.h"
#include "purchasing/returnrules.h"

using namespace Qt::StringLiterals;

namespace purchasing {

const docs::HeaderEditKind& receiptHeaderKind() {
  static const docs::HeaderEditKind kind = docs::headerEditKindOf(receiptKind(), u"cgjh"_s);
  return kind;
}

// The goods go back out of the chosen warehouse: it must have held every one of them, and a
// shortage there is refused or asked, closing the dialog. The receipt a return returns whole
// holds the return's number.
const docs::HeaderEditKind& returnHeaderKind() {
  static const docs::HeaderEditKind kind = [] {
    docs::HeaderEditKind k = docs::headerEditKindOf(returnKind(), u"cgth"_s);
    k.markTable = receiptKind().tables.header;
    k.markColumn = u"j_dhdid"_s;
    k.warehouseHoldsGoods = true;
    k.shortageCheck = true;
    k.shortageCloses = true;
    return k;
  }();
  return kind;
}

const docs::HeaderEditKind* headerKindOfFlag(const QString& flag) {
  if (flag == u"cgjh") return &receiptHeaderKind();
  if (flag == u"cgth") return &returnHeaderKind();
  return nullptr;
}

}  // namespace purchasing

TF_ModiDateJh::TF_ModiDateJh(QWidget* parent) : docs::HeaderEditDialog(parent) { setObjectName(u"F_ModiDateJh"_s); }

QString editPendingPurchaseHeader(const QString& flag, const QString& docNo) {
  const docs::HeaderEditKind* kind = purchasing::headerKindOfFlag(flag);
  if (!kind) return {};
  return docs::runHeaderEdit(*F_ModiDateJh(), *kind, docNo);
}
