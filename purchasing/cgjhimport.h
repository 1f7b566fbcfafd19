#pragma once
// The wizard "采购单据导入": reads the goods lines of a workbook, shows each row with its
// verdict and adds the rows that may be imported to the receipt being entered on F_Cgjh.
// The receipt form opens it by its class name ("TF_Cgjh_Import") and afterwards shows its
// line buttons and totals.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLabel;
class QPushButton;
class QStackedWidget;
namespace qui {
class DataGrid;
}

class TF_Cgjh_Import : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Cgjh_Import(QWidget* parent = nullptr);

  void openFile();     // "打开文件(F2)"
  void showStaged();   // "下一步(&N)"
  void backToFirst();  // "上一步(&P)"
  void importRows();   // "导入(F5)"

  QStackedWidget* pages;
  QWidget* panel1;
  QWidget* panel2;
  QPushButton* btnTemplate;  // "软件提供的Excel模板"
  QPushButton* btnOpen;
  QPushButton* btnNext;
  QPushButton* btnCancel1;
  QPushButton* btnPrior;
  QPushButton* btnImport;
  QPushButton* btnCancel2;
  qui::DataGrid* cxGrid;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  void buildFirstPanel();
  void buildSecondPanel();
  void openTemplate();

  int rowsRead_ = 0;
  int failed_ = 0;
};

QUI_FORM_INSTANCE(TF_Cgjh_Import, F_Cgjh_Import)
