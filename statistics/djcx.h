#pragma once
// Document query 单据查询 (TF_Djcx): the audited documents of every kind that moves stock in a
// period in one list, searched by number, external number or note, the goods lines of the
// chosen document underneath, and its print in the preview (a till ticket as the till prints
// it). It only reads.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QDateEdit;
class QLabel;

class TF_Djcx : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Djcx(QWidget* parent = nullptr);

  void runSearch();
  // The lines of the current document under the list.
  void showLines();
  // "查看单据": the current document in the preview.
  void viewDocument();

  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QLineEdit* tkey;
  QPushButton* btn_Ckdj;
  QLabel* lblNote;
  qui::DataGrid* cxGrid1;  // Q_Djcx1
  QWidget* lowerPanel;
  QLabel* lblLines;
  qui::DataGrid* cxGrid2;  // Q_Djcx2

 protected:
  void formActivate() override;
  void formClose() override;
  void resizeEvent(QResizeEvent* event) override;
};

QUI_FORM_INSTANCE(TF_Djcx, F_Djcx)
