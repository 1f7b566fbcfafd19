#pragma once
// The shop of the stocktaking tests: the stock forms' shop with a handler, a customer and two
// goods in 主仓库 (100001): G (1001) 13 at 6.25 and H (1002) 5 at 2, the clock on
// 2024-04-20. Documents of other kinds are booked through their postings, as an audit on
// their own forms would book them.
#include <QString>
#include <QStringList>

#include "tests/stock/stockshop.h"

class StocktakeShopTest : public StockFormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static inline const QString kW1 = QStringLiteral("100001");
  static inline const QString kG = QStringLiteral("1001");
  static inline const QString kH = QStringLiteral("1002");

  struct Count {
    QString goods;
    double counted;
  };
  // A sheet of the warehouse dated `date` with each goods counted against its stock row now;
  // pending (status 0) or audited through its posting.
  static QString pendingSheet(const QString& no, const QString& date, const QList<Count>& counts,
                              const QString& warehouse = kW1);
  static QString auditedSheet(const QString& no, const QString& date, const QList<Count>& counts);

  // Audited documents of one goods line each, booked by their postings; the receipt may be
  // left pending.
  static QString receipt(const QString& no, const QString& date, const QString& goods, double qty, double price,
                         bool audited = true);
  static QString purchaseReturn(const QString& no, const QString& date, const QString& goods, double qty, double price);
  // A sale issued with its audit, or, with `issued` false, left for a goods issue (csSpck).
  static QString sale(const QString& no, const QString& date, const QString& goods, double qty, double price,
                      bool issued = true);
  static QString saleReturn(const QString& no, const QString& date, const QString& goods, double qty, double price);
  static QString loss(const QString& no, const QString& date, const QString& goods, double qty);
  static QString loan(const QString& no, const QString& date, const QString& goods, double qty);
  static QString transfer(const QString& no, const QString& date, const QString& goods, double qty, const QString& from,
                          const QString& to);

  // Stock rows, goods totals and averages, the movement ledger with its running balances and
  // the money rows, as one text to compare before and after.
  static QString books();
  static double number(const QString& sql, const QVariantMap& params = {});
};
