#pragma once
// A shop for the receipt tests: the built-in supplier, warehouse, staff member and account,
// goods with barcodes, the clock on 2025-03-04 and the parameters a receipt reads.
#include <QString>
#include <QVariantMap>

#include "tests/support/formtest.h"

class ReceiptShopTest : public FormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static inline const QString kToday = QStringLiteral("2025-03-04");

  static void addGoods(const QString& sn, const QString& barcode, double price);
  static double number(const QString& sql, const QVariantMap& params = {});
  static int count(const QString& table);
  static QString lastLog();
};
