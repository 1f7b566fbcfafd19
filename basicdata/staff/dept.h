#pragma once
// Departments (部门管理), the cost centres of expenses and income. The list is opened by the
// expense-and-income entry forms; "确定" hands the current department's name back to that
// form as "comDept", which refills its own department list and selects it.
#include "basicdata/formparts.h"
#include "platform/ui/forminstance.h"

class QLineEdit;

class TF_Dept : public BasicDataList {
  Q_OBJECT
 public:
  explicit TF_Dept(QWidget* parent = nullptr);
  void btnQdClick();

 protected:
  void formActivate() override;
  void formClose() override;
  void onAdd() override;
  void onModify() override;
  void onDelete() override;
};

// The name dialog, in openMode "add" or "modi".
class TF_Dept_Sele : public FieldDialog {
  Q_OBJECT
 public:
  explicit TF_Dept_Sele(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  QLineEdit* tname_;
  QString mode_;
};

QUI_FORM_INSTANCE(TF_Dept, F_Dept)
QUI_FORM_INSTANCE(TF_Dept_Sele, F_Dept_Sele)
