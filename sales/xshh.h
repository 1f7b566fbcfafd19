#pragma once
// The exchange form "商品换货": the entry tab of an exchange on the document frame (the
// customer, the warehouse the goods leave and come back into, lines with an issued and a
// taken-back side, the amount due and paid, account and source number), its pending tab, and
// the query tab "商品销售查询" over audited exchanges with their un-audit.
#include "documents/documentform.h"
#include "platform/ui/forminstance.h"
#include "sales/xshhqueries.h"
#include "sales/xshhrules.h"

class QLabel;
class QToolButton;
namespace queries {
class PartyPicker;
}

class TF_Xshh : public docs::DocumentForm {
  Q_OBJECT
 public:
  explicit TF_Xshh(QWidget* parent = nullptr);

  // Published routines the picker and line dialog call.
  void updateBottomJe();
  void updateCheckShdjYfje();
  void setShspList();
  // Audits a pending exchange after its stock question; false when it was not audited.
  bool checkDj(const QString& docNo);

  QLabel* lblRest;  // "余款记入应收帐款"
  // The query tab's customer: the box, its chooser button and panel (RzPanel_Kh2).
  QLineEdit* tKhName1;
  QToolButton* btnGhsSele;
  queries::PartyPicker* RzPanel_Kh2;

  const sales::xshhcx::Search& lastSearch() const { return search_; }

 protected:
  qdb::Query& lineQuery() override;
  qdb::QueryModel& lineModel() override;
  void openLines(const QString& number) override;
  void prepareShowing() override;
  void afterLinesChanged() override { updateBottomJe(); }
  docs::SaveRequest saveRequest() override;
  void setScreenPrintVars(PrintVariables& vars) override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  void bindPendingTab();
  void buildQueryTab();
  void searchAudited();
  void showAuditedLines();
  sales::xshhcx::Search currentSearch() const;

  sales::xshhcx::Search search_;
};

QUI_FORM_INSTANCE(TF_Xshh, F_Xshh)
