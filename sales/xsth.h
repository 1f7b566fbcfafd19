#pragma once
// The customer return form "顾客退货": the entry tab of a return on the document frame (the
// customer, the warehouse the goods come back into, amounts due and paid back shown positive
// and stored negated, invoice and account, the whole-sale return) and its pending tab.
#include "documents/documentform.h"
#include "platform/ui/forminstance.h"
#include "sales/xsthrules.h"

class TF_Xsth : public docs::DocumentForm {
  Q_OBJECT
 public:
  explicit TF_Xsth(QWidget* parent = nullptr);
  ~TF_Xsth() override;

  // Published routines the dialogs call.
  void updateBottomJe();
  void updateCheckShdjYfje();
  void setShspList();
  // The sale returned whole by the return being entered; empty for a free return.
  const QString& returnSourceDjh() const { return sourceSale_; }

  // The sales query's "整单退货": the audited sale's header and every line of it fill the
  // return being entered. Taken at once while the form shows, else when it next shows.
  Q_INVOKABLE void startWholeReturn(const QString& saleNo);

  QPushButton* btnZdth;

 protected:
  qdb::Query& lineQuery() override;
  qdb::QueryModel& lineModel() override;
  void openLines(const QString& number) override;
  void resetHeader() override;
  void afterLinesChanged() override { updateBottomJe(); }
  docs::SaveRequest saveRequest() override;
  void afterSave(const docs::SaveOutcome& outcome) override;
  void setScreenPrintVars(PrintVariables& vars) override;
  QString templateName(const docs::DocumentKind& kind) const override;
  void prepareShowing() override;
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  // "整单退货(F7)": the sales query, whose whole-return command calls startWholeReturn.
  void chooseSaleToReturn();
  void takeWholeReturn();
  void applyRights();
  void bindPendingTab();

  QString sourceSale_;
  QString saleToTake_;  // handed over by the sales query, taken on showing
};

QUI_FORM_INSTANCE(TF_Xsth, F_Xsth)
