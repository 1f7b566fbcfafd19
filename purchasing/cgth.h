#pragma once
// The purchase return form "采购退货": the entry tab of a return on the document frame (the
// supplier, the warehouse the goods leave, amounts due and received, invoice and account,
// the whole-receipt return) and its pending tab.
#include "documents/documentform.h"
#include "platform/ui/forminstance.h"
#include "purchasing/purchasechecks.h"
#include "purchasing/returnrules.h"

class TF_Cgth : public docs::DocumentForm {
  Q_OBJECT
 public:
  explicit TF_Cgth(QWidget* parent = nullptr);
  ~TF_Cgth() override;

  // Published routines the dialogs call.
  void updateBottomJe();
  // Audits a pending return after its stock check; false when it stays pending.
  bool checkDj(const QString& docNo);
  void updateCheckShdjYfje();
  void setShspList();
  // The receipt returned whole by the document being entered; empty for a free return.
  const QString& returnSourceDjh() const { return sourceReceipt_; }

  QPushButton* btnZdth;

 protected:
  qdb::Query& lineQuery() override;
  qdb::QueryModel& lineModel() override;
  void openLines(const QString& number) override;
  void resetHeader() override;
  void afterLinesChanged() override { updateBottomJe(); }
  docs::SaveRequest saveRequest() override;
  void afterSave(const docs::SaveOutcome& outcome) override;
  void prepareShowing() override;
  void formActivate() override;
  void formClose() override;

 private:
  void startWholeReturn();
  void takeWholeReturn();
  void applyRights();
  // The money formats and sums of the pending list.
  void formatList();
  void bindPendingTab();

  QString sourceReceipt_;
};

QUI_FORM_INSTANCE(TF_Cgth, F_Cgth)
