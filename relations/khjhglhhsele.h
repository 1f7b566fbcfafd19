#pragma once
// "商品信息(商品借货)" of a return (TF_Khjhgl_Hh_Sele): one staged line of TF_Khjhgl_Hh (its id
// in passDjh) with the quantity returned, rent per day, days, rent total, the deposit
// available and to refund, and the account. The quantity recomputes the rent total and the
// refund; both may be overtyped. A quantity not above 0, above what is still to return, or a
// deposit above what the loan line has left is refused and the dialog stays open.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

class TF_Khjhgl_Hh_Sele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Khjhgl_Hh_Sele(QWidget* parent = nullptr);

  // "确定(F5)": false when refused.
  bool confirmLine();

  QLabel* gsn;
  QLabel* gname;
  QLabel* ggname;
  QLabel* dwname;
  QLabel* gsccs;
  QLabel* colorname;
  QLabel* gbz;
  QLabel* jhsl;  // 借货数量
  QDoubleSpinBox* tsl;
  QDoubleSpinBox* tzj;    // 每天租金
  QDoubleSpinBox* tts;    // 租借天数
  QDoubleSpinBox* tzzj;   // 租金合计
  QDoubleSpinBox* tyj;    // 可用押金
  QDoubleSpinBox* tqcyj;  // 期初押金
  QDoubleSpinBox* tyyyj;  // 已用押金
  QDoubleSpinBox* tthyj;  // 退回押金
  QComboBox* comYhzh;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;

 private:
  void quantityChanged();

  double maximum_ = 0;  // what the loan line has still to return
  double lineDj_ = 0;   // the staged line's cost price
};

QUI_FORM_INSTANCE(TF_Khjhgl_Hh_Sele, F_Khjhgl_Hh_Sele)
