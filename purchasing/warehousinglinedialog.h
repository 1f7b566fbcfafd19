#pragma once
// "商品信息(商品入库)" (TF_Cgrk_Sele): the quantity taken into the warehouse and the delivery
// date of one outstanding purchase receipt line (passDjh holds the line's id2), for a line of
// the warehousing-in being entered (openMode "cgjh", Q_Rksp), a staged row of its picker
// ("cgjh_add", "cgjh_modi", Q_Tempspxf) or a line of a pending warehousing-in ("cgjh_modish",
// Q_Shsp). Every write is one transaction; an over-receipt is refused.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

class TF_Cgrk_Sele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Cgrk_Sele(QWidget* parent = nullptr);

  // "确定(F5)": false when refused.
  bool confirmLine();

  QLabel* gsn;
  QLabel* gname;
  QLabel* gkc;
  QDoubleSpinBox* tsl;
  QLabel* tjhsl;
  QLabel* trksl;
  QLabel* tgldjh;
  QDateEdit* tjhrq;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;

 private:
  double purchased_ = 0;
  double received_ = 0;
  QString goodsSn_;
};

QUI_FORM_INSTANCE(TF_Cgrk_Sele, F_Cgrk_Sele)
