#pragma once
// "修改开单日期" of a pending stock document (transfer DB, loss BS, overflow BY, split CF,
// bundle KB, stocktaking PD, goods loan JH): the frame's header edit (documents/headeredit) on
// the kind's own tables, offering the date and the number it proposes for it, nothing else.
// Saving rewrites the header's date and number and moves every line of the document (of
// whichever operator) to that number, in one transaction. The number changes only with the
// date, and only to a free one: an unchanged date keeps it, and a proposed number that
// another document's header or lines took meanwhile gives way to the next free number of
// that date.
#include <QString>

#include "documents/documentkind.h"
#include "documents/headeredit.h"
#include "platform/ui/forminstance.h"

namespace stock {

// Opens TF_ModiDate on the pending document of the kind (for operators who may change
// document dates, qtcz 8). Returns the number the document ends under; empty when nothing was
// saved (left with Esc, refused, or no longer pending). A pending tab binds it as
// `hooks.editHeader = [](const QString& no) { return stock::changePendingDate(xxxKind(), no); };`.
QString changePendingDate(const docs::DocumentKind& kind, const QString& docNo);

// The header edit of a stock kind: its tables, number and date columns, no party, warehouse or
// handler.
docs::HeaderEditKind dateChangeKindOf(const docs::DocumentKind& kind);

}  // namespace stock

class TF_ModiDate : public docs::HeaderEditDialog {
  Q_OBJECT
 public:
  explicit TF_ModiDate(QWidget* parent = nullptr);

  QPushButton* btnSave;
  QPushButton* btnExit;

 private:
  friend QString stock::changePendingDate(const docs::DocumentKind& kind, const QString& docNo);
  docs::HeaderEditKind kind_;  // the kind of the document shown
};

QUI_FORM_INSTANCE(TF_ModiDate, F_ModiDate)
