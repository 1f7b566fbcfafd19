#pragma once
// "修改开单日期" of a pending sales order: the frame's header edit on the order's descriptor:
// the date with its renumbering, the customer, the shipping warehouse (which must hold a stock
// row of every goods of the lines) and the staff member. The order form's pending tab opens it
// through editPendingSalesOrderHeader.
#include "documents/headeredit.h"
#include "platform/ui/forminstance.h"

class TF_Spdd_Modi : public docs::HeaderEditDialog {
  Q_OBJECT
 public:
  explicit TF_Spdd_Modi(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Spdd_Modi, F_Spdd_Modi)

namespace sales {
const docs::HeaderEditKind& salesOrderHeaderKind();
}

// Shows the header edit of the pending sales order of that number. Returns the number it was
// saved under, empty when nothing was saved.
QString editPendingSalesOrderHeader(const QString& docNo);
