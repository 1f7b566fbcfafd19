/*
 * Changes the date of a pending stock document through the frame's header edit, with party,
 * warehouse and handler taken out of the kind.
 */
#include "stock/modidate.h"

#include <QPushButton>

#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_ModiDate, F_ModiDate)

namespace stock {

docs::HeaderEditKind dateChangeKindOf(const docs::DocumentKind& kind) {
  docs::HeaderEditKind k = docs::headerEditKindOf(kind, kind.tag);
  k.party = docs::PartyKind::None;
  k.warehouseColumn.clear();
  k.handlerColumn.clear();
  return k;
}

QString changePendingDate(const docs::DocumentKind& kind, const QString& docNo) {
  TF_ModiDate* dialog = F_ModiDate();
  // Set before each run, since the dialog would otherwise still hold the tables of the document
  // kind shown last.
  dialog->kind_ = dateChangeKindOf(kind);
  return docs::runHeaderEdit(*dialog, dialog->kind_, docNo);
}

}  // namespace stock

TF_ModiDate::TF_ModiDate(QWidget* parent) : docs::HeaderEditDialog(parent) {
  setObjectName(u"F_ModiDate"_s);
  btnSave = okButton();
  btnSave->setObjectName(u"btnSave"_s);
  btnExit = cancelButton();
  btnExit->setObjectName(u"btnExit"_s);
}
