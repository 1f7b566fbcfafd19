#pragma once
// The shop of the goods statistics tests, on 20 April 2024, on the statistics test shop's
// warehouses, classes and goods: two suppliers, 普通供货商 (100001, A级供货商, 省会地区) and
// 华南饮料 (100002, B级供货商, 地市区域); two customers, 普通客户 (100001, 零售客户, 省会地区) and
// 星光超市 (100002, 批发客户 1001, 地市区域); two salesmen, 默认员工 (100001) and 张三 (100002).
// Its documents, written audited and posted by the engine:
//   CJ24040210001  04-02 主仓库  from 普通供货商  可乐 10 at 2.60, 毛巾 4 at 6.00
//   CJ24040510001  04-05 主仓库  from 华南饮料    可乐 5 at 2.80 (可乐's supplier is now 华南饮料)
//   XS24031510001  03-15 主仓库  to 普通客户      可乐 1 at 5.00 (cost 2.20)
//   XS24040810001  04-08 主仓库  to 普通客户      可乐 5 at 5.00 (cost 2.20)
//   XS24040910001  04-09 配件仓库 to 星光超市 by 张三  可乐 2 at 5.00 (2.20), 毛巾 1 at 10.00 (6.00),
//                                                  橙汁 1 at 4.00 (2.00; 橙汁 has no supplier)
//   XT24041010001  04-10 主仓库  from 普通客户    可乐 2 at 5.00 (cost 2.20)
//   CT24041110001  04-11 主仓库  to 普通供货商    毛巾 1 at 6.00
// The tests work their figures out by hand from this table. A test's preview hook and csHs
// are reset after it.
#include "tests/statistics/statisticsshop.h"

class GoodsStatsTest : public StatisticsTest {
 public:
  // One document of a kind: its number, date, warehouse, partner, handler and lines.
  struct Document {
    QString no;
    QString date;
    QString warehouse;
    QString partner;
    QString handler = QStringLiteral("100001");
    QList<Line> lines;
  };

 protected:
  static inline const QString kSupplierA = QStringLiteral("100001");
  static inline const QString kSupplierB = QStringLiteral("100002");
  static inline const QString kRetail = QStringLiteral("100001");
  static inline const QString kStore = QStringLiteral("100002");
  static inline const QString kClerk = QStringLiteral("100002");

  static void postReceipt(const Document& d);
  static void postPurchaseReturnOf(const Document& d);
  static void postSaleOf(const Document& d);
  static void postSaleReturnOf(const Document& d);
  // A sale written as its form saves it, not audited.
  static void pendingSale(const Document& d);

  // The shop of the table above.
  void SetUp() override;
  void TearDown() override;

 private:
  static void fillGoodsShop();
};
