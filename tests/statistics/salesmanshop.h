#pragma once
// The shop of the salesman statistics tests: the goods statistics shop (goodsstatsshop.h) with
// commission rules and a few more documents.
//   staff  默认员工 (100001) by sales amount at 5 %; 张三 (100002) by gross profit at 10 % above
//          1.00 per unit; 李四 (100003) a salesman, no buyer, by sales amount at 0 %
//   goods  毛巾 per amount at 3 %, 橙汁 per piece at 0.50, 雨伞 (10000004, cost 20) per profit at
//          20 %; 可乐 under the salesman's rule
//   XS24041210001  04-12 主仓库  to 普通客户 by 默认员工: 毛巾 2 at 10.00 (6.00), 可乐 16 at 5.00
//                  (2.20); due 100, paid 60
//   XS24041310001  04-13 配件仓库 to 星光超市 by 张三: 可乐 3 at 5.00 (2.20), 可乐 1 as a gift
//                  (2.20), the price difference 00000000 at +2.00; due and paid 17
//   XS24041410001  04-14 主仓库  to 普通客户 by 李四: 橙汁 4 at 4.00 (2.00), 雨伞 2 at 30.00
//                  (20.00); paid 76
//   SK24041510001  04-15 a receipt of 30 from 普通客户 booked to 默认员工
//   YS24041610001  04-16 a receivable of 20 of 普通客户 registered to 默认员工
//   CJ24041610001  04-16 配件仓库 from 华南饮料 by 张三: 橙汁 6 at 2.00
// and the purchase return CT24041110001's header due and paid at -6, as its form stores them.
// The tests work their sums and commissions out by hand from these tables.
#include <QTemporaryDir>

#include "tests/statistics/goodsstatsshop.h"

class SalesmanStatsTest : public GoodsStatsTest {
 protected:
  static inline const QString kUmbrella = QStringLiteral("10000004");
  static inline const QString kLi = QStringLiteral("100003");

  void SetUp() override;

  // A line of a sale: a gift line when `gift` (its t_zp marked as the sales form marks it).
  struct SaleLine {
    QString goods;
    double qty, price, cost;
    bool gift = false;
  };
  static void postSaleWith(const QString& no, const QString& date, const QString& warehouse, const QString& customer,
                           const QString& handler, const QList<SaleLine>& lines, double paid);
  // A customer receivable row as its audit books it: a receipt "SK" or a registration "YS".
  static void bookReceivable(const QString& no, const QString& kind, const QString& date, const QString& handler,
                             double owed, double paid);
  // The clerk (operator 200, role 200) holding these rights of the statistics module alone.
  void holdOnlyStatisticsRights(const QList<int>& rights);
  // Every preview from now on: its layout's file name, and the text of its pages as printed
  // to PDF (kept where QUARROW_REPORT_KEEP names).
  void capturePrints(QStringList& layouts, QStringList& texts);

 private:
  QTemporaryDir prints_;
};
