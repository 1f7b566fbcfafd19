#pragma once
// Till sales journal POS销售流水账 (TF_Posxs_Lsz): what the tills wrote, read-only. The ticket
// tab (单据流水表) lists every ticket of a period with its payment split, by cashier and handler;
// the line tab (商品明细表) every ticket line, searched by ticket number or customer. Any row's
// ticket is reprinted in the preview as the till prints it.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QComboBox;
class QDateEdit;
class QTabWidget;

class TF_Posxs_Lsz : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Posxs_Lsz(QWidget* parent = nullptr);

  void searchTickets();
  void searchLines();
  // "查看单据": the current row's ticket in the preview.
  void viewTicket();

  QPushButton* btn_Ckdj;
  QTabWidget* cxPage;
  QWidget* cxTab1;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QComboBox* comSyy;       // 收银员
  QComboBox* comJbr;       // 经办人
  qui::DataGrid* cxGrid1;  // Q_Poslsz
  QWidget* cxTab2;
  QDateEdit* tdate3;
  QDateEdit* tdate4;
  QLineEdit* tkey;
  qui::DataGrid* cxGrid2;  // Q_Poslsz2

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  bool linesShown() const;
  void enterTab();
  void printTab();
};

QUI_FORM_INSTANCE(TF_Posxs_Lsz, F_Posxs_Lsz)
