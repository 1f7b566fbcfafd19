#pragma once
// "修改开单日期" of a pending sales-side document: the frame's header edit
// (documents/headeredit) told the kind by the number's first two letters: a sale ("XS": the
// date with its renumbering, the customer, the outgoing warehouse, which must hold every goods
// of the lines with a shortage there refused or asked, the salesman, the invoice, freight,
// packing and who pays them, the contract), a customer return ("XT": the same without freight,
// its invoice amount as stored, negative) or an exchange ("XH": date, customer, warehouse and
// salesman only).
#include "documents/headeredit.h"
#include "platform/ui/forminstance.h"

namespace sales {
const docs::HeaderEditKind& saleHeaderKind();
const docs::HeaderEditKind& saleReturnHeaderKind();
const docs::HeaderEditKind& exchangeHeaderKind();
// The kind of a pending document by its number's prefix; nullptr for any other.
const docs::HeaderEditKind* salesHeaderKindOf(const QString& docNo);
// Shows the header edit of the pending document of that number; returns the number it was
// saved under, empty when nothing was saved.
QString editPendingSalesHeader(const QString& docNo);
}  // namespace sales

class TF_ModiDateXs : public docs::HeaderEditDialog {
  Q_OBJECT
 public:
  explicit TF_ModiDateXs(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_ModiDateXs, F_ModiDateXs)
