// The purchase-sales-stock statistics as an operator drives it over the small shop: the detail
// list's rows and sums worked out by hand, the summary's opening, inbound, outbound and closing
// balances with and without the period's balances only, at sale price and at cost; the goods,
// class and warehouse filters; the hand-over from the stock query; the un-audit and the
// document preview of a detail row; what the rights hide.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "statistics/jxctj.h"
#include "stock/kccx.h"
#include "tests/statistics/statisticsshop.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

QString figure(const QVariant& v) { return QString::number(v.toDouble(), 'g', 10); }

// The rows of the query, each its columns joined by "|", numbers in their shortest form.
QStringList rowsOf(const qdb::Query& q, const QStringList& columns) {
  QStringList rows;
  for (int r = 0; q.isOpen() && r < q.recordCount(); ++r) {
    QStringList cells;
    for (const QString& c : columns) {
      const QVariant v = q.value(r, c);
      cells << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ? figure(v) : v.toString());
    }
    rows << cells.join(u'|');
  }
  return rows;
}

qdb::Query& detail() { return F_DataModule->Q_Jxcmx; }
qdb::Query& summary() { return F_DataModule->Q_Jxchz; }

const QStringList kDetailColumns{u"gl_djh"_s, u"dnote"_s, u"ck_name"_s, u"rkdj"_s, u"rksl"_s,
                                 u"rkje"_s,   u"ckdj"_s,  u"cksl"_s,    u"ckje"_s, u"gl_kc"_s};
const QStringList kSummaryColumns{u"g_sn"_s, u"gl_kc"_s, u"gl_kczje"_s, u"rksl"_s,   u"rkzje"_s,
                                  u"cksl"_s, u"ckzje"_s, u"glkc"_s,     u"glkczje"_s};

class JxctjTest : public StatisticsTest {
 protected:
  void SetUp() override {
    StatisticsTest::SetUp();
    fillShop();
  }
  void TearDown() override {
    qreport::setPreviewHook({});
    StatisticsTest::TearDown();
  }
  static void showSummary(TF_Jxctj& f) { QTest::mouseClick(f.rHzb, Qt::LeftButton); }
};

// April's movements of 可乐 as the postings booked them, each on its side at its own price:
// the receipt's amount before tax, the sale's and the return's at sale price (or at cost),
// the transfer out of 主仓库 and into 配件仓库; by warehouse name, goods, date. The opening
// stock of March counts once the period takes it in.
TEST_F(JxctjTest, DetailListsThePeriodsMovementsOnTheirSides) {
  drive.command<TF_Jxctj>(u"jxctj"_s, [](TF_Jxctj& f) {
    EXPECT_EQ(f.windowTitle(), u"进销存统计"_s);
    EXPECT_EQ(f.tdate1->date(), QDate(2024, 4, 1));
    EXPECT_TRUE(f.rMxb->isChecked());
    EXPECT_FALSE(f.chkBq->isVisible()) << "only with the summary";
    EXPECT_EQ(rowsOf(detail(), kDetailColumns),
              (QStringList{u"CJ24040410001|采购入库单|主仓库|2.6|10|26|0|0|0|30"_s,
                           u"XS24040810001|商品销售单|主仓库|0|0|0|5|4|20|26"_s,
                           u"XT24041010001|顾客退货单|主仓库|5|1|5|0|0|0|27"_s,
                           u"DB24041210001|库存调拨出库|主仓库|0|0|0|2.2|5|11|22"_s,
                           u"DB24041210001|库存调拨入库|配件仓库|2.2|5|11|0|0|0|5"_s}));
    EXPECT_EQ(rowsOf(detail(), {u"gl_sqsl"_s, u"gl_sqje"_s, u"gl_pjjj"_s, u"gl_kczje"_s}).value(0), u"20|40|2.2|66"_s);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"rksl"_s), 16);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"rkje"_s), 42);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"cksl"_s), 9);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"ckje"_s), 31);
    EXPECT_EQ(f.cxGrid1->countText(), u"记录数：5"_s);

    QTest::mouseClick(f.chkCbj, Qt::LeftButton);
    const QStringList atCost = rowsOf(detail(), kDetailColumns);
    EXPECT_EQ(atCost.value(1), u"XS24040810001|商品销售单|主仓库|0|0|0|2.2|4|8.8|26"_s);
    EXPECT_EQ(atCost.value(2), u"XT24041010001|顾客退货单|主仓库|2.2|1|2.2|0|0|0|27"_s);

    f.tdate1->setDate(QDate(2024, 3, 1));
    QTest::keyClick(&f, Qt::Key_F2);
    const QStringList withOpening = rowsOf(detail(), {u"g_sn"_s, u"dnote"_s, u"rkdj"_s, u"rksl"_s, u"rkje"_s});
    EXPECT_EQ(withOpening.value(0), u"10000001|期初数|2|20|40"_s);
    EXPECT_EQ(withOpening.value(5), u"10000002|期初数|6|3|18"_s) << "毛巾 after 可乐's five rows of 主仓库";
  });
}

// 可乐 opened the period at 20 (40.00) and closed it at 22 in 主仓库 and 5 in 配件仓库 (59.40);
// 毛巾 did not move: it shows only once the balances are not of the period alone, opening and
// closing alike. At cost the return and the sale count at their cost.
TEST_F(JxctjTest, SummaryBalancesEachGoodsOverThePeriod) {
  drive.command<TF_Jxctj>(u"jxctj"_s, [](TF_Jxctj& f) {
    showSummary(f);
    EXPECT_TRUE(f.chkBq->isVisible());
    EXPECT_TRUE(f.chkBq->isChecked());
    EXPECT_EQ(rowsOf(summary(), kSummaryColumns), QStringList{u"10000001|20|40|16|42|9|31|27|59.4"_s});

    QTest::mouseClick(f.chkBq, Qt::LeftButton);
    EXPECT_EQ(rowsOf(summary(), kSummaryColumns),
              (QStringList{u"10000001|20|40|16|42|9|31|27|59.4"_s, u"10000002|3|18|0|0|0|0|3|18"_s}));
    EXPECT_DOUBLE_EQ(f.cxGrid2->sum(u"glkczje"_s), 77.4);

    QTest::mouseClick(f.chkCbj, Qt::LeftButton);
    EXPECT_EQ(rowsOf(summary(), kSummaryColumns).value(0), u"10000001|20|40|16|39.2|9|19.8|27|59.4"_s)
        << "in: 26 + 2.20 + 11; out: 8.80 + 11";

    f.comCk->setCurrentIndex(f.comCk->findText(u"配件仓库"_s));
    QTest::keyClick(&f, Qt::Key_F2);
    EXPECT_EQ(rowsOf(summary(), kSummaryColumns), (QStringList{u"10000001|0|0|5|11|0|0|5|11"_s}))
        << "only the transfer in; 毛巾 has no row there";
  });
  EXPECT_EQ(value(u"select count(*) from jxc_jxchz where a_name <> 'admin'"_s), u"0"_s);
}

// A stocktaking that finds 2 missing is an inbound movement of −2 in both views; the
// purchases' price difference counts as an amount of the goods "00000000" alone. A sale of the
// stocktaking's day booked after it closes the period (the same date, the greater id).
TEST_F(JxctjTest, StocktakingLossAndPriceDifferenceCountOnTheInboundSide) {
  stocktake(u"PD24041510001"_s, u"2024-04-15"_s, kMain, {{kCola, 20}});
  sale(u"XS24041510001"_s, u"2024-04-15"_s, kMain, {{kCola, 1, 5, 2.2}});
  receipt(u"CJ24041610001"_s, u"2024-04-16"_s, kMain, {{kTowel, 1, 6}, {u"00000000"_s, 1, -0.5}});
  drive.command<TF_Jxctj>(u"jxctj"_s, [](TF_Jxctj& f) {
    const QStringList rows = rowsOf(detail(), kDetailColumns);
    EXPECT_TRUE(rows.contains(u"PD24041510001|库存盘点单|主仓库|2.2|-2|-4.4|0|0|0|20"_s))
        << rows.join(u'\n').toStdString();
    showSummary(f);
    EXPECT_EQ(rowsOf(summary(), kSummaryColumns),
              (QStringList{u"00000000|0|0|0|-0.5|0|0|0|0"_s, u"10000001|20|40|14|37.6|10|36|24|52.8"_s,
                           u"10000002|3|18|1|6|0|0|4|24"_s}));
  });
}

// The goods text matches number, short code, name or specification, as a part or, ticked
// 精确查询, whole; a class takes the goods filed directly under it, not those of its
// sub-classes; the warehouse keeps its own rows.
TEST_F(JxctjTest, GoodsClassAndWarehouseNarrowTheDetail) {
  receipt(u"CJ24041410001"_s, u"2024-04-14"_s, kMain, {{kJuice, 2, 4}});
  execSql(u"update jxc_goods set g_name = '可乐果汁' where g_sn = :g"_s, {{u"g"_s, kJuice}});
  drive.command<TF_Jxctj>(u"jxctj"_s, [this](TF_Jxctj& f) {
    struct Case {
      QString text;
      bool exact;
      QString classCaption;
      QString warehouse;
      QStringList goods;
    };
    const QList<Case> cases{
        {u"可乐"_s, false, {}, {}, {kCola, kJuice}}, {u"可乐"_s, true, {}, {}, {kCola}},
        {u"规格3"_s, true, {}, {}, {kJuice}},        {u"JM1"_s, false, {}, {}, {kCola}},
        {{}, false, u"饮料"_s, {}, {kCola}},         {{}, false, u"果汁"_s, {}, {kJuice}},
        {{}, false, {}, u"配件仓库"_s, {kCola}},
    };
    for (const Case& c : cases) {
      f.tname->setText(c.text);
      f.chkJq->setChecked(c.exact);
      f.comCk->setCurrentIndex(c.warehouse.isEmpty() ? 0 : f.comCk->findText(c.warehouse));
      const QString caption = c.classCaption.isEmpty() ? u"所有类别"_s : c.classCaption;
      QTest::mouseClick(f.tsplb, Qt::LeftButton);
      QTreeWidget* tree = f.classPicker->tree;
      tree->setCurrentItem(tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).value(0));
      QTest::keyClick(tree, Qt::Key_Return);  // takes the class and searches
      QStringList goods;
      for (const QString& row : rowsOf(detail(), {u"g_sn"_s}))
        if (!goods.contains(row)) goods << row;
      EXPECT_EQ(goods, c.goods) << c.text.toStdString() << " " << caption.toStdString();
    }
  });
}

// "查看明细" of the stock query opens the statistics on that goods alone, matched whole, under
// the goods' caption; the hand-over is cleared afterwards.
TEST_F(JxctjTest, StockQueryOpensTheMovementsOfOneGoods) {
  execSql(
      u"insert into jxc_goods (g_sn, g_name, g_jm, gc_sn, dw_name, g_jy, g_kc, g_zdkc, g_sj, g_jj, g_pjjj, g_scjj) "
      "values ('100000010', '大可乐', 'DKL', '1001', '瓶', 0, 0, 0, 6, 0, 0, 0)"_s);
  receipt(u"CJ24041410001"_s, u"2024-04-14"_s, kMain, {{u"100000010"_s, 2, 4}});
  drive.command<TF_Kccx>(u"kccxKc"_s, [this](TF_Kccx& stock) {
    ASSERT_TRUE(stock.btn_Ckmx->isEnabled());
    FormDriver::clickRow(*stock.cxGrid1, FormDriver::rowOf(*stock.cxGrid1, u"g_sn"_s, kCola));
    drive.next<TF_Jxctj>([](TF_Jxctj& f) {
      EXPECT_EQ(f.windowTitle(), u"商品库存明细表(可乐)"_s);
      EXPECT_EQ(f.tname->text(), u"10000001"_s);
      EXPECT_TRUE(f.chkJq->isChecked());
      QStringList goods;
      for (const QString& row : rowsOf(detail(), {u"g_sn"_s}))
        if (!goods.contains(row)) goods << row;
      EXPECT_EQ(goods, QStringList{u"10000001"_s}) << "not 100000010";
    });
    stock.btn_Ckmx->click();
    EXPECT_TRUE(passGoodsSn.isEmpty());
  });
  drive.command<TF_Jxctj>(u"jxctj"_s, [](TF_Jxctj& f) {
    EXPECT_EQ(f.windowTitle(), u"进销存统计"_s);
    EXPECT_TRUE(f.tname->text().isEmpty());
    EXPECT_FALSE(f.chkJq->isChecked());
  });
}

// "取消审核" takes the chosen row's document back through its kind's routine, with its
// question; the list shows the ledger without it. Only the detail list takes it back.
TEST_F(JxctjTest, UnauditTakesTheChosenRowsDocumentBack) {
  drive.command<TF_Jxctj>(u"jxctj"_s, [this](TF_Jxctj& f) {
    FormDriver::clickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"gl_djh"_s, u"XT24041010001"_s));
    prompts.answer(u"XT24041010001"_s, false);
    f.btn_UnChk->click();
    EXPECT_EQ(detail().recordCount(), 5) << "answered No";
    prompts.answer(u"您的操作将取消当前选中的已审核单据：XT24041010001"_s, true);
    f.btn_UnChk->click();
    prompts.verifyDone();
    EXPECT_EQ(FormDriver::rowOf(*f.cxGrid1, u"gl_djh"_s, u"XT24041010001"_s), -1);
    EXPECT_EQ(detail().recordCount(), 4);
    EXPECT_EQ(value(u"select th_status from jxc_xsthd where gl_djh = 'XT24041010001'"_s), u"0"_s);

    showSummary(f);
    prompts.expectMessage(u"取消审核操作只能在“明细表”进行。"_s);
    f.btn_UnChk->click();
    prompts.expectMessage(u"价格同步作只能在“明细表”进行。"_s);
    f.btn_Jghd->click();
    prompts.verifyDone();
  });
}

// A double click on a row previews its document under its kind's layout; the transfer, the
// receipt and the sale each under their own.
TEST_F(JxctjTest, DoubleClickPreviewsTheRowsDocument) {
  layReports({rptPurchase, rptSale, rptTransfer});
  QStringList layouts;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    layouts << QFileInfo(report.fileName()).fileName();
    return 0;
  });
  drive.command<TF_Jxctj>(u"jxctj"_s, [](TF_Jxctj& f) {
    for (const QString& no : {u"CJ24040410001"_s, u"XS24040810001"_s, u"DB24041210001"_s})
      FormDriver::doubleClickRow(*f.cxGrid1, FormDriver::rowOf(*f.cxGrid1, u"gl_djh"_s, no));
  });
  EXPECT_EQ(layouts, (QStringList{rptPurchase, rptSale, rptTransfer}));
}

// "打印" prints the list shown under its own title with the period and the totals.
TEST_F(JxctjTest, PrintTakesTheShownListUnderItsTitle) {
  QTemporaryDir out;
  QStringList printed;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    const QString pdf = out.filePath(u"list.pdf"_s);
    report.exportPdf(pdf);
    printed << pdfText(pdf);
    return 0;
  });
  drive.command<TF_Jxctj>(u"jxctj"_s, [](TF_Jxctj& f) {
    f.btn_Prin->click();
    showSummary(f);
    f.btn_Prin->click();
  });
  ASSERT_EQ(printed.size(), 2);
  for (const auto& [text, title] :
       {std::pair{printed[0], u"进销存明细表"_s}, std::pair{printed[1], u"进销存汇总表"_s}}) {
    EXPECT_TRUE(text.contains(title)) << text.toStdString();
    for (const QString& part : {u"统计日期"_s, u"2024-04-01"_s, u"2024-04-20"_s, u"合计"_s})
      EXPECT_TRUE(text.contains(part)) << part.toStdString();
  }
  EXPECT_TRUE(printed[0].contains(u"XS24040810001"_s));
}

// Without the cost right the cost figures are withheld, 按成本价统计 is not offered and neither
// the document view nor the print is; without the sale-price right the outbound price and
// amounts are withheld.
TEST_F(JxctjTest, RightsWithholdFiguresAndCommands) {
  struct Case {
    bool cost;
    bool price;
    QStringList detailHidden;
    QStringList summaryHidden;
  };
  const QList<Case> cases{
      {false,
       true,
       {u"gl_sqje"_s, u"rkdj"_s, u"rkje"_s, u"gl_pjjj"_s, u"gl_kczje"_s},
       {u"gl_kczje"_s, u"rkzje"_s, u"glkczje"_s}},
      {true, false, {u"ckdj"_s, u"ckje"_s}, {u"ckzje"_s}},
  };
  for (const Case& c : cases) {
    canSeeCost = c.cost;
    canSeePrice = c.price;
    drive.command<TF_Jxctj>(u"jxctj"_s, [&c](TF_Jxctj& f) {
      for (const QString& column : c.detailHidden)
        EXPECT_TRUE(f.cxGrid1->isColumnWithheld(column)) << column.toStdString();
      for (const QString& column : c.summaryHidden)
        EXPECT_TRUE(f.cxGrid2->isColumnWithheld(column)) << column.toStdString();
      EXPECT_FALSE(f.cxGrid1->isColumnWithheld(u"rksl"_s));
      EXPECT_FALSE(f.btn_Ckdj->isEnabled());
      EXPECT_FALSE(f.btn_Prin->isEnabled());
      EXPECT_EQ(f.chkCbj->isVisible(), c.cost);
    });
  }
}

}  // namespace
