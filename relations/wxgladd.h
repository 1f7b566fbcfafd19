#pragma once
// "选择维修配件" (TF_Wxgl_Add): the spare-parts picker of an open repair order, a member of
// the picker family over the goods stocked in the order's warehouse (those in stock only,
// unless negative stock is allowed), by sales count. Every goods goes through the line dialog
// TF_Wxgl_Sele; a goods without stock is refused unless negative stock is allowed. The
// confirmation makes the staged rows parts of the order (core/repairorders.h), which updates
// its parts fee in the same transaction.
#include "documents/goodspicker.h"
#include "platform/ui/forminstance.h"

class TF_Wxgl_Add : public docs::GoodsPicker {
  Q_OBJECT
 public:
  explicit TF_Wxgl_Add(QWidget* parent = nullptr);

  void addSelected() override;

 protected:
  void formActivate() override;
  docs::GoodsStatement goodsStatement(const QString& classSn) const override;
  void copyStaged() override;
};

QUI_FORM_INSTANCE(TF_Wxgl_Add, F_Wxgl_Add)
