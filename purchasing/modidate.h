#pragma once
// "修改开单日期" of a pending purchase receipt ("cgjh") or purchase return ("cgth"): the
// frame's header edit (documents/headeredit) on the two kinds' descriptors, whose invoice and,
// for receipts, freight, packing and who pays them the frame shows. The pending tabs open it through
// editPendingPurchaseHeader.
#include "documents/headeredit.h"
#include "platform/ui/forminstance.h"

namespace purchasing {

const docs::HeaderEditKind& receiptHeaderKind();
const docs::HeaderEditKind& returnHeaderKind();
// The kind of a passFlag ("cgjh", "cgth"); nullptr for any other.
const docs::HeaderEditKind* headerKindOfFlag(const QString& flag);

}  // namespace purchasing

class TF_ModiDateJh : public docs::HeaderEditDialog {
  Q_OBJECT
 public:
  explicit TF_ModiDateJh(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_ModiDateJh, F_ModiDateJh)

// Shows the header edit of the pending receipt or return of that number (flag "cgjh" or
// "cgth", as passFlag names them). Returns the number it was saved under, empty when nothing
// was saved; the caller reopens its pending list on that number and shows its lines.
QString editPendingPurchaseHeader(const QString& flag, const QString& docNo);
