#pragma once
// Salesman purchase statistics 业务员采购统计 (TF_Ywycgtj): what the buyers bought in a period —
// the audited purchase receipts and returns with the current one's lines, every purchase ledger
// line, and the goods bought with their totals. Its filter dialog 查找 narrows all three by
// warehouse, kind, buyer (which the staff list then shows) and supplier; the warehouse, kind and
// buyer hold until it is confirmed again, the supplier until the page changes or the dialog
// opens again. The staff form opens it on one buyer (passValue).
#include "platform/ui/forminstance.h"
#include "statistics/ledgerfilterdialog.h"
#include "statistics/salesmanstatistics.h"

class TF_Ywycgtj_Cx : public statistics::LedgerFilterDialog {
  Q_OBJECT
 public:
  explicit TF_Ywycgtj_Cx(QWidget* parent = nullptr);
};

class TF_Ywycgtj : public statistics::SalesmanStatistics {
  Q_OBJECT
 public:
  explicit TF_Ywycgtj(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  void formClose() override;
  void resizeEvent(QResizeEvent* event) override;
  void filterWithDialog() override;
  void pageChanged() override;
};

QUI_FORM_INSTANCE(TF_Ywycgtj_Cx, F_Ywycgtj_Cx)
QUI_FORM_INSTANCE(TF_Ywycgtj, F_Ywycgtj)
