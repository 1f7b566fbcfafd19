#pragma once
// The goods pickers of the purchase documents, members of the picker family
// (documents/goodspicker.h): the receipt's "TF_Cgjh_Add", the order's "TF_Cgd_Add" and the
// return's "TF_Cgth_Add". Each is its kind (where the staged rows go) and, for the return,
// its own goods lists. The document forms open them by name.
#include "documents/goodspicker.h"
#include "platform/ui/forminstance.h"

namespace purchasing {
const docs::PickerKind& receiptPickerKind();
const docs::PickerKind& orderPickerKind();
const docs::PickerKind& returnPickerKind();
}  // namespace purchasing

class TF_Cgjh_Add : public docs::GoodsPicker {
  Q_OBJECT
 public:
  explicit TF_Cgjh_Add(QWidget* parent = nullptr);
};

class TF_Cgd_Add : public docs::GoodsPicker {
  Q_OBJECT
 public:
  explicit TF_Cgd_Add(QWidget* parent = nullptr);
};

class TF_Cgth_Add : public docs::GoodsPicker {
  Q_OBJECT
 public:
  explicit TF_Cgth_Add(QWidget* parent = nullptr);

 protected:
  // By csCt (only the supplier's goods) and csKc (negative stock allowed).
  docs::GoodsStatement goodsStatement(const QString& classSn) const override;
};

QUI_FORM_INSTANCE(TF_Cgjh_Add, F_Cgjh_Add)
QUI_FORM_INSTANCE(TF_Cgd_Add, F_Cgd_Add)
QUI_FORM_INSTANCE(TF_Cgth_Add, F_Cgth_Add)
