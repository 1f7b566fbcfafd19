#include <gtest/gtest.h>

#include <functional>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/stocktotals.h"
#include "core/schema/schema.h"
#include "core/schema/tabledef.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "tests/core/posting_shop.h"
#include "tests/support/testserver.h"

namespace {

using posting::warehouseStockTotals;
using posting::warehouseStockTotalsBySql;

// The kept copy must give the database's own sums to the last bit, after every kind of
// change to the stock rows.
struct ChangeCase {
  const char* name;
  std::function<void()> change;
};

class StockTotalsTest : public PostingShopTest, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  void SetUp() override {
    PostingShopTest::SetUp();
    // Fractions that add up differently in another order, over two warehouses, a warehouse
    // number differing only in case, and rows with nulls.
    for (int i = 0; i < 300; ++i)
      execSql(QStringLiteral("insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_cbj, kc_zsl, kc_xssl) values "
                             "(:g, :w, :sl, :cbj, 0, 0)"),
              {{"g", QStringLiteral("G%1").arg(i)},
               {"w", i % 7 == 0    ? "W2"
                     : i % 11 == 0 ? "w1"
                                   : "W1"},
               {"sl", i % 13 == 0 ? QVariant() : QVariant(0.1 * i + 1.0 / 3)},
               {"cbj", i % 17 == 0 ? QVariant() : QVariant(1.0 / (i + 3))}});
  }

  // Inside a transaction, as a posting asks them: outside one, the server sums by the statement.
  void expectExactSums() {
    qdb::Transaction tx(F_DataModule->ADOConn);
    for (const char* w : {"W1", "W2", "w1"}) {
      const posting::WarehouseStock kept = warehouseStockTotals(w), summed = warehouseStockTotalsBySql(w);
      EXPECT_EQ(kept.quantity, summed.quantity) << w;
      EXPECT_EQ(kept.value, summed.value) << w;
    }
    tx.commit();
  }
};

TEST_P(StockTotalsTest, KeptCopyAddsUpAsTheDatabaseAfterTheChange) {
  expectExactSums();
  GetParam().change();
  expectExactSums();
  // A second change after the copy has caught up.
  execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl+0.7 where id%5=0"));
  expectExactSums();
}

void changeInRolledBack(bool nested) {
  qdb::Transaction outer(F_DataModule->ADOConn);
  std::unique_ptr<qdb::Transaction> inner;
  if (nested) inner = std::make_unique<qdb::Transaction>(F_DataModule->ADOConn);
  execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl*3, kc_cbj=0.3 where id%3=0"));
  execSql(QStringLiteral("insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_cbj) values ('N', 'W1', 0.37, 1.9)"));
  // The copy catches up inside the transaction that is then undone.
  warehouseStockTotals("W1");
  warehouseStockTotals("W2");
  if (nested) {
    inner->rollback();
    outer.commit();
  }
}

bool onServer() { return F_DataModule->ADOConn.engine() == qdb::Engine::Postgres; }

// The trigger that logs changed rows dropped, rows changed unlogged, and the trigger made again.
void changeWithoutTheLog() {
  execSql(onServer() ? QStringLiteral("drop trigger if exists quarrow_kcsp_updated on jxc_kcsp")
                     : QStringLiteral("drop trigger if exists quarrow_kcsp_updated"));
  execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl+0.25 where id%3=1"));
  // The next copy makes the trigger again.
  qdb::Transaction tx(F_DataModule->ADOConn);
  warehouseStockTotals("W2");
  tx.commit();
}

INSTANTIATE_TEST_SUITE_P(
    StockTotals, StockTotalsTest,
    ::testing::Values(
        ChangeCase{
            "UpdatedQuantitiesAndCosts",
            [] { execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl/3, kc_cbj=kc_cbj+0.01 where id%4=1")); }},
        ChangeCase{"InsertedAndDeletedRows",
                   [] {
                     execSql(
                         QStringLiteral("insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_cbj) values ('N1', 'W1', "
                                        "0.123, 4.56), ('N2', 'W2', null, 1), ('N3', 'W1', 2.5, null)"));
                     execSql(QStringLiteral("delete from jxc_kcsp where id%9=2"));
                   }},
        ChangeCase{"RowsMovedBetweenWarehousesAndRenumbered",
                   [] {
                     execSql(QStringLiteral("update jxc_kcsp set ck_sn='W2' where id%10=3"));
                     execSql(QStringLiteral("update jxc_kcsp set id=id+100000 where id%10=4"));
                   }},
        ChangeCase{"EveryRowDeleted", [] { execSql(QStringLiteral("delete from jxc_kcsp")); }},
        ChangeCase{"StockTableTruncated",
                   [] {
                     execSql(onServer() ? QStringLiteral("truncate jxc_kcsp") : QStringLiteral("delete from jxc_kcsp"));
                     execSql(
                         QStringLiteral("insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_cbj) values ('N', 'W1', 1, 2)"));
                   }},
        // More changes than the change log keeps: a copy that looked before them reads afresh,
        // though the one change of its warehouse is no longer in the log.
        ChangeCase{"MoreChangesThanTheLogKeeps",
                   [] {
                     execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl+0.5 where ck_sn='W2' and id%2=0"));
                     for (int i = 0; i < 45; ++i)
                       execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl+0.001 where ck_sn='W1'"));
                   }},
        ChangeCase{"ChangesWhileTheLogWasOff", changeWithoutTheLog},
        ChangeCase{"EveryRowChanged", [] { execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl+0.01")); }},
        ChangeCase{"ChangesOfARolledBackTransaction", [] { changeInRolledBack(false); }},
        ChangeCase{"ChangesOfARolledBackSavepoint", [] { changeInRolledBack(true); }},
        ChangeCase{"CommitOfAnotherConnection",
                   [] {
                     qdb::Database other;
                     openAnotherConnection(other);
                     other.exec(QStringLiteral("update jxc_kcsp set kc_cbj=kc_cbj*1.1 where id%6=1"));
                   }},
        // The server ends the connection's session and another workstation writes before the
        // connection is made again: the new session knows nothing of the copies' marks.
        ChangeCase{"CommitOfAnotherConnectionWhileThisOneWasLost",
                   [] {
                     qdb::Database other;
                     openAnotherConnection(other);
                     if (onServer())
                       other.exec(QStringLiteral("select pg_terminate_backend(:pid)"),
                                  {{"pid", queryValue(QStringLiteral("select pg_backend_pid()")).toLongLong()}});
                     other.exec(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl+2 where id%4=2"));
                   }},
        ChangeCase{"StockTableMadeAnew",
                   [] {
                     execSql(QStringLiteral("create table kcsp_copy as select * from jxc_kcsp"));
                     execSql(QStringLiteral("drop table jxc_kcsp"));
                     execSql(createStatement(*findTableDef("jxc_kcsp"), F_DataModule->ADOConn.engine()));
                     execSql(
                         QStringLiteral("insert into jxc_kcsp select id, kc_sl*2, kc_cbj, kc_zsl, kc_xssl, g_sn, "
                                        "ck_sn from kcsp_copy"));
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
