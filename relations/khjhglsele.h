#pragma once
// "商品信息(商品借货)" (TF_Khjhgl_Sele): the quantity, daily rent per unit, deposit and the
// account of one goods of a loan, priced at the goods' cost in the loan's warehouse on its
// date when confirmed. It edits a line of the loan being entered (openMode "khjh"), stages a
// goods for the picker ("khjh_add"), edits a staged row ("khjh_modi") or a line of the pending
// loan chosen ("khjh_modish"). A quantity not above 0 is refused and the dialog stays open.
#include "documents/linedialogparts.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QDoubleSpinBox;
class QPushButton;

class TF_Khjhgl_Sele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Khjhgl_Sele(QWidget* parent = nullptr);

  // "确定(F5)": false when refused.
  bool confirmLine();

  docs::GoodsLabels goods;
  QDoubleSpinBox* tsl;
  QDoubleSpinBox* tzj;  // 每天租金
  QDoubleSpinBox* tyj;  // 借货押金
  QComboBox* comYhzh;   // 收款账户
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
};

QUI_FORM_INSTANCE(TF_Khjhgl_Sele, F_Khjhgl_Sele)
