#pragma once
// The purchase order form "采购订单": the entry tab of an order on the document frame, its
// pending tab and its query tab with the un-audit. An order moves no stock and no money.
#include "documents/documentform.h"
#include "platform/ui/forminstance.h"
#include "purchasing/orderrules.h"

class TF_Cgd : public docs::DocumentForm {
  Q_OBJECT
 public:
  explicit TF_Cgd(QWidget* parent = nullptr);
  ~TF_Cgd() override;

  // Published routines the dialogs call.
  void updateBottomJe();
  bool checkDj(const QString& docNo);
  void updateCheckShdjYfje();
  void setShspList();

  QComboBox* comCk3;  // query tab: "收货仓库："
  QLineEdit* tKey3;   // query tab: "单据号/备注/供货商信息："

 protected:
  qdb::Query& lineQuery() override;
  qdb::QueryModel& lineModel() override;
  void openLines(const QString& number) override;
  docs::SaveRequest saveRequest() override;
  void prepareShowing() override;

 private:
  void searchAudited();
  void showAuditedLines();
  void applyRights();
  void preview(const QString& docNo);
  void bindPendingTab();
  // The money formats and sums of an order list.
  void formatList(qui::DataGrid& list);
};

QUI_FORM_INSTANCE(TF_Cgd, F_Cgd)
