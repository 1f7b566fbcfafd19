#pragma once
// "修改开单日期" of a pending sale: the frame's header edit (documents/headeredit) on the
// sale's descriptor: the date with its renumbering, the customer, the outgoing warehouse (which
// must hold every goods of the lines, a shortage there refused or asked) and the salesman.
#include "documents/headeredit.h"
#include "platform/ui/forminstance.h"

namespace sales {
const docs::HeaderEditKind& saleHeaderKind();
// Shows the header edit of the pending sale of that number; returns the number it was saved
// under, empty when nothing was saved.
QString editPendingSaleHeader(const QString& docNo);
}  // namespace sales

class TF_ModiDateXs : public docs::HeaderEditDialog {
  Q_OBJECT
 public:
  explicit TF_ModiDateXs(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_ModiDateXs, F_ModiDateXs)
