#pragma once
// The ingredient import wizard "配料信息导入" (TF_Spxxgl_PlImport): reads a sheet of component
// numbers and quantities, shows each row's verdict and adds the rows that passed to the
// ingredients of the goods named by openParam. Its columns are fixed by position, so it has
// no mapping panel; its panels are made of the import wizards' pieces.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QPushButton;
class QStackedWidget;
namespace qui {
class DataGrid;
}

class TF_Spxxgl_PlImport : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Spxxgl_PlImport(QWidget* parent = nullptr);

  void openFile();     // "打开文件(F2)"
  void showStaged();   // "下一步(&N)"
  void backToFirst();  // "上一步(&P)"
  void importRows();   // "导入(F5)"

  QStackedWidget* pages;
  QWidget* panel1;
  QWidget* panel2;
  QPushButton* btnOpen;
  QPushButton* btnNext;
  QPushButton* btnImport;
  qui::DataGrid* cxGrid;

 protected:
  bool formKeyDown(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void formClose() override;

 private:
  QString goodsSn_;
  int rowsRead_ = 0;
  int problems_ = 0;
};

QUI_FORM_INSTANCE(TF_Spxxgl_PlImport, F_Spxxgl_PlImport)
