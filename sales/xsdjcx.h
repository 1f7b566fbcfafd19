#pragma once
// The sales query "销售退货查询": the audited sales (exchanges among them) and customer returns
// of a period as documents, per goods and line by line from the movement ledger, and per day
// as a chart; the place where they are un-audited (one or all listed), received one by one,
// returned whole, given a waybill, viewed, printed and exported. It is a member of the union
// query form (docs::UnionQueryForm) over the sales statements (sales/xsdjcxqueries), with the
// engine's un-audit routines of the three kinds and the chart page (sales/xsdjcxchart).
#include "documents/unionqueryform.h"
#include "platform/ui/forminstance.h"
#include "sales/xsdjcxqueries.h"

class SalesChartPage;

class TF_Xsdjcx : public docs::UnionQueryForm {
  Q_OBJECT
 public:
  explicit TF_Xsdjcx(QWidget* parent = nullptr);

  // "整单退货": hands the sale to the customer return form.
  void returnWhole();
  // "打快递单": the waybill dialog for the document the commands work on.
  void printWaybill();

  SalesChartPage* chartPage;
  QPushButton* btn_Shoukuan;
  QPushButton* btn_Kddy;
  QAction* btnXsd;

 protected:
  bool takesPayment(const QString& number) const override;
  bool paymentSettled(const QString& number, double due, double paid, double discount) const override;
  void startShowing() override;
  void applyRights() override;
  void searchOwnView(const docs::UnionSearch& search) override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;
};

QUI_FORM_INSTANCE(TF_Xsdjcx, F_Xsdjcx)
