#pragma once
// "增加借货商品" (TF_Khjhgl_Add): the loan's goods picker, a member of the picker family over
// the goods stocked in the loan's warehouse. Every goods goes through the line dialog
// TF_Khjhgl_Sele (quantity, rent, deposit, account); the confirmation copies the staged rows
// as loan lines of the new loan (passKey "khjh") or of the pending loan chosen ("khjhsh").
#include "documents/goodspicker.h"
#include "platform/ui/forminstance.h"

class TF_Khjhgl_Add : public docs::GoodsPicker {
  Q_OBJECT
 public:
  explicit TF_Khjhgl_Add(QWidget* parent = nullptr);

  void reopenStaged() override;

 protected:
  docs::GoodsStatement goodsStatement(const QString& classSn) const override;
  void copyStaged() override;
};

QUI_FORM_INSTANCE(TF_Khjhgl_Add, F_Khjhgl_Add)
