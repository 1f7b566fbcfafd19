#pragma once
// "修改开单日期" of a pending purchase order: date (renumbering), warehouse, supplier and
// handler, the frame's header edit on the order's descriptor. The order form's pending tab
// opens it through editPendingOrderHeader.
#include "documents/headeredit.h"
#include "platform/ui/forminstance.h"

class TF_Cgd_Modi : public docs::HeaderEditDialog {
  Q_OBJECT
 public:
  explicit TF_Cgd_Modi(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Cgd_Modi, F_Cgd_Modi)

namespace purchasing {
const docs::HeaderEditKind& orderHeaderKind();
}

// Shows the header edit of the pending purchase order of that number. Returns the number it
// was saved under, empty when nothing was saved.
QString editPendingOrderHeader(const QString& docNo);
