#pragma once
// The cash and bank journal window 现金银行 (TF_Xjyh), a member of the query frame with two
// tabs. "现金银行" lists the pending rows of the journal's own documents (pay-in, pay-out,
// transfer), which it enters, modifies, deletes, audits and prints as vouchers, and opens the
// account list; "现金银行统计" lists the audited rows ("明细表") or each account's movement and
// balance ("汇总表"), un-audits the journal's own documents and recomputes the running
// balances. Every write is a routine of core/posting/cashjournal.
#include "finance/moneylistwindow.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QMenu;

namespace finance {
struct JournalFilter;
}

class TF_Xjyh : public finance::MoneyListWindow {
  Q_OBJECT
 public:
  explicit TF_Xjyh(QWidget* parent = nullptr);

  void runPending() override;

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
  // The pending tab's filters and popup.
  QComboBox* comYhzh1;
  QLineEdit* tKey1;
  QMenu* pendingMenu;
  QAction* mnuCheck;
  // The statistics tab's.
  QComboBox* comYhzh2;
  QLineEdit* tKey2;
  QMenu* detailMenu;
  QAction* mnuUnCheck;

 protected:
  void runDetail() override;
  void runTotals() override;
  void resetFilters() override;

 private:
  void fillAccounts();
  finance::JournalFilter filterOf(const qui::PeriodPicker& period, const QComboBox* account, const QLineEdit* key,
                                  bool wholeEndDay) const;
  QString pendingText(const QString& column) const;

  void viewVoucher();
  void enterDocument(const QString& dialog);
  void modifyDocument();
  void deleteDocument();
  void auditDocument();
  void openAccounts();
  void unauditDocument();
  void recompute();
};

QUI_FORM_INSTANCE(TF_Xjyh, F_Xjyh)
