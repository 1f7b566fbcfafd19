#pragma once
// The sale picker TF_Posxs_ThImport "POS销售信息" of the till's return screen: the till
// documents of a period, narrowed by number or member, with the lines of the chosen one; F5
// (or a double click) loads it into the return screen.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qui {
class DataGrid;
}

class TF_Posxs_ThImport : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_ThImport(QWidget* parent = nullptr);

  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QLineEdit* tcx;  // number, member name, card or key
  QPushButton* btnSearch;
  QPushButton* btn_OK3;
  QPushButton* btn_Export;
  QPushButton* btnExit;
  qui::DataGrid* cxGrid1;  // the documents
  QWidget* linesPart;
  QLabel* ghsname;         // the chosen document's number
  qui::DataGrid* cxGrid2;  // its lines

  void FormActivate();
  void btnSearchClick();
  void setList();
  void btn_OK3Click();
  void btn_ExportClick();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;
  void resizeEvent(QResizeEvent* event) override;
};

QUI_FORM_INSTANCE(TF_Posxs_ThImport, F_Posxs_ThImport)
