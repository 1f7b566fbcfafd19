#pragma once
// "配件信息-故障维修-商品销售" (TF_Wxgl_Sele): the unit price, discount rate and quantity of
// one spare part, with the discounted price and the total they give (full precision) and the
// goods' stock in the order's warehouse. It stages a goods for the parts picker
// ("wxgl_add"), edits a staged row ("wxgl_modi") or a part of the current open order
// ("wxgl_modish"). Confirming refuses a rate not above 0 and asks about a discounted price
// not above the purchase price, below the cost and a quantity above the stock; the staged
// row keeps the goods' cost as of today.
#include "documents/linedialogparts.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;

class TF_Wxgl_Sele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Wxgl_Sele(QWidget* parent = nullptr);

  // "确定(F5)": false when refused or a question was answered No.
  bool confirmLine();

  docs::GoodsLabels goods;
  QLabel* tcksj;  // 参考售价
  QDoubleSpinBox* tdj;
  QDoubleSpinBox* tdzl;
  QDoubleSpinBox* tsl;
  QLabel* tzhdj;  // 折后单价
  QLabel* tzje;   // 总计
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;

 private:
  void showTotals();
  double discounted() const;
  double total() const;

  QString warehouseSn_;
  double purchasePrice_ = 0;
};

QUI_FORM_INSTANCE(TF_Wxgl_Sele, F_Wxgl_Sele)
