#pragma once
// The fixture of the stock tools' tests: ledger rows written with the running values they
// hold (wrong ones, to be put right), read back as the recompute leaves them, and snapshots of
// the ledger and stock tables to see that nothing else moved.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "tests/stock/stockshop.h"

class StockToolsTest : public StockFormTest {
 protected:
  // gl_sqsl, gl_sqje, gl_pjjj, gl_kc, gl_kczje.
  using Running = std::array<double, 5>;

  struct LedgerRow {
    QString goods, warehouse, date, flag;
    double qty = 0, price = 0;
    Running stored{};  // the running values it is written with
    QString number = QStringLiteral("DJ1");
    QString party = QStringLiteral("甲饮料公司");
  };
  // The row written, its id returned.
  static qint64 addRow(const LedgerRow& row);
  static Running running(qint64 id);
  // Every ledger, stock and goods row as text, in id order.
  static QStringList snapshot();
  static double number(const QString& sql, const QVariantMap& params = {});
};
