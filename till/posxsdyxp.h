#pragma once
// The receipt reprint TF_Posxs_Dyxp "补打当天小票": today's till documents of every cashier,
// newest first, with the lines of the chosen one; F5 (or a double click) prints its receipt
// again through the till's receipt printing.
#include "platform/report/report.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLabel;
class QPushButton;

namespace qui {
class DataGrid;
}

class TF_Posxs_Dyxp : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_Dyxp(QWidget* parent = nullptr);

  QPushButton* btnPrint;
  QPushButton* btnExit;
  qui::DataGrid* cxGrid1;  // the documents
  QLabel* lDetail;
  qui::DataGrid* cxGrid2;  // the chosen one's lines
  qreport::Report frxReport1;

  void FormActivate();
  void showLines();
  void btnPrintClick();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;
};

QUI_FORM_INSTANCE(TF_Posxs_Dyxp, F_Posxs_Dyxp)
