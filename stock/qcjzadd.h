#pragma once
// 库存商品期初建帐 (TF_Qcjz_Add): one goods' opening quantity and cost in one warehouse, set up
// anew (btnFlag "1") or changed (btnFlag "2", with the entry's quantity and cost before in
// oldSl and OldCbj). "确定(F5)" writes through core/stocktools/openingstock.
#include <QString>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TF_Qcjz_Add : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Qcjz_Add(QWidget* parent = nullptr);

  struct Entry {
    QString goodsSn, goodsName, unit, warehouseSn, warehouseName;
  };
  // A new entry at the goods' preset purchase price; the quantity stays as last typed.
  void prepareAdd(const Entry& entry, double presetPrice);
  // The entry as it stands.
  void prepareModify(const Entry& entry, double qty, double cost);
  // True when the last showing was confirmed: the entry was written, or refused because
  // another workstation changed it meanwhile.
  bool confirmed() const { return confirmed_; }

  void saveValue();

  QLabel* gsn;
  QLabel* gname;
  QLabel* dwname;
  QLabel* ckname;
  QDoubleSpinBox* tsl;
  QDoubleSpinBox* tcbj;
  QLineEdit* btnFlag;
  QLineEdit* oldSl;
  QLineEdit* OldCbj;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;

 private:
  void fill(const Entry& entry);
  Entry entry_;
  bool confirmed_ = false;
};

QUI_FORM_INSTANCE(TF_Qcjz_Add, F_Qcjz_Add)
