// The outbound cost sync: a sale, a customer return and a loss booked before a receipt dated
// earlier was entered take the ledger's average at their dates, in the ledger and in their
// lines; rows before the start date, other warehouses and the kinds that set the cost stay;
// No changes nothing, and a sync stopped midway leaves the file as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

#include "core/datamodule.h"
#include "core/stocktools/outboundcostsync.h"
#include "platform/db/query.h"
#include "statistics/jxctj.h"
#include "statistics/jxctjtb.h"
#include "tests/statistics/statisticsshop.h"
#include "tests/support/printedrows.h"

using namespace Qt::StringLiterals;

namespace {

class CostSyncTest : public StatisticsTest {
 protected:
  void SetUp() override {
    StatisticsTest::SetUp();
    fillShop();
    loss(u"BS24041410001"_s, u"2024-04-14"_s, kMain, {{kCola, 1, 2.2}});
    // Entered last, dated before the sale: 10 at 3.20 makes the average from the 6th on
    // (30 × 2.20 + 10 × 3.20) / 40 = 2.45.
    receipt(u"CJ24040610001"_s, u"2024-04-06"_s, kMain, {{kCola, 10, 3.2}});
  }

  // "price/amount/cost/total cost/profit" of the document's ledger row of 可乐.
  static QString ledgerRow(const QString& no) {
    return printedRows(
        u"%g/%g/%g/%g/%g"_s,
        u"select gl_dj, gl_zje, gl_cbj, gl_zcb, gl_lr from jxc_goodslist where gl_djh = :n and g_sn = '10000001' and ck_sn = '100001'"_s,
        {{u"n"_s, no}});
  }
  // Every ledger row and the lines the sync may write, to compare before and after.
  static QString books() {
    return QStringList{
        printedRows(u"%d %g %g %g %g %g"_s,
                    u"select id, gl_dj, gl_zje, gl_cbj, gl_zcb, gl_lr from jxc_goodslist order by id"_s, {}, u";"_s),
        printedRows(u"%g %g"_s, u"select ls_cbj, ls_zcb from jxc_lsxssp order by id"_s),
        printedRows(u"%g %g"_s, u"select th_cbj, th_zcb from jxc_xsthsp order by id"_s),
        printedRows(u"%g %g"_s, u"select bs_dj, bs_zje from jxc_bssp order by id"_s)}
        .join(u'|');
  }

  // Opens the sync from the statistics' detail list, sets it and answers its question.
  void syncFromStatistics(const QDate& from, const QString& warehouse, bool yes) {
    drive.command<TF_Jxctj>(u"jxctj"_s, [&](TF_Jxctj& f) {
      drive.next<TF_Jxctj_Tb>([&](TF_Jxctj_Tb& d) {
        EXPECT_EQ(d.tdate1->date(), QDate(2024, 3, 1)) << "the first of the previous month";
        EXPECT_EQ(d.comCk->currentText(), u"所有仓库"_s);
        d.tdate1->setDate(from);
        if (!warehouse.isEmpty()) d.comCk->setCurrentIndex(d.comCk->findText(warehouse));
        prompts.answer(u"价格同步会修改数据，\r\n\r\n并且不可恢复。现在是否同步？"_s, yes);
        if (yes) prompts.expectMessage(u"单价同步完成！"_s);
        d.btnSave->click();
        EXPECT_FALSE(d.isVisible()) << "closed either way";
      });
      f.btn_Jghd->click();
      prompts.verifyDone();
    });
  }
};

// From 1 April on the sale, the return and the loss carry 2.45, their lines too, and the
// profit is the amount before tax less the new cost; the receipts, the transfer and the
// opening stock keep their prices. A second sync finds nothing to write.
TEST_F(CostSyncTest, OutboundRowsAndLinesTakeTheLedgersAverage) {
  ASSERT_EQ(ledgerRow(u"XS24040810001"_s), u"5/20/2.2/8.8/11.2"_s);
  syncFromStatistics(QDate(2024, 4, 1), {}, true);
  EXPECT_EQ(ledgerRow(u"XS24040810001"_s), u"5/20/2.45/9.8/10.2"_s);
  EXPECT_EQ(ledgerRow(u"XT24041010001"_s), u"5/-5/2.45/-2.45/-2.55"_s);
  EXPECT_EQ(ledgerRow(u"BS24041410001"_s).section(u'/', 0, 1), u"2.45/-2.45"_s);
  EXPECT_EQ(printedRows(u"%g %g"_s, u"select ls_cbj, ls_zcb from jxc_lsxssp"_s), u"2.45 9.8"_s);
  EXPECT_EQ(printedRows(u"%g %g"_s, u"select th_cbj, th_zcb from jxc_xsthsp"_s), u"2.45 2.45"_s);
  EXPECT_EQ(printedRows(u"%g %g"_s, u"select bs_dj, bs_zje from jxc_bssp"_s), u"2.45 2.45"_s);
  EXPECT_EQ(ledgerRow(u"CJ24040410001"_s).section(u'/', 0, 1), u"2.6/26"_s);
  EXPECT_EQ(ledgerRow(u"CJ24040610001"_s).section(u'/', 0, 1), u"3.2/32"_s);
  EXPECT_EQ(ledgerRow(u"DB24041210001"_s).section(u'/', 0, 0), u"2.2"_s);
  EXPECT_EQ(printedRows(u"%g"_s, u"select gl_dj from jxc_goodslist where gl_flag = 'qc' and g_sn = '10000001'"_s),
            u"2"_s);

  const stocktools::CostSyncCount again = stocktools::syncOutboundCosts(u"2024-04-01"_s, u"-1"_s);
  EXPECT_EQ(again.rowsRead, 3);
  EXPECT_EQ(again.rowsWritten, 0);
}

// Rows dated before the start and rows of another warehouse than the one chosen stay; No
// changes nothing.
TEST_F(CostSyncTest, StartDateWarehouseAndNoKeepRows) {
  const QString before = books();
  syncFromStatistics(QDate(2024, 4, 1), {}, false);
  EXPECT_EQ(books(), before);
  syncFromStatistics(QDate(2024, 4, 1), u"配件仓库"_s, true);
  EXPECT_EQ(books(), before) << "配件仓库 has no outbound rows";
  syncFromStatistics(QDate(2024, 4, 9), u"主仓库"_s, true);
  EXPECT_EQ(ledgerRow(u"XS24040810001"_s), u"5/20/2.2/8.8/11.2"_s) << "dated the 8th";
  EXPECT_EQ(ledgerRow(u"XT24041010001"_s).section(u'/', 2, 2), u"2.45"_s);
}

// The whole sync is one transaction: stopped after its first goods it leaves every row as it
// was; its progress runs to 100.
TEST_F(CostSyncTest, StoppedMidwayLeavesTheFileAsItWas) {
  sale(u"XS24041510001"_s, u"2024-04-15"_s, kMain, {{kTowel, 1, 10, 5}});
  const QString before = books();
  EXPECT_THROW(
      stocktools::syncOutboundCosts(u"2024-04-01"_s, u"-1"_s, [](int) { throw std::runtime_error("stopped"); }),
      std::runtime_error);
  EXPECT_EQ(books(), before);
  QList<int> told;
  const stocktools::CostSyncCount count = stocktools::syncOutboundCosts(u"2024-04-01"_s, u"-1"_s,
                                                                        [&](int percent) { told << percent; });
  EXPECT_EQ(told, (QList<int>{50, 100}));
  EXPECT_EQ(count.pairs, 2);
  EXPECT_EQ(count.rowsWritten, 4) << "the sale, return and loss of 可乐 and the sale of 毛巾 at 6";
  EXPECT_EQ(printedRows(u"%g"_s, u"select gl_cbj from jxc_goodslist where gl_djh = 'XS24041510001'"_s), u"6"_s);
}

}  // namespace
