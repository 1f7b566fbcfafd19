#pragma once
// The cash and bank journal window 现金银行 (TF_Xjyh), a member of the query frame with two
// tabs. "现金银行" lists the pending rows of the journal's own documents (pay-in, pay-out,
// transfer), which it enters, modifies, deletes, audits and prints as vouchers, and opens the
// account list; "现金银行统计" lists the audited rows ("明细表") or each account's movement and
// balance ("汇总表"), un-audits the journal's own documents and recomputes the running
// balances. Every write is a routine of core/posting/cashjournal.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QComboBox;
class QDateEdit;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

namespace finance {
struct JournalFilter;
}

class TF_Xjyh : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Xjyh(QWidget* parent = nullptr);

  void runPending();
  void runStatistics();

  QTabWidget* cxPage;
  // Commands of the pending tab.
  QPushButton* btn_ChaKan;
  QPushButton* btn_Ck;
  QPushButton* btn_Jk;
  QPushButton* btn_Zz;
  QPushButton* btn_Modi;
  QPushButton* btn_Dele;
  QPushButton* btn_Check;
  QPushButton* btn_Qcjz;
  // Commands of the statistics tab.
  QPushButton* btn_Recal;
  QPushButton* btn_UnCheck;
  // The pending tab.
  qui::PeriodPicker period1;
  QComboBox* comYhzh1;
  QLineEdit* tKey1;
  QPushButton* btnSearch1;
  qui::DataGrid* cxGrid1;
  QMenu* pendingMenu;
  QAction* mnuCheck;
  // The statistics tab.
  qui::PeriodPicker period2;
  QComboBox* comYhzh2;
  QLineEdit* tKey2;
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
  QWidget* buildPendingTab();
  QWidget* buildStatisticsTab();
  // A tab's page with its filter row (period, account, keyword and "查询(F2)"); the page's
  // layout, for its grids.
  QVBoxLayout* addTabFilters(int tab, qui::PeriodPicker& period, QComboBox*& account, QLineEdit*& key,
                             QPushButton*& searchButton);
  // Only the shown tab's commands stand in the command row.
  void showTabCommands(int index);
  void enterTab(int index);
  void showView();
  void fillAccounts();
  finance::JournalFilter filterOf(const qui::PeriodPicker& period, const QComboBox* account, const QLineEdit* key,
                                  bool wholeEndDay) const;
  void reopenPending();
  QString pendingText(const QString& column) const;

  void viewVoucher();
  void enterDocument(const QString& dialog);
  void modifyDocument();
  void deleteDocument();
  void auditDocument();
  void openAccounts();
  void unauditDocument();
  void recompute();
  void printList();

  bool settingControls_ = false;
};

QUI_FORM_INSTANCE(TF_Xjyh, F_Xjyh)
