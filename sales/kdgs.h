#pragma once
// The courier companies (快递公司管理, jxc_kdgs): added, renamed and deleted here, and each
// company's waybill layout designed ("表单设计"). "确定" or a double click hands the current
// company back to the waybill dialog that opened the list, as "comKdgs".
#include "basicdata/formparts.h"
#include "platform/ui/forminstance.h"

class QLineEdit;

class TF_Kdgs : public BasicDataList {
  Q_OBJECT
 public:
  explicit TF_Kdgs(QWidget* parent = nullptr);
  void btnQdClick();
  void btnBdsjClick();

 protected:
  void formActivate() override;
  void formClose() override;
  void onAdd() override;
  void onModify() override;
  void onDelete() override;
};

// The company's name, in openMode "add" or "modi" (the current company of the list).
class TF_Kdgs_Add : public FieldDialog {
  Q_OBJECT
 public:
  explicit TF_Kdgs_Add(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  QLineEdit* tname_;
  QString mode_;
};

QUI_FORM_INSTANCE(TF_Kdgs, F_Kdgs)
QUI_FORM_INSTANCE(TF_Kdgs_Add, F_Kdgs_Add)
