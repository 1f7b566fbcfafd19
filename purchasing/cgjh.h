#pragma once
// The purchase receipt form "采购进货": the entry tab of a receipt on the document frame,
// with the supplier, amounts due and paid, settlement, account, invoice, freight, source
// number, direct warehousing and the contract of a receipt. The pending tab is the frame's.
#include "documents/documentform.h"
#include "platform/ui/forminstance.h"
#include "purchasing/purchasechecks.h"
#include "purchasing/receiptrules.h"

class QCheckBox;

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

  QComboBox* comJsfs;
  QLineEdit* tsn2;
  QLabel* lblSn2;
  QLineEdit* tfpno;
  QDoubleSpinBox* tfpje;
  QDoubleSpinBox* tyf;
  QDoubleSpinBox* tbzf;
  QCheckBox* chkYf;
  QCheckBox* chkZj;
  QPushButton* btnImportDD;
  QPushButton* btnHt;
  QLabel* LHtMsg;

 protected:
  qdb::Query& lineQuery() override;
  qdb::QueryModel& lineModel() override;
  void openLines(const QString& number) override;
  void resetHeader() override;
  docs::SaveRequest saveRequest() override;
  void afterSave(const docs::SaveOutcome& outcome) override;
  void setScreenPrintVars(PrintVariables& vars) override;
  void prepareShowing() override;
  void formClose() override;

 private:
  // The pending tab "待审核采购单" on the frame's (purchasing/cgjhpending.cpp).
  void bindPendingTab();
  void applyRights();
};

QUI_FORM_INSTANCE(TF_Cgjh, F_Cgjh)
