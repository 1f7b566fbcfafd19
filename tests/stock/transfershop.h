#pragma once
// The shop of the stock transfer tests: the two warehouses of the stock forms' shop, its
// default staff member, and two goods in 主仓库 (100001) with no stock row in 配件仓库
// (100002).
#include "tests/stock/stockshop.h"

class TransferTest : public StockFormTest {
 protected:
  static inline const QString kCola = QStringLiteral("10000001");
  static inline const QString kSprite = QStringLiteral("10000002");
  static inline const QString kMain = QStringLiteral("100001");
  static inline const QString kParts = QStringLiteral("100002");

  void SetUp() override;
  void TearDown() override;

  struct Line {
    QString goods;
    double qty;
    double price;
  };
  // A pending transfer as the frame saves one, its lines entered by the admin.
  static void pendingTransfer(const QString& no, const QString& date, const QString& from, const QString& to,
                              const QList<Line>& lines);
  // "kc_sl/kc_zsl/kc_cbj" of the goods in the warehouse, "none" without a stock row.
  static QString stockOf(const QString& goods, const QString& warehouse);
  // The document's ledger rows in id order: "warehouse movement quantity@price".
  static QString ledgerOf(const QString& no);
  // "js_sl/js_zje" of the warehouse's month row.
  static QString monthRow(const QString& warehouse, const QString& month);
  static QString statusOf(const QString& no);
};
