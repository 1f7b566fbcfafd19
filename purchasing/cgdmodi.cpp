/*
 * Runs the frame's header edit for a pending purchase order: editPendingOrderHeader hands the
 * dialog and the descriptor derived from orderKind to runHeaderEdit and returns the number that
 * gives back.
 */
#include "purchasing/cgdmodi.h"

#include "purchasing/orderrules.h"

using namespace Qt::StringLiterals;

namespace purchasing {

const docs::HeaderEditKind& orderHeaderKind() {
  static const docs::HeaderEditKind kind = docs::headerEditKindOf(orderKind(), u"cgd"_s);
  return kind;
}

}  // namespace purchasing

TF_Cgd_Modi::TF_Cgd_Modi(QWidget* parent) : docs::HeaderEditDialog(parent) { setObjectName(u"F_Cgd_Modi"_s); }

QString editPendingOrderHeader(const QString& docNo) {
  return docs::runHeaderEdit(*F_Cgd_Modi(), purchasing::orderHeaderKind(), docNo);
}
