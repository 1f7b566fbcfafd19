#pragma once
// The shop of the loss and overflow tests: goods G (13 in 主仓库 at 3.50, 4 in 配件仓库 at
// 3.00) and H (5 in 主仓库 at cost 0), goods N with no stock row, the handler 默认员工 and
// the month rows of April 2024 as the stock stands; today is 2024-04-20.
#include <QStringList>

#include "tests/stock/stockshop.h"

class TF_Bsby;

class BsbyShopTest : public StockFormTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens "报损报溢" with the body inside the form.
  void inBsby(const std::function<void(TF_Bsby&)>& body);
  // A pending document of the kind ("BS" / "BY") in 主仓库 dated 2024-04-18, of the goods
  // with their quantities at the warehouse's cost; its number.
  QString pendingDocument(const QString& prefix, const QList<std::pair<QString, double>>& lines);
  // Every row an audit moves, as text: stock rows, goods stock and average, month rows, the
  // document's ledger and expense rows, the audited headers.
  QString postedRows(const QString& docNo) const;
  static double number(const QString& sql, const QVariantMap& params = {});
};
