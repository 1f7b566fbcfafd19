#pragma once
// The small shops of the stock form tests, their sums worked out by hand in the tests.
#include <ostream>

#include "tests/support/formtest.h"
#include "tests/support/tabletext.h"

// Texts in the failure messages as they read.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class StockFormTest : public FormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Two warehouses, 主仓库 (100001) and 配件仓库 (100002); the classes 饮料 (1001) and
  // 默认类别 (1000); two suppliers.
  static void addWarehousesAndClasses();
  static void addGoods(const QString& sn, const QString& name, const QString& classSn, double salePrice, double average,
                       double total, double limit, const QString& supplier, bool disabled = false);
  static void addStock(const QString& goods, const QString& warehouse, double qty, double bookQty, double sold,
                       double cost);
  // A ledger row of the goods in the warehouse with its balance after it.
  static void addLedgerRow(const QString& goods, const QString& warehouse, const QString& date, double balance,
                           double value, double average, const QString& flag = QStringLiteral("cj"), double qty = 0,
                           double amount = 0, double profit = 0);
  // Text typed into the focused line edit as the keyboard's input method delivers it.
  static void typeText(QWidget* edit, const QString& text);
};
