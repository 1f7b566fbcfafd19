#pragma once
// The goods picker of the loss and overflow documents (TF_Bsby_Add), a member of the picker
// family: the goods of the document's warehouse, staged with a quantity and a remark (through
// TF_Bsby_Sele, or one piece at a double-click under csTmzdsc), and copied into the target
// document's own line table at the warehouse's cost price. Its caption names the target's kind.
#include "documents/documentkind.h"
#include "documents/goodspicker.h"
#include "platform/ui/forminstance.h"

namespace stock {
// The kind of the document the picker or line dialog is shown for: the entry's, else the one
// the pending document's number bears.
const docs::DocumentKind& pickTargetKind();
}  // namespace stock

class TF_Bsby_Add : public docs::GoodsPicker {
  Q_OBJECT
 public:
  explicit TF_Bsby_Add(QWidget* parent = nullptr);

  void reopenStaged() override;

 protected:
  void formActivate() override;
  docs::GoodsStatement goodsStatement(const QString& classSn) const override;
  void copyStaged() override;
};

QUI_FORM_INSTANCE(TF_Bsby_Add, F_Bsby_Add)
