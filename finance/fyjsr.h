#pragma once
// The expenses and income window 费用及收入 (TF_Fyjsr), a money-list window of two tabs.
// "费用及收入" lists the pending records, which it enters (TF_Fyjsr_Add, TF_Fyjsr_Add1),
// modifies, deletes, audits into the cash and bank journal and prints as vouchers;
// "费用及收入统计" lists the audited records ("明细表"), un-audits those entered here, or sums
// them per type and department ("汇总表"). Every write is a routine of core/posting/expenses.
#include "finance/moneylistwindow.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QMenu;

namespace finance {
struct ExpenseFilter;
}

class TF_Fyjsr : public finance::MoneyListWindow {
  Q_OBJECT
 public:
  explicit TF_Fyjsr(QWidget* parent = nullptr);

  void runPending() override;

  QPushButton* btn_ChaKan;
  // Commands of the pending tab.
  QPushButton* btn_AddFy;
  QPushButton* btn_AddSr;
  QPushButton* btn_Modi;
  QPushButton* btn_Dele;
  QPushButton* btn_CheckAll;
  // Of the statistics tab.
  QPushButton* btn_UnCheck;
  // The tabs' filters (type and department) and popups.
  QComboBox* comFylx1;
  QComboBox* comDept1;
  QComboBox* comFylx2;
  QComboBox* comDept2;
  QMenu* pendingMenu;
  QAction* mnuCheck;
  QMenu* detailMenu;
  QAction* mnuUnCheck;

 protected:
  void runDetail() override;
  void runTotals() override;
  void resetFilters() override;

 private:
  finance::ExpenseFilter filterOf(const qui::PeriodPicker& period, const QComboBox* type, const QComboBox* dept) const;

  void viewVoucher();
  void enterRecord(const QString& dialog, const QString& mode);
  void modifyRecord();
  void deleteRecord();
  void auditAll();
  void auditCurrent();
  void unauditRecord();
};

QUI_FORM_INSTANCE(TF_Fyjsr, F_Fyjsr)
