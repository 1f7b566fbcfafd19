#pragma once
// 批量建账 (TF_Qcjz_Pl): sets up, at one quantity and each at its preset purchase price, every
// goods not yet set up in the warehouse, of the class of the goods handed over in passDjh
// ("当前类别") or of every class ("全部商品").
#include <QString>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

class TF_Qcjz_Pl : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Qcjz_Pl(QWidget* parent = nullptr);

  void setWarehouse(const QString& sn, const QString& name);
  // How many goods the last showing set up.
  int setUpCount() const { return setUp_; }
  void btnOKClick();

  QLabel* lbName;
  QLabel* ckname;
  QComboBox* comFw;
  QDoubleSpinBox* tsl;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;

 private:
  QString warehouseSn_;
  QString classSn_;
  int setUp_ = 0;
};

QUI_FORM_INSTANCE(TF_Qcjz_Pl, F_Qcjz_Pl)
