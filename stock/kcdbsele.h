#pragma once
// "商品信息(库存调拨)": the transfer's line dialog, a shape of the line-dialog family
// (documents/linetarget.h, documents/linedialogparts.h). It takes one goods' quantity and
// transfer price for a new staged goods (kcdb_add), a staged goods (kcdb_modi), a line of the
// transfer being entered (kcdb) or a line of a pending transfer (kcdb_modish); the goods is
// passDjh, the transfer docs::currentPickTarget(). The stock shown and checked is the source
// warehouse's; under csDbdj "1" the price shown is the goods' sale price, which values the line
// and cannot be changed.
#include "documents/linedialogparts.h"
#include "documents/linetarget.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QFormLayout;
class QPushButton;

class TF_Kcdb_Sele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Kcdb_Sele(QWidget* parent = nullptr);

  // "确定(F5)": checks, rounds and writes by the mode; false when refused (the dialog stays
  // open with what was typed).
  bool confirmLine();

  docs::GoodsLabels goods;  // gsn, gname … and the source's stock gkc
  QDoubleSpinBox* tsl;
  QDoubleSpinBox* tgpjjj;  // the unit price
  QDoubleSpinBox* tgsj;    // the sale price, shown in its place under csDbdj "1"
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;

 private:
  docs::LineTarget target_;
  QFormLayout* fields_;
};

QUI_FORM_INSTANCE(TF_Kcdb_Sele, F_Kcdb_Sele)
