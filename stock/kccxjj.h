#pragma once
// 修改当前库存均价 (TF_Kccx_Jj): the moving-average cost of the stock query's current goods set
// by hand, in its warehouse or in all (core/stocktools/averagecost). Right 17 of kcgl.
#include <QString>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;

class TF_Kccx_Jj : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Kccx_Jj(QWidget* parent = nullptr);

  // The stock query's row: goods, the warehouse box's text and key ("-1" for all) and the
  // average it lists.
  void handOver(const QString& goodsSn, const QString& goodsName, const QString& warehouseName, const QString& average,
                const QString& warehouseKey);
  void btnOKClick();

  QLabel* gsn;
  QLabel* gname;
  QLabel* gkc;
  QLabel* gbz;
  QLabel* RSN;
  QDoubleSpinBox* txjj;
  QPushButton* btnOK;
  QPushButton* btnExit;

 protected:
  void formActivate() override;
};

QUI_FORM_INSTANCE(TF_Kccx_Jj, F_Kccx_Jj)
