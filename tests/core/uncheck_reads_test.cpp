// What an un-audit reads follows its document: the statements of the un-audit of a receipt and
// of a sale take as many steps beside a long ledger of their goods as beside a short one.
#include <gtest/gtest.h>

#include <QVector>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/uncheck.h"
#include "platform/db/database.h"
#include "tests/core/posting_shop.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

class UncheckReadsTest : public PostingShopTest {
 protected:
  void SetUp() override {
    PostingShopTest::SetUp();
    logInForUnaudit(u"True"_s);
    for (const QString& g : kGoods) addGoods(g, 2);
  }

  // Rows of other receipts and sales of the goods, dated before the documents under test.
  static void addHistory(int rowsPerGoods) {
    for (const QString& g : kGoods)
      execSql(
          u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, ck_sn, gl_sl, gl_dj, id2) with recursive "
          "s(i) as (select 0 union all select i + 1 from s where i < :n - 1) select case when i % 2 = 0 then 'cj' "
          "else 'xs' end, 'H' || i, '2025-01-01', :g, :w, 1, 2, 100000 + i from s"_s,
          {{"n", rowsPerGoods}, {"g", g}, {"w", kWarehouse}});
  }

  // The machine steps of the un-audit's statements.
  template <typename Unaudit>
  static qint64 unauditSteps(const QString& no, Unaudit unaudit) {
    qdb::Database& db = F_DataModule->ADOConn;
    db.countStatements(true);
    const posting::Verdict verdict = unaudit(
        no, posting::Consent{posting::Question::Confirmation, posting::Question::StockShortage});
    EXPECT_TRUE(verdict.isDone()) << verdict.text.toStdString();
    qint64 steps = 0;
    for (const qdb::StatementCost& c : db.statementCosts()) steps += c.steps.machineSteps;
    db.countStatements(false);
    return steps;
  }

  // Un-audits a posted receipt and a posted sale of the goods; their machine steps.
  std::pair<qint64, qint64> unauditBoth(const QString& suffix) {
    QVector<DocLine> lines;
    for (const QString& g : kGoods) lines.append({g, 3, 2});
    writeReceipt(u"CJ"_s + suffix, u"2026-06-15"_s, lines, 0);
    postPurchaseReceipt(u"CJ"_s + suffix);
    writeSale(u"XS"_s + suffix, u"2026-06-15"_s, lines, 0);
    postSale(u"XS"_s + suffix);
    const qint64 sale = unauditSteps(u"XS"_s + suffix, unCheckSale);
    const qint64 receipt = unauditSteps(u"CJ"_s + suffix, unCheckPurchaseReceipt);
    return {receipt, sale};
  }

  static inline const QStringList kGoods{u"G1"_s, u"G2"_s, u"G3"_s};
};

TEST_F(UncheckReadsTest, StepsOfAnUnauditDoNotGrowWithTheLedgerOfItsGoods) {
  QUARROW_FILE_ONLY("the file engine's count of its machine steps");
  addHistory(20);
  const auto [receiptShort, saleShort] = unauditBoth(u"1"_s);
  addHistory(2000);
  const auto [receiptLong, saleLong] = unauditBoth(u"2"_s);
  // Reading the added history of even one goods would take a step for each of its 2,000 rows;
  // what may grow is the depth of the indexes sought in.
  const qint64 addedRowsOfOneGoods = 2000;
  EXPECT_LT(receiptLong - receiptShort, addedRowsOfOneGoods) << receiptShort << " -> " << receiptLong;
  EXPECT_LT(saleLong - saleShort, addedRowsOfOneGoods) << saleShort << " -> " << saleLong;
}

}  // namespace
