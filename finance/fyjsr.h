#pragma once
// The expenses and income window 费用及收入 (TF_Fyjsr), a member of the query frame with two
// tabs. "费用及收入" lists the pending records, which it enters (TF_Fyjsr_Add, TF_Fyjsr_Add1),
// modifies, deletes, audits into the cash and bank journal and prints as vouchers;
// "费用及收入统计" lists the audited records ("明细表"), un-audits those entered here, or sums
// them per type and department ("汇总表"). Every write is a routine of core/posting/expenses.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QComboBox;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

namespace finance {
struct ExpenseFilter;
}

class TF_Fyjsr : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Fyjsr(QWidget* parent = nullptr);

  void runPending();
  void runStatistics();

  QTabWidget* cxPage;
  QPushButton* btn_ChaKan;
  // Commands of the pending tab.
  QPushButton* btn_AddFy;
  QPushButton* btn_AddSr;
  QPushButton* btn_Modi;
  QPushButton* btn_Dele;
  QPushButton* btn_CheckAll;
  // Of the statistics tab.
  QPushButton* btn_UnCheck;
  // The pending tab.
  qui::PeriodPicker period1;
  QComboBox* comFylx1;
  QComboBox* comDept1;
  QPushButton* btnSearch1;
  qui::DataGrid* cxGrid1;
  QMenu* pendingMenu;
  QAction* mnuCheck;
  // The statistics tab.
  qui::PeriodPicker period2;
  QComboBox* comFylx2;
  QComboBox* comDept2;
  QPushButton* btnSearch2;
  QRadioButton* rbMx;
  QRadioButton* rbHz;
  QStackedWidget* views;
  qui::DataGrid* cxGrid2;
  qui::DataGrid* cxGrid3;
  QMenu* detailMenu;
  QAction* mnuUnCheck;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  // A tab's page with its filter row (period, type, department and "查询(F2)"); the page's
  // layout, for its grids.
  QVBoxLayout* addTabFilters(int tab, qui::PeriodPicker& period, QComboBox*& type, QComboBox*& dept,
                             QPushButton*& searchButton);
  QWidget* buildPendingTab();
  QWidget* buildStatisticsTab();
  void enterTab(int index);
  void showView();
  void fillBoxes();
  finance::ExpenseFilter filterOf(const qui::PeriodPicker& period, const QComboBox* type, const QComboBox* dept) const;
  void reopenPending();
  bool detailShown() const;

  void viewVoucher();
  void enterRecord(const QString& dialog, const QString& mode);
  void modifyRecord();
  void deleteRecord();
  void auditAll();
  void auditCurrent();
  void unauditRecord();
  void printList();

  bool settingControls_ = false;
};

QUI_FORM_INSTANCE(TF_Fyjsr, F_Fyjsr)
