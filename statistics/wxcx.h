#pragma once
// Mobile-payment query 微信支付宝业务查询 (TF_Wxcx): the records the mobile-payment client kept
// of each exchange with the payment gateway, for the sales form and the till alike, by period,
// document number or operator and wallet, with their amounts in yuan; a record can be
// deleted (the sale or ticket it belonged to stays as it is).
#include <QVariantMap>

#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QComboBox;
class QDateEdit;

class TF_Wxcx : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Wxcx(QWidget* parent = nullptr);

  void runSearch();
  // "删除": the current record, after the question.
  void deleteRecord();

  QPushButton* btn_Dele;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QLineEdit* tkey;
  QComboBox* comZffs;
  qui::DataGrid* cxGrid1;  // Q_Xjyh2

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void printList();
  void openList();

  QString sql_;
  QVariantMap params_;
};

QUI_FORM_INSTANCE(TF_Wxcx, F_Wxcx)
