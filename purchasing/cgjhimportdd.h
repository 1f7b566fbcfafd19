#pragma once
// "导入采购订单": picks an audited purchase order and copies it into the receipt being
// entered on F_Cgjh (its lines, supplier, warehouse, handler, amounts, settlement, account
// and note). The receipt's save then marks the order taken. The receipt form opens it by its
// class name ("TF_Cgjh_ImportDD") while purchase orders are in use (csCs007).
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace qui {
class DataGrid;
}

class TF_Cgjh_ImportDD : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Cgjh_ImportDD(QWidget* parent = nullptr);

  void search();       // "查询(F2)"
  void showLines();    // lines of the selected order
  void importOrder();  // "确定", double-click

  QComboBox* comCk3;
  QLineEdit* tKey3;
  QDateEdit* tdate31;
  QDateEdit* tdate32;
  QToolButton* btnMenu;
  QCheckBox* chkShowTaken;
  QPushButton* btnSearch;
  qui::DataGrid* cxGrid1;
  QLabel* lblLines;
  qui::DataGrid* cxGrid11;
  QPushButton* btnOK;
  QPushButton* btnExport;
  QPushButton* btnExit;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;
};

QUI_FORM_INSTANCE(TF_Cgjh_ImportDD, F_Cgjh_ImportDD)
