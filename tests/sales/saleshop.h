#pragma once
// A shop for the sale tests: the built-in customer, warehouse W1 and salesman, customer C,
// goods with barcodes and sale prices, the clock on 2025-03-04, the parameters a sale reads,
// and receipts posted into stock through the engine.
#include <QString>
#include <QVariantMap>

#include "tests/support/formtest.h"

class SaleShopTest : public FormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static inline const QString kToday = QStringLiteral("2025-03-04");
  static inline const QString kCustomerC = QStringLiteral("100002");

  // Goods with a barcode, purchase price 0 and the sale price.
  static void addGoods(const QString& sn, const QString& barcode, double salePrice);
  // An audited receipt of the goods into W1, posted: the stock and its cost.
  static void receive(const QString& goods, double qty, double price);
  // G (barcode 690001, sold at 8) and H (690002, at 3), 10 of each received at 5 and 2.
  static void addGAndH();
  static double number(const QString& sql, const QVariantMap& params = {});
  static int count(const QString& table);
};
