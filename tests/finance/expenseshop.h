#pragma once
// The finance shop with what expenses, income and fixed assets need beside it: the staff
// member 张三 and the department 门店 (beside 默认部门), the window's and the register's
// layouts beside the program. Helpers enter records through the expenses and income window's
// dialogs and read records and journal rows back.
#include "tests/finance/financeshop.h"

class TF_Fyjsr;
class ExpenseEntryDialog;

class ExpenseTest : public FinanceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void openExpenses(const std::function<void(TF_Fyjsr&)>& body);
  // "增加费用" / "增加收入" on the pending tab, the dialog answered by the body.
  void addExpense(TF_Fyjsr& window, const std::function<void(ExpenseEntryDialog&)>& body);
  void addIncome(TF_Fyjsr& window, const std::function<void(ExpenseEntryDialog&)>& body);

  struct Entry {
    QString type, account;
    double amount = 0;
    QDate date;
    QString dept = QStringLiteral("默认部门");
    QString note{};
  };
  // The dialog filled with the entry and saved with F5; the record's number.
  QString enterExpense(TF_Fyjsr& window, const Entry& entry);
  QString enterIncome(TF_Fyjsr& window, const Entry& entry);
  static void fill(ExpenseEntryDialog& dialog, const Entry& entry);
  using AddCommand = void (ExpenseTest::*)(TF_Fyjsr&, const std::function<void(ExpenseEntryDialog&)>&);
  QString enterRecord(TF_Fyjsr& window, const Entry& entry, AddCommand add);

  // The pending tab shown and the record's row clicked; the detail list's, on the statistics tab.
  static void choosePending(TF_Fyjsr& window, const QString& docNo);
  static void chooseAudited(TF_Fyjsr& window, const QString& docNo);

  // An audited record as a posting writes it (department 100001, handler 100001).
  static void insertAuditedRecord(const QString& docNo, const QString& date, const QString& type, double amount,
                                  const QString& deptSn = QStringLiteral("100001"));
  // The columns of the record, its cells joined by the separator.
  static QString record(const QString& docNo, const QString& columns, const QString& separator = QStringLiteral("|"));
};
