#pragma once
// The sales order form "销售订单": the entry tab of a customer's order on the document frame
// (customer, shipping warehouse, staff, amounts due and received, settlement, account, remark
// and contract), its pending tab and its query tab with the document and detail lists and the
// un-audit. An order moves no stock and no money.
#include "documents/documentform.h"
#include "platform/ui/forminstance.h"
#include "sales/spddrules.h"

class TF_Spdd : public docs::DocumentForm {
  Q_OBJECT
 public:
  explicit TF_Spdd(QWidget* parent = nullptr);
  ~TF_Spdd() override;

  // Published routines the picker and the line dialog call.
  void updateBottomJe();
  bool checkDj(const QString& docNo);
  void updateCheckShdjYfje();
  void setShspList();
  // The lines of the order being entered, as the line dialog edits them.
  qdb::Query& orderLines() { return lineQuery(); }

  QComboBox* comCk3;  // query tab: "收货仓库："
  QLineEdit* tKey3;   // query tab: "单据号/备注/客户信息："
  QLabel* LMsg;       // query tab: the customer of the selected order

 protected:
  void openLines(const QString& number) override;
  QString barcodeGoods(const QString& code) override;
  std::optional<QVariantMap> barcodeLine(const QString& goodsSn) override;
  docs::SaveRequest saveRequest() override;
  void prepareShowing() override;
  void afterLinesChanged() override;
  // The layout with prices for operators who may see them, else the one without.
  QString templateName(const docs::DocumentKind& kind) const override;
  void setScreenPrintVars(PrintVariables& vars) override;

 private:
  void bindPendingTab();
  void searchAudited();
  void showAuditedLines();
  void applyFormats();
  void formatEntryLines();

  // The query tab's lists: the audited orders or every order line of the period, and the
  // lines of the selected order.
  qdb::Query orders_;
  qdb::QueryModel ordersModel_;
  qdb::Query details_;
  qdb::QueryModel detailsModel_;
  qdb::Query orderLines_;
  qdb::QueryModel orderLinesModel_;
};

QUI_FORM_INSTANCE(TF_Spdd, F_Spdd)
