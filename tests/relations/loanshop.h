#pragma once
// The shop of the goods-loan tests, its sums worked out by hand in the tests: 主仓库 (100001)
// holds 10 scaffolds G at cost 20 (sale price 30, retail 35) and 3 drills T at 100; 配件仓库
// (100002) holds nothing; goods N has no stock row. Customers 普通客户 (the default) and 王五
// (100002, WW); the handler 默认员工; accounts 现金 and 工商银行; the month rows of April 2024;
// today is 2024-04-20, loans audit on saving and negative stock is refused.
#include <QString>
#include <QVariantMap>
#include <functional>
#include <ostream>

#include "tests/support/formtest.h"

class TF_Khjhgl;

// Texts in the failure messages as they read.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class LoanShopTest : public FormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens "客户借货管理" from the main window with the body inside the form.
  void inLoans(const std::function<void(TF_Khjhgl&)>& body);
  // F2 on the entry tab, the goods chosen in the picker, its quantity, rent, deposit and
  // account typed in the line dialog, F5 in both.
  void lendThroughPicker(TF_Khjhgl& form, const QString& goods, const QString& quantity, double rent, double deposit,
                         const QString& account = QStringLiteral("现金"));
  // An audited loan to 王五 (or the customer given) from 主仓库 dated that day, of the lines
  // (goods, quantity, rent per day, deposit, account), posted as the audit posts it; its number.
  struct LentLine {
    QString goods;
    double quantity;
    double rent;
    double deposit;
    QString account = QStringLiteral("现金");
  };
  QString auditedLoan(const QString& date, const QList<LentLine>& lines,
                      const QString& customer = QStringLiteral("100002"));
  // The whole loan returned today as the return form stages and saves it; the return's number.
  static QString savedReturn(const QString& loanNo);
  // The id of the loan's line of the goods.
  static qint64 loanLineId(const QString& loanNo, const QString& goods);
  // Every row a loan, return or conversion moves, as text: stock rows, goods stock, month rows,
  // loan lines, headers, ledger rows, income, cash and receivable rows.
  static QString books();
  static double number(const QString& sql, const QVariantMap& params = {});
};
