#pragma once
// 盘点商品设置 (TF_Kcpd_Sele): the counted quantity of one goods, for a staged row of the
// picker ("kcpd_add" a new one, "kcpd_modi" the current one), the current line of the sheet
// being entered ("kcpd") or of the selected pending sheet ("kcpd_modish"); the line's profit
// or loss is worked out from the stock and cost it recorded.
#include "documents/linedialogparts.h"
#include "documents/linetarget.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QPushButton;

class TF_Kcpd_Sele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Kcpd_Sele(QWidget* parent = nullptr);

  // "确定(F5)": false when the count is refused.
  bool confirmCount();

  QLabel* gsn;
  QLabel* gname;
  QLabel* ggname;
  QLabel* dwname;
  QLabel* colorname;
  QLabel* gsccs;
  QLabel* gkc;
  QLabel* gbz;
  QDoubleSpinBox* tsl;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;

 private:
  docs::GoodsLabels goods_;
  docs::LineTarget target_;
  // What the count is weighed against: the stock recorded (or read for a new row) and the cost.
  double stock_ = 0;
  double bookStock_ = 0;
  double cost_ = 0;
};

QUI_FORM_INSTANCE(TF_Kcpd_Sele, F_Kcpd_Sele)
