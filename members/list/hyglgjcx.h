#pragma once
// The advanced query TF_Hygl_Gjcx "高级查询" of the member list: extra conditions on member
// fields, each under its tick box. "确定" sets openMode to "1" and closes; the list then runs
// its member search once with the conditions the dialog gives (conditions()). Each showing
// starts it afresh.
#include "members/list/memberlist.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TF_Hygl_Gjcx : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Hygl_Gjcx(QWidget* parent = nullptr);

  QCheckBox* chkYhfs;
  QComboBox* comYhfs;
  QCheckBox* chkJf;
  QComboBox* comJf;
  QSpinBox* tJf;
  QCheckBox* chkXf;
  QComboBox* comXf;
  QDoubleSpinBox* tXf;
  QCheckBox* chkKnje;
  QComboBox* comKnje;
  QDoubleSpinBox* tKnje;
  QCheckBox* chkSr;
  QDateEdit* tSr1;
  QDateEdit* tSr2;
  QCheckBox* chkJrrq;
  QDateEdit* tJrrq1;
  QDateEdit* tJrrq2;
  QCheckBox* chkSxrq;
  QDateEdit* tSxrq1;
  QDateEdit* tSxrq2;
  QCheckBox* chkZjhm;
  QLineEdit* tZjhm;
  QCheckBox* chkDz;
  QLineEdit* tDz;
  QComboBox* comStatus;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // The conditions as the dialog holds them.
  members::AdvancedSearch conditions() const;

 protected:
  void formActivate() override;

 private:
  // A tick box that enables its inputs.
  QCheckBox* criterion(const QString& caption, const QString& name, const QList<QWidget*>& inputs);
  QList<QCheckBox*> criteria_;
};

QUI_FORM_INSTANCE(TF_Hygl_Gjcx, F_Hygl_Gjcx)
