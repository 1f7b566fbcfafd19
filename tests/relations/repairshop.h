#pragma once
// The shop of the repair tests, its sums worked out by hand in the tests: 配件仓库 (100002)
// holds 10 power boards P1 at cost 20 (purchase price 18, sale price 50), 100 screws P2 at 0.5
// (purchase 0.4, sale 1) and half a fan P4 (0.5 at 10); 主仓库 (100001) holds 5 screens P3 at
// 200, which 配件仓库 has none of. The customer 王五 (100002, WW); the clerk 默认员工; the
// accounts 现金 and 工行帐号; the month rows of April 2024; today is 2024-04-20 10:00,
// negative stock is refused, prices may be changed and the cash and bank function is on.
#include <QList>
#include <QString>
#include <functional>

#include "tests/support/formtest.h"

class TF_Wxgl;

class RepairShopTest : public FormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens "维修管理" from the main window with the body inside the form.
  void inRepairs(const std::function<void(TF_Wxgl&)>& body);

  struct Part {
    QString goods;
    double price;
    double rate;
    double quantity;
  };
  // An open order of 王五's printer with 配件仓库 and 现金, taken in on the repair date with the
  // repair fee, its parts staged at the warehouse's cost and added as the picker adds them, and
  // the received amount set last (the total when negative); its number.
  static QString openOrder(const QString& date, double fee, double received, const QList<Part>& parts = {});
  // 客户取件 on the order: chosen in the list, 已完成 saved in the state dialog.
  void handOver(TF_Wxgl& form, const QString& number);

  // Every row a hand-over writes or moves, as text: the orders' states, stock and goods, month
  // rows, sales with their lines and ledger rows, cash rows, income, receivables with the
  // customer's balance, registered receivables and invoice rows.
  static QString books();
};
