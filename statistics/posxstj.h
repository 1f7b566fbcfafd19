#pragma once
// Till goods statistics POS 商品销售统计 (TF_Posxs_Tj): the quantity and amount each goods sold
// at the till in a period, from the tickets themselves; and its drill-down, the goods sales
// detail 商品销售明细 (TF_Posxs_Tjmx): the ticket lines of one goods (handed over in passDjh),
// by cashier, each ticket reprinted in the preview.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QComboBox;
class QDateEdit;
class QLabel;

class TF_Posxs_Tj : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Posxs_Tj(QWidget* parent = nullptr);

  void runSearch();
  // "查看明细": the current goods' lines in the detail.
  void showDetail();

  QPushButton* btn_Ckmx;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QLineEdit* tname;
  qui::DataGrid* cxGrid1;  // Q_Postj

 protected:
  void formActivate() override;
};

class TF_Posxs_Tjmx : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Posxs_Tjmx(QWidget* parent = nullptr);

  void runSearch();
  void viewTicket();

  QPushButton* btn_Ckdj;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QLabel* lblGoods;
  QComboBox* comSyy;
  qui::DataGrid* cxGrid1;  // Q_Postjmx

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  QString goodsSn_;
};

QUI_FORM_INSTANCE(TF_Posxs_Tj, F_Posxs_Tj)
QUI_FORM_INSTANCE(TF_Posxs_Tjmx, F_Posxs_Tjmx)
