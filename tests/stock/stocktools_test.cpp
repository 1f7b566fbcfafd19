// The stock query's tools as an operator reaches them: the stock check and its ledger
// recompute on a ledger worked out by hand (and the recompute of one goods, and what a
// recompute counts as written), the stock sync in each of its six directions, the
// average cost set by hand, their rights; a recompute or sync stopped midway, and the
// recompute of a generated shop whose ledger is already right.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "bench/shopgen.h"
#include "core/datamodule.h"
#include "core/stocktools/ledgerrecompute.h"
#include "core/stocktools/stockcheck.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formtimer.h"
#include "stock/kccx.h"
#include "stock/kccxhd.h"
#include "stock/kccxjj.h"
#include "stock/kccxjs.h"
#include "stock/kccxtb.h"
#include "tests/stock/stocktools.h"

using namespace Qt::StringLiterals;

namespace {

class StockToolsFormTest : public StockToolsTest {
 protected:
  static inline const QString kMain = u"100001"_s;
  static inline const QString kParts = u"100002"_s;

  void TearDown() override {
    csCs009.clear();
    StockToolsTest::TearDown();
  }

  // The check's first pass runs once its window is on the screen: the operator meets the list
  // when the bar has reached its end.
  static void awaitFirstCheck(TF_kccx_Hd& check) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return check.progress->value() == 100; })) << "the check never ran";
  }
  static QStringList listedPairs() {
    const qdb::Query& q = F_DataModule->Q_GhsDjFk;
    QStringList pairs;
    for (int r = 0; q.isOpen() && r < q.recordCount(); ++r)
      pairs << q.value(r, u"g_sn"_s).toString() + u"@"_s + q.value(r, u"ck_sn"_s).toString();
    return pairs;
  }
  static double stockColumn(const QString& goods, const QString& warehouse, const QString& column) {
    return number(u"select %1 from jxc_kcsp where g_sn = :g and ck_sn = :w"_s.arg(column),
                  {{u"g"_s, goods}, {u"w"_s, warehouse}});
  }
  static double goodsColumn(const QString& goods, const QString& column) {
    return number(u"select %1 from jxc_goods where g_sn = :g"_s.arg(column), {{u"g"_s, goods}});
  }
};

// The recompute from the check, first for 主仓库 alone, then for every warehouse. 白糖's rows
// in 主仓库 from 2024-03-01 on, the purchase of the 7th entered last (a back-dated document):
//   start (before the date)  cj +10 @2   balance 10, average 2, value 20
//   03-05 ct −4 @3  weighed whole: (20 + 12) / (10 + 4) = 2.29, balance 6, value 13.74
//   03-06 xs  6     balance 0, value 0, the average stays
//   03-07 cj +5 @4  from 0 the purchase's own price: 4, value 20
//   03-08 bs −1     balance 4 at the same average, value 16
//   03-09 xh  3     no kind the balance knows: 4, 16
//   03-10 xt −2     a customer return adds: 6, value 24
// 冰糖 starts with a sale (no row before: 0 at 0), then 3 in at 1.5 weighed whole: 4.5 / 4.
TEST_F(StockToolsFormTest, RecomputeFromTheCheckPutsTheLedgerRight) {
  addGoods(u"20000001"_s, u"白糖"_s, u"1001"_s, 5, 9, 99, 0, u"200001"_s);
  addGoods(u"20000002"_s, u"冰糖"_s, u"1001"_s, 5, 9, 99, 0, u"200001"_s);
  addGoods(u"20000003"_s, u"红糖"_s, u"1001"_s, 5, 7.5, 3, 0, u"200001"_s);
  addStock(u"20000001"_s, kMain, 6, 6, 0, 9);
  addStock(u"20000001"_s, kParts, 1, 1, 0, 3);
  addStock(u"20000002"_s, kMain, 2, 2, 0, 9);
  addStock(u"20000002"_s, kMain, 5, 5, 0, 8);  // a second row of the pair
  addStock(u"20000003"_s, kMain, 3, 3, 0, 7.5);
  const QString sugar = u"20000001"_s, rock = u"20000002"_s;
  addRow({sugar, kMain, u"2024-02-10"_s, u"cj"_s, 10, 2, {0, 0, 2, 10, 20}});
  const qint64 r2 = addRow({sugar, kMain, u"2024-03-05"_s, u"ct"_s, -4, 3});
  const qint64 r3 = addRow({sugar, kMain, u"2024-03-06"_s, u"xs"_s, 6, 5});
  const qint64 carried = addRow({sugar, kMain, u"2024-03-06"_s, u"qc"_s, 100, 1, {}, {}, u"期初结转"_s});
  const qint64 r5 = addRow({sugar, kMain, u"2024-03-08"_s, u"bs"_s, -1, 4});
  const qint64 r6 = addRow({sugar, kMain, u"2024-03-09"_s, u"xh"_s, 3, 1});
  const qint64 r7 = addRow({sugar, kMain, u"2024-03-10"_s, u"xt"_s, -2, 5});
  const qint64 r4 = addRow({sugar, kMain, u"2024-03-07"_s, u"cj"_s, 5, 4});
  addRow({sugar, kParts, u"2024-02-01"_s, u"cj"_s, 2, 3, {0, 0, 3, 2, 6}});
  const qint64 partsSale = addRow({sugar, kParts, u"2024-03-15"_s, u"xs"_s, 1, 5});
  const qint64 partsCarried = addRow({sugar, kParts, u"2024-03-12"_s, u"qc"_s, 50, 1, {}, {}, u"期初结转"_s});
  const qint64 rockSale = addRow({rock, kMain, u"2024-03-02"_s, u"xs"_s, 1, 2});
  const qint64 rockIn = addRow({rock, kMain, u"2024-03-03"_s, u"cj"_s, 3, 1.5});

  drive.command<TF_Kccx>(u"kccxKc"_s, [&](TF_Kccx& f) {
    ASSERT_TRUE(f.btnKchd->isEnabled());
    drive.next<TF_kccx_Hd>([&](TF_kccx_Hd& check) {
      awaitFirstCheck(check);
      EXPECT_EQ(listedPairs(),
                (QStringList{u"20000001@100001"_s, u"20000001@100002"_s, u"20000002@100001"_s, u"20000002@100001"_s}))
          << "each of 冰糖's two stock rows; 红糖 has no ledger row";
      EXPECT_EQ(check.progress->value(), 100);

      drive.next<TF_Kccx_Js>([&](TF_Kccx_Js& js) {
        EXPECT_EQ(js.tdate1->date(), QDate(2024, 3, 1)) << "the first day of the month before";
        js.comCk->setCurrentIndex(js.comCk->findText(u"主仓库"_s));
        prompts.answer(u"重新计算会修改期末结存及其他数据"_s, true).expectMessage(u"重新计算完成！"_s, [] {
          EXPECT_EQ(listedPairs(), QStringList{u"20000001@100002"_s}) << "read again before the end is told";
        });
        QTest::keyClick(&js, Qt::Key_F5);
        prompts.verifyDone();
        EXPECT_EQ(js.progress->value(), 100);
      });
      check.btn_Cxjs->click();
      EXPECT_EQ(listedPairs(), QStringList{u"20000001@100002"_s}) << "the other warehouse is left as it was";

      struct Expected {
        qint64 row;
        Running values;
      };
      const Expected expected[] = {
          {r2, {10, 20, 2.29, 6, 13.74}}, {r3, {6, 13.74, 2.29, 0, 0}},     {r4, {0, 0, 4, 5, 20}},
          {r5, {5, 20, 4, 4, 16}},        {r6, {4, 16, 4, 4, 16}},          {r7, {4, 16, 4, 6, 24}},
          {rockSale, {0, 0, 0, -1, 0}},   {rockIn, {-1, 0, 1.13, 2, 2.26}}, {partsSale, {0, 0, 0, 0, 0}},
      };
      for (const Expected& e : expected)
        for (size_t i = 0; i < 5; ++i)
          EXPECT_DOUBLE_EQ(running(e.row)[i], e.values[i]) << "row " << e.row << ", value " << i;
      EXPECT_EQ(value(u"select count(*) from jxc_goodslist where id = :id"_s, {{u"id"_s, carried}}), u"0"_s);
      EXPECT_EQ(value(u"select count(*) from jxc_goodslist where id = :id"_s, {{u"id"_s, partsCarried}}), u"1"_s);
      EXPECT_DOUBLE_EQ(stockColumn(sugar, kMain, u"kc_cbj"_s), 4);
      EXPECT_DOUBLE_EQ(stockColumn(sugar, kMain, u"kc_xssl"_s), 4) << "6 sold, 2 returned";
      EXPECT_DOUBLE_EQ(stockColumn(rock, kMain, u"kc_cbj"_s), 1.13);
      EXPECT_EQ(value(u"select count(*) from jxc_kcsp where g_sn = :g"_s, {{u"g"_s, rock}}), u"1"_s)
          << "the first of its rows stays";
      EXPECT_DOUBLE_EQ(stockColumn(u"20000003"_s, kMain, u"kc_cbj"_s), 7.5) << "no ledger row to take a cost from";
      EXPECT_DOUBLE_EQ(goodsColumn(sugar, u"g_kc"_s), 7);
      EXPECT_DOUBLE_EQ(goodsColumn(rock, u"g_kc"_s), 2);
      EXPECT_DOUBLE_EQ(goodsColumn(sugar, u"g_pjjj"_s), 3.86) << "(4 × 6 + 3 × 1) / 7";

      drive.next<TF_Kccx_Js>([&](TF_Kccx_Js& js) {
        EXPECT_EQ(js.comCk->currentText(), u"所有仓库"_s);
        prompts.answer(u"重新计算会修改期末结存及其他数据"_s, true).expectMessage(u"重新计算完成！"_s);
        js.btnSave->click();
      });
      check.btn_Cxjs->click();
      EXPECT_TRUE(listedPairs().isEmpty());
      EXPECT_EQ(running(partsSale), (Running{2, 6, 3, 1, 3}));
      EXPECT_EQ(value(u"select count(*) from jxc_goodslist where id = :id"_s, {{u"id"_s, partsCarried}}), u"0"_s);

      // Declined, nothing is computed.
      execSql(u"update jxc_goodslist set gl_kc = 0 where id = :id"_s, {{u"id"_s, r7}});
      drive.next<TF_Kccx_Js>([&](TF_Kccx_Js& js) {
        prompts.answer(u"重新计算会修改期末结存及其他数据"_s, false);
        js.btnSave->click();
        EXPECT_FALSE(js.isVisible());
      });
      check.btn_Cxjs->click();
      EXPECT_EQ(listedPairs(), QStringList{u"20000001@100001"_s});
    });
    f.btnKchd->click();
  });
}

// The recompute of one goods in one warehouse (updateglist), 白糖 in 主仓库 from 2024-03-01:
//   start (before the date)  cj +10 @2   balance 10, average 2, value 20
//   03-05 ct −4 @3  (20 + 12) / (10 + 4) = 2.29, balance 6, value 13.74   stored wrong
//   03-06 xs  6     balance 0, value 0                                    stored right
//   03-07 cj +5 @4  from 0 the purchase's own price: 4, value 20          stored wrong
// Then its stock row's cost is 4 and the goods' average (4 × 6 + 3 × 1) / 7 = 3.86. Run again
// it changes nothing; with only a cost off it puts that cost right and no ledger row.
TEST_F(StockToolsFormTest, OneGoodsRecomputeWritesWhatChanged) {
  const QString sugar = u"20000001"_s, from = u"2024-03-01"_s;
  addGoods(sugar, u"白糖"_s, u"1001"_s, 5, 9, 99, 0, u"200001"_s);
  addStock(sugar, kMain, 6, 6, 0, 9);
  addStock(sugar, kParts, 1, 1, 0, 3);
  addRow({sugar, kMain, u"2024-02-10"_s, u"cj"_s, 10, 2, {0, 0, 2, 10, 20}});
  const qint64 r1 = addRow({sugar, kMain, u"2024-03-05"_s, u"ct"_s, -4, 3});
  const qint64 r2 = addRow({sugar, kMain, u"2024-03-06"_s, u"xs"_s, 6, 5, {6, 13.74, 2.29, 0, 0}});
  const qint64 r3 = addRow({sugar, kMain, u"2024-03-07"_s, u"cj"_s, 5, 4});
  addRow({sugar, kParts, u"2024-03-05"_s, u"cj"_s, 1, 3});

  stocktools::RecomputeCount count = stocktools::recomputeGoodsLedger(sugar, kMain, from);
  EXPECT_EQ(count.pairs, 1);
  EXPECT_EQ(count.rowsWalked, 3) << "the rows from the date on, of this warehouse";
  EXPECT_EQ(count.rowsWritten, 2);
  EXPECT_EQ(running(r1), (Running{10, 20, 2.29, 6, 13.74}));
  EXPECT_EQ(running(r2), (Running{6, 13.74, 2.29, 0, 0}));
  EXPECT_EQ(running(r3), (Running{0, 0, 4, 5, 20}));
  EXPECT_DOUBLE_EQ(stockColumn(sugar, kMain, u"kc_cbj"_s), 4);
  EXPECT_DOUBLE_EQ(stockColumn(sugar, kParts, u"kc_cbj"_s), 3) << "the other warehouse's cost stays";
  EXPECT_DOUBLE_EQ(goodsColumn(sugar, u"g_pjjj"_s), 3.86);
  const QStringList right = snapshot();

  const struct {
    const char* what;
    QString spoil;
  } cases[] = {
      {"nothing off", {}},
      {"the stock row's cost off", u"update jxc_kcsp set kc_cbj = 1 where g_sn = '20000001' and ck_sn = '100001'"_s},
      {"the goods' average off", u"update jxc_goods set g_pjjj = 1 where g_sn = '20000001'"_s},
  };
  for (const auto& c : cases) {
    if (!c.spoil.isEmpty()) execSql(c.spoil);
    count = stocktools::recomputeGoodsLedger(sugar, kMain, from);
    EXPECT_EQ(count.rowsWalked, 3) << c.what;
    EXPECT_EQ(count.rowsWritten, 0) << c.what;
    EXPECT_EQ(snapshot(), right) << c.what;
  }
}

// The whole recompute counts a row as written when its values changed from those it held
// before, also in a pair whose rows the pass meets out of their order and walks again. 白糖 in
// 主仓库, the 03-06 purchase entered last; in the ledger's order A, C, B:
//   A 03-05 cj +10 @2   0 → 10, value 20                 stored right
//   C 03-06 cj +10 @2   10 → 20, value 40                stored wrong
//   B 03-08 xs  4       20 → 16, value 32                stored right
// Only C changes: B, met before C in the order of ids, keeps the values it held.
TEST_F(StockToolsFormTest, WholeRecomputeCountsTheRowsThatChanged) {
  const QString sugar = u"20000001"_s;
  addGoods(sugar, u"白糖"_s, u"1001"_s, 5, 2, 16, 0, u"200001"_s);
  addStock(sugar, kMain, 16, 16, 4, 2);
  const qint64 a = addRow({sugar, kMain, u"2024-03-05"_s, u"cj"_s, 10, 2, {0, 0, 2, 10, 20}});
  const qint64 b = addRow({sugar, kMain, u"2024-03-08"_s, u"xs"_s, 4, 5, {20, 40, 2, 16, 32}});
  const qint64 c = addRow({sugar, kMain, u"2024-03-06"_s, u"cj"_s, 10, 2});
  const stocktools::RecomputeCount count = stocktools::recomputeLedger(u"2024-03-01"_s, u"-1"_s);
  EXPECT_EQ(count.rowsWalked, 3);
  EXPECT_EQ(count.rowsWritten, 1);
  EXPECT_EQ(running(a), (Running{0, 0, 2, 10, 20}));
  EXPECT_EQ(running(c), (Running{10, 20, 2, 20, 40}));
  EXPECT_EQ(running(b), (Running{20, 40, 2, 16, 32}));
}

// With the fixed cost (csCs009) the ledger is rewritten but the stock row's and the goods'
// costs stay.
TEST_F(StockToolsFormTest, FixedCostKeepsTheStockAndGoodsCosts) {
  csCs009 = u"1"_s;
  addGoods(u"20000001"_s, u"白糖"_s, u"1001"_s, 5, 9, 5, 0, u"200001"_s);
  addStock(u"20000001"_s, kMain, 5, 5, 0, 9);
  const qint64 row = addRow({u"20000001"_s, kMain, u"2024-03-05"_s, u"cj"_s, 5, 2});
  drive.form<TF_Kccx_Js>([&](TF_Kccx_Js& js) {
    prompts.answer(u"重新计算"_s, true).expectMessage(u"重新计算完成！"_s);
    js.btnSave->click();
  });
  EXPECT_EQ(running(row), (Running{0, 0, 2, 5, 10}));
  EXPECT_DOUBLE_EQ(stockColumn(u"20000001"_s, kMain, u"kc_cbj"_s), 9);
  EXPECT_DOUBLE_EQ(goodsColumn(u"20000001"_s, u"g_pjjj"_s), 9);
}

// 白糖 in 主仓库: the last ledger row's balance 5 (value 10, average 2), the physical stock 7,
// the book stock 6; in 配件仓库 all agree. Each direction on the listed row, and what the
// check lists afterwards.
TEST_F(StockToolsFormTest, SyncBringsTheListedRowsIntoLineInEachDirection) {
  struct Case {
    bool twoStock;
    QString direction;
    double stock, book, total;
    double movedBy;  // the sync row's quantity; 0: none
    QStringList listedAfter;
  };
  const QString sugarMain = u"20000001@100001"_s;
  const QList<Case> cases{
      {false, u"用结存数量替换当前库存数量"_s, 5, 5, 6, 0, {}},
      // The physical stock is the one compared: the balance takes 7, not the book stock's 6.
      {false, u"用当前库存数量替换结存数量"_s, 7, 7, 8, 2, {}},
      {true, u"用结存数量替换帐面库存数量"_s, 7, 5, 8, 0, {}},
      {true, u"用帐面库存数量替换结存数量"_s, 7, 6, 8, 1, {}},
      {true, u"用当前库存数量替换帐面库存数量"_s, 7, 7, 8, 0, {sugarMain}},
      {true, u"用帐面库存数量替换当前库存数量"_s, 6, 6, 7, 0, {sugarMain}},
  };
  addGoods(u"20000001"_s, u"白糖"_s, u"1001"_s, 5, 2, 8, 0, u"200001"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction.toStdString());
    execSql(u"delete from jxc_kcsp"_s);
    execSql(u"delete from jxc_goodslist"_s);
    execSql(u"update jxc_goods set g_kc = 8"_s);
    addStock(u"20000001"_s, kMain, 7, 6, 0, 2);
    addStock(u"20000001"_s, kParts, 1, 1, 0, 3);
    const qint64 last = addRow({u"20000001"_s, kMain, u"2024-03-01"_s, u"cj"_s, 5, 2, {0, 0, 2, 5, 10}});
    addRow({u"20000001"_s, kParts, u"2024-03-02"_s, u"cj"_s, 1, 3, {0, 0, 3, 1, 3}});
    csSpck = c.twoStock ? u"1"_s : QString();

    drive.form<TF_kccx_Hd>([&](TF_kccx_Hd& check) {
      awaitFirstCheck(check);
      EXPECT_EQ(listedPairs(), QStringList{sugarMain});
      check.comCk->setCurrentIndex(check.comCk->findText(u"配件仓库"_s));
      QTest::keyClick(check.tKey, Qt::Key_F2);
      EXPECT_TRUE(listedPairs().isEmpty()) << "only the chosen warehouse's rows";
      check.comCk->setCurrentIndex(0);
      check.btnSearch1->click();

      drive.next<TF_Kccx_Tb>([&](TF_Kccx_Tb& sync) {
        EXPECT_EQ(sync.comKctb->count(), c.twoStock ? 4 : 2);
        sync.comKctb->setCurrentIndex(sync.comKctb->findText(c.direction));
        ASSERT_EQ(sync.comKctb->currentText(), c.direction);
        // The check's list is read again before the end is told over it.
        prompts.answer(u"库存数据同步将修改商品的库存"_s, true).expectMessage(u"同步完成！"_s, [&] {
          EXPECT_EQ(listedPairs(), c.listedAfter);
        });
        QTest::keyClick(&sync, Qt::Key_F5);
        prompts.verifyDone();
        EXPECT_EQ(sync.progress->value(), 100);
      });
      check.btnKchd->click();
      EXPECT_EQ(listedPairs(), c.listedAfter);
    });
    EXPECT_DOUBLE_EQ(stockColumn(u"20000001"_s, kMain, u"kc_sl"_s), c.stock);
    EXPECT_DOUBLE_EQ(stockColumn(u"20000001"_s, kMain, u"kc_zsl"_s), c.book);
    EXPECT_DOUBLE_EQ(goodsColumn(u"20000001"_s, u"g_kc"_s), c.total);
    qdb::Query synced(&F_DataModule->ADOConn);
    openQuery(synced,
              u"select gl_flag, gl_djh, gl_kdrq, gl_sl, gl_dj, gl_sqsl, gl_sqje, gl_kc, gl_kczje, ghs_name, gl_note, "
              "ck_name, a_name from jxc_goodslist where id > :last and ck_sn = :w"_s,
              {{u"last"_s, last + 1}, {u"w"_s, kMain}});
    ASSERT_EQ(synced.recordCount(), c.movedBy == 0 ? 0 : 1);
    if (c.movedBy == 0) continue;
    const double balance = 5 + c.movedBy;
    EXPECT_EQ(synced.field(u"gl_flag"_s).asText(), u"qc"_s);
    EXPECT_EQ(synced.field(u"gl_djh"_s).asText(), QString());
    EXPECT_EQ(synced.field(u"gl_kdrq"_s).asText(), u"2024-04-20"_s);
    EXPECT_DOUBLE_EQ(synced.field(u"gl_sl"_s).asNumber(), c.movedBy);
    EXPECT_DOUBLE_EQ(synced.field(u"gl_dj"_s).asNumber(), 2) << "today's cost";
    EXPECT_DOUBLE_EQ(synced.field(u"gl_sqsl"_s).asNumber(), 5);
    EXPECT_DOUBLE_EQ(synced.field(u"gl_sqje"_s).asNumber(), 10);
    EXPECT_DOUBLE_EQ(synced.field(u"gl_kc"_s).asNumber(), balance);
    EXPECT_DOUBLE_EQ(synced.field(u"gl_kczje"_s).asNumber(), 2 * balance);
    EXPECT_EQ(synced.field(u"ghs_name"_s).asText(), u"同步"_s);
    EXPECT_EQ(synced.field(u"gl_note"_s).asText(), u"库存同步"_s);
    EXPECT_EQ(synced.field(u"ck_name"_s).asText(), u"主仓库"_s);
    EXPECT_EQ(synced.field(u"a_name"_s).asText(), u"admin"_s);
  }
}

// 修改均价 from the stock query: in one warehouse the goods' average is weighed over the
// book stocks, over all warehouses every cost takes the new one; a negative cost is refused.
TEST_F(StockToolsFormTest, AverageCostInOneWarehouseOrInAll) {
  addGoods(u"20000001"_s, u"白糖"_s, u"1001"_s, 5, 2.5, 8, 0, u"200001"_s);
  addStock(u"20000001"_s, kMain, 6, 6, 0, 2);
  addStock(u"20000001"_s, kParts, 2, 2, 0, 4);
  const qint64 first = addRow({u"20000001"_s, kMain, u"2024-03-01"_s, u"cj"_s, 4, 2, {0, 0, 2, 4, 8}});
  const qint64 lastMain = addRow({u"20000001"_s, kMain, u"2024-02-01"_s, u"cj"_s, 2, 2, {0, 0, 2, 6, 12}});
  const qint64 lastParts = addRow({u"20000001"_s, kParts, u"2024-03-02"_s, u"cj"_s, 2, 4, {0, 0, 4, 2, 8}});
  const auto setCost = [this](TF_Kccx& f, const QString& warehouse, const QString& typed) {
    f.comCk->setCurrentIndex(f.comCk->findText(warehouse));
    FormDriver::clickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"g_sn"_s, u"20000001"_s));
    drive.next<TF_Kccx_Jj>([&](TF_Kccx_Jj& d) {
      EXPECT_EQ(d.gsn->text(), u"20000001"_s);
      EXPECT_EQ(d.gname->text(), u"白糖"_s);
      EXPECT_EQ(d.gkc->text(), warehouse);
      d.txjj->selectAll();
      QTest::keyClicks(d.txjj, typed);
      QTest::keyClick(d.txjj, Qt::Key_F5);
    });
    f.btn_Xgjj->click();
  };
  drive.command<TF_Kccx>(u"kccxKc"_s, [&](TF_Kccx& f) {
    ASSERT_TRUE(f.btn_Xgjj->isEnabled());
    setCost(f, u"主仓库"_s, u"3"_s);
    EXPECT_DOUBLE_EQ(stockColumn(u"20000001"_s, kMain, u"kc_cbj"_s), 3);
    EXPECT_DOUBLE_EQ(stockColumn(u"20000001"_s, kParts, u"kc_cbj"_s), 4);
    EXPECT_EQ(running(lastMain), (Running{0, 0, 3, 6, 18})) << "the row with the greatest id";
    EXPECT_EQ(running(first), (Running{0, 0, 2, 4, 8}));
    EXPECT_DOUBLE_EQ(goodsColumn(u"20000001"_s, u"g_pjjj"_s), 3.25) << "(3 × 6 + 4 × 2) / 8";
    EXPECT_DOUBLE_EQ(goodsColumn(u"20000001"_s, u"g_cbj"_s), 3.25);
    EXPECT_DOUBLE_EQ(F_DataModule->Q_Kccx1.field(u"cbjj"_s).asNumber(), 3) << "the list is back on the goods";

    setCost(f, u"所有仓库"_s, u"5"_s);
    for (const QString& w : {kMain, kParts}) EXPECT_DOUBLE_EQ(stockColumn(u"20000001"_s, w, u"kc_cbj"_s), 5);
    EXPECT_DOUBLE_EQ(goodsColumn(u"20000001"_s, u"g_pjjj"_s), 5);
    EXPECT_DOUBLE_EQ(goodsColumn(u"20000001"_s, u"g_cbj"_s), 5);
    EXPECT_EQ(running(lastMain), (Running{0, 0, 5, 6, 30}));
    EXPECT_EQ(running(lastParts), (Running{0, 0, 5, 2, 10}));

    FormDriver::clickRow(*f.cxGrid1, 0);
    drive.next<TF_Kccx_Jj>([&](TF_Kccx_Jj& d) {
      d.txjj->selectAll();
      QTest::keyClicks(d.txjj, u"-1"_s);
      prompts.expectMessage(u"商品均价不能为负数！"_s);
      d.btnOK->click();
      prompts.verifyDone();
      EXPECT_TRUE(d.isVisible());
    });
    f.btn_Xgjj->click();
    EXPECT_DOUBLE_EQ(goodsColumn(u"20000001"_s, u"g_pjjj"_s), 5);
  });
}

// The check and the average cost open only with their rights, whoever opens them.
TEST_F(StockToolsFormTest, ToolsHoldTheirRights) {
  QString kcgl(64, u'0');
  kcgl[5] = u'1';  // 库存变动 only
  execSql(u"insert into jxc_role (r_sn, r_name, [kcgl]) values ('200', '店员', :r)"_s, {{u"r"_s, kcgl}});
  loginAs(u"200"_s, u"clerk"_s, u"200"_s);
  drive.command<TF_Kccx>(u"kccxKc"_s, [](TF_Kccx& f) {
    EXPECT_FALSE(f.btnKchd->isEnabled());
    EXPECT_FALSE(f.btn_Xgjj->isEnabled());
  });
  for (const char* form : {"check", "recompute", "sync", "average"}) {
    SCOPED_TRACE(form);
    prompts.expectMessage(QString::fromLatin1(form) == u"average"_s ? u"您没有权限进行修改商品均价！"_s
                                                                    : u"您没有权限进行库存核对！"_s);
    const auto closed = [](QDialog& d) {
      auto* close = d.findChild<qui::FormTimer*>(u"refusalClose"_s);
      ASSERT_NE(close, nullptr);
      close->fire();
      EXPECT_FALSE(d.isVisible());
    };
    if (QString::fromLatin1(form) == u"check"_s) drive.form<TF_kccx_Hd>(closed);
    if (QString::fromLatin1(form) == u"recompute"_s) drive.form<TF_Kccx_Js>(closed);
    if (QString::fromLatin1(form) == u"sync"_s) drive.form<TF_Kccx_Tb>(closed);
    if (QString::fromLatin1(form) == u"average"_s) drive.form<TF_Kccx_Jj>(closed);
    prompts.verifyDone();
  }
  EXPECT_FALSE(F_DataModule->Q_GhsDjFk.isOpen()) << "the refused check listed nothing";
}

// A recompute or sync that stops midway (here its progress throws, as a killed program
// would stop) leaves every row as it was.
TEST_F(StockToolsFormTest, StoppedMidwayLeavesTheFileAsItWas) {
  addGoods(u"20000001"_s, u"白糖"_s, u"1001"_s, 5, 9, 99, 0, u"200001"_s);
  addGoods(u"20000002"_s, u"冰糖"_s, u"1001"_s, 5, 9, 99, 0, u"200001"_s);
  for (const QString& g : {u"20000001"_s, u"20000002"_s}) {
    addStock(g, kMain, 6, 6, 0, 9);
    addRow({g, kMain, u"2024-03-05"_s, u"cj"_s, 5, 2});
    addRow({g, kMain, u"2024-03-06"_s, u"xs"_s, 1, 3});
  }
  addRow({u"20000001"_s, kMain, u"2024-03-06"_s, u"qc"_s, 100, 1, {}, {}, u"期初结转"_s});
  const QStringList before = snapshot();
  const auto stopHalfway = [](int percent) {
    if (percent >= 50) throw std::runtime_error("stopped");
  };
  EXPECT_THROW(stocktools::recomputeLedger(u"2024-03-01"_s, u"-1"_s, stopHalfway), std::runtime_error);
  EXPECT_EQ(snapshot(), before);
  EXPECT_THROW(stocktools::syncStock({}, stocktools::SyncDirection::StockToLedger, u"admin"_s, stopHalfway),
               std::runtime_error);
  EXPECT_EQ(snapshot(), before);
}

// On a generated shop (200 goods, 5,000 ledger rows over two years) whose ledger the postings
// left right, the recompute from its first day over every warehouse changes nothing.
TEST_F(StockToolsFormTest, GeneratedShopIsLeftAsItIs) {
  shopgen::generateShop(shopgen::shopOf(200));
  const QStringList before = snapshot();
  ASSERT_GT(before.size(), 5000);
  drive.form<TF_Kccx_Js>([&](TF_Kccx_Js& js) {
    js.tdate1->setDate(QDate(2023, 1, 1));
    prompts.answer(u"重新计算"_s, true).expectMessage(u"重新计算完成！"_s);
    js.btnSave->click();
  });
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
