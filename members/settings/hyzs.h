#pragma once
// The top-up bonus rows of the bonus scheme: the list TF_Hyzs "会员充值赠送设置" (shown
// through the data module's Q_GhsDJ) and the row dialog TF_Hyzs_Sele "充值赠送设置", which
// adds (openMode "add") or rewrites (openMode "modi") the list's current row.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QPushButton;
namespace qui {
class DataGrid;
}

class TF_Hyzs : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Hyzs(QWidget* parent = nullptr);

  qui::DataGrid* cxGrid1View;
  QPushButton* btnAdd;
  QPushButton* btnModi;
  QPushButton* btnDel;

  void btnAddClick();
  void btnModiClick();
  void btnDelClick();

 protected:
  void formActivate() override;
  void formClose() override;
};

class TF_Hyzs_Sele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Hyzs_Sele(QWidget* parent = nullptr);

  QDoubleSpinBox* tczje;
  QDoubleSpinBox* tzsje;
  QPushButton* btnSave;
  QPushButton* btnExit;

  void btnSaveClick();

 protected:
  void formActivate() override;

 private:
  qint64 rowId_ = 0;
};

QUI_FORM_INSTANCE(TF_Hyzs, F_Hyzs)
QUI_FORM_INSTANCE(TF_Hyzs_Sele, F_Hyzs_Sele)
