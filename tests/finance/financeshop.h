#pragma once
// A shop for the finance forms' tests: the three built-in accounts with their opening rows
// dated 2025-03-01, the clock on 2025-03-04, audit on save off, printing before saving
// allowed, and the journal's layouts beside the program. Helpers enter documents through the
// journal window's dialogs and read an account's audited rows back.
#include <QDate>
#include <QString>
#include <functional>

#include "tests/support/formtest.h"

namespace qui {
class DataGrid;
}
class TF_Xjyh;
class TF_Xjyh_Jk;
class TF_Xjyh_Ck;
class TF_Xjyh_Zz;

class FinanceTest : public FormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The window as the main window opens it; the body runs while it shows.
  void openJournal(const std::function<void(TF_Xjyh&)>& body);

  // The pending tab's commands, their dialog answered by the body.
  void payIn(TF_Xjyh& journal, const std::function<void(TF_Xjyh_Jk&)>& body);
  void payOut(TF_Xjyh& journal, const std::function<void(TF_Xjyh_Ck&)>& body);
  void transfer(TF_Xjyh& journal, const std::function<void(TF_Xjyh_Zz&)>& body);
  // A pay-in, pay-out or transfer entered and saved with F5; its number.
  QString enterPayIn(TF_Xjyh& journal, const QString& account, double amount, const QDate& date,
                     const QString& note = {});
  QString enterPayOut(TF_Xjyh& journal, const QString& account, double amount, const QDate& date);
  QString enterTransfer(TF_Xjyh& journal, const QString& from, const QString& to, double amount, const QDate& date,
                        const QString& note = {});
  // The pending tab shown, the document's row clicked and "审核" answered Yes.
  void audit(TF_Xjyh& journal, const QString& docNo);

  // An audited sale paid in full into the account, posted by the engine.
  static void cashSale(const QString& docNo, const QString& date, double paid, const QString& account);

  // The account's opening amount (its opening row's amount and balance).
  static void setOpening(const QString& account, double amount);
  // The account's audited rows in balance order: kind, amount and running balance.
  static QList<QStringList> ledger(const QString& account);
  static double balanceAfter(const QString& docNo, const QString& account);
  static double number(const QString& sql, const QVariantMap& params = {});
  // The values of the grid's column, row by row.
  static QStringList column(const qui::DataGrid& grid, const QString& name);
  // The text of the PDF the next preview shows, and its layout's file name.
  static QString printed(const std::function<void()>& print, QString* layout = nullptr);
};
