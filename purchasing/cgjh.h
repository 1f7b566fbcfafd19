#pragma once
// The purchase receipt form "采购进货": the entry tab of a receipt on the document frame,
// with the supplier, amounts due and paid, account and the order import of a receipt; its
// settlement, invoice, freight, source number, direct warehousing and contract are the
// frame's header extras (receiptKind's entry shape). The pending tab is the frame's.
#include "documents/documentform.h"
#include "platform/ui/forminstance.h"
#include "purchasing/purchasechecks.h"
#include "purchasing/receiptrules.h"

class TF_Cgjh : public docs::DocumentForm {
  Q_OBJECT
 public:
  explicit TF_Cgjh(QWidget* parent = nullptr);

  // Published routines the dialogs call.
  void updateBottomJe();
  // Audits a pending receipt (the pending tab's "审核全部" and the save).
  bool checkDj(const QString& docNo);
  // Recomputes due and paid of the pending receipt selected on the pending tab from its lines.
  void updateCheckShdjYfje();

  QPushButton* btnImportDD;

 protected:
  qdb::Query& lineQuery() override;
  qdb::QueryModel& lineModel() override;
  void openLines(const QString& number) override;
  docs::SaveRequest saveRequest() override;
  void afterSave(const docs::SaveOutcome& outcome) override;
  void setScreenPrintVars(PrintVariables& vars) override;
  void prepareShowing() override;

 private:
  // The pending tab "待审核采购单" on the frame's (purchasing/cgjhpending.cpp).
  void bindPendingTab();
};

QUI_FORM_INSTANCE(TF_Cgjh, F_Cgjh)
