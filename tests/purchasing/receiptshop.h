#pragma once
// A shop for the receipt tests: the built-in supplier, warehouse, staff member and account,
// goods with barcodes, the clock on 2025-03-04 and the parameters a receipt reads.
#include <QString>
#include <QVariantMap>

#include "documents/documentservice.h"
#include "documents/entrystate.h"
#include "tests/support/formtest.h"

class ReceiptShopTest : public FormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static inline const QString kToday = QStringLiteral("2025-03-04");

  static void addGoods(const QString& sn, const QString& barcode, double price);
  // A line of the receipt being entered: qty at the price, no tax, no discount, all received.
  static void addReceiptLine(const docs::EntryState& entry, const QString& goods, double qty, double price);
  // A save request as the receipt form builds it: supplier S, warehouse W1, the built-in
  // handler, paying by cash; mode 1 leaves the rest owed.
  static docs::SaveRequest receiptRequest(double due, double paid, int mode = 1);
  static double number(const QString& sql, const QVariantMap& params = {});
  static int count(const QString& table);
  static QString lastLog();
};
