// The till goods statistics over the tills of the test shop: the quantity and amount per goods
// net of returns and without the suspended ticket, the goods text, the drill-down into one
// goods' lines by cashier, and the print under the sale-price right.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "statistics/posxstj.h"
#include "tests/statistics/tillshop.h"

using namespace Qt::StringLiterals;

namespace {

qdb::Query& goodsTotals() { return F_DataModule->Q_Postj; }
qdb::Query& goodsLines() { return F_DataModule->Q_Postjmx; }

class PosxsTjTest : public TillShopTest {};

// 可乐 sold 2 and 4 and 1 back: 5 for 23.50; the 5 on the suspended ticket are not sold; the
// gift towel counts with no amount. The goods text matches code, name or short code, a name's
// punctuation as it was typed.
TEST_F(PosxsTjTest, GoodsTotalsNetOfReturnsWithoutTheSuspendedTicket) {
  drive.command<TF_Posxs_Tj>(u"posTj"_s, [](TF_Posxs_Tj& f) {
    EXPECT_EQ(rowsOf(goodsTotals(), {u"g_sn"_s, u"gname"_s, u"sl"_s, u"zje"_s}),
              (QStringList{u"10000001|可乐|5|23.5"_s, u"10000002|毛巾|2|8"_s, u"10000003|橙汁|3|18"_s}));
    EXPECT_EQ(f.cxGrid1->countText(), u"记录数：3"_s);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"sl"_s), 10);
    EXPECT_EQ(f.cxGrid1->sumText(u"zje"_s), u"￥49.50"_s);
    execSql(u"update jxc_goods set g_name = '橙汁 1.5L(冰)' where g_sn = '10000003'"_s);
    const QList<std::pair<QString, QStringList>> texts{{u"毛"_s, {u"10000002"_s}},
                                                       {u"JM3"_s, {u"10000003"_s}},
                                                       {u"0000001"_s, {u"10000001"_s}},
                                                       {u"咖啡"_s, {}},
                                                       {u"1.5L(冰)"_s, {u"10000003"_s}}};
    for (const auto& [text, goods] : texts) {
      f.tname->setText(text);
      f.btnSearch->click();
      EXPECT_EQ(rowsOf(goodsTotals(), {u"g_sn"_s}), goods) << text.toStdString();
    }
  });
}

// "查看明细" shows the goods' lines of the statistics' period, newest first, every cashier's
// under "所有收银员", one cashier's by his whole name; a new period keeps the goods.
TEST_F(PosxsTjTest, DetailOfOneGoodsByCashier) {
  drive.command<TF_Posxs_Tj>(u"posTj"_s, [this](TF_Posxs_Tj& f) {
    drive.next<TF_Posxs_Tjmx>([this](TF_Posxs_Tjmx& d) {
      EXPECT_EQ(d.lblGoods->text(), u"可乐"_s);
      EXPECT_EQ(d.tdate1->date(), QDate(2024, 4, 1));
      EXPECT_EQ(rowsOf(goodsLines(), {u"gl_djh"_s, u"pos_sl"_s, u"a_name"_s}),
                (QStringList{u"XT24041710001|-1|李明华"_s, u"XS24041610001|4|李明华"_s, u"XS24041510001|2|李明"_s}));
      EXPECT_EQ(d.cxGrid1->countText(), u"单据数：3"_s);
      chooseItem(d.comSyy, kLiMing);
      drive.press(d, Qt::Key_F2);
      EXPECT_EQ(rowsOf(goodsLines(), {u"gl_djh"_s}), QStringList{u"XS24041510001"_s});
      d.tdate1->setDate(QDate(2024, 3, 1));
      d.btnSearch->click();
      EXPECT_EQ(rowsOf(goodsLines(), {u"gl_djh"_s}), (QStringList{u"XS24041510001"_s, u"XS24033110001"_s}));
    });
    FormDriver::clickRow(*f.cxGrid1, 0);
    f.btn_Ckmx->click();
    EXPECT_TRUE(passDjh.isEmpty());
  });
}

// The statistics print through postj.fr3; without the right to see sale
// prices the amount is withheld and nothing prints.
TEST_F(PosxsTjTest, PrintNeedsTheSalePriceRight) {
  layReports({u"postj.fr3"_s});
  QStringList layouts;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    layouts << QFileInfo(report.fileName()).fileName();
    return 0;
  });
  drive.command<TF_Posxs_Tj>(u"posTj"_s, [](TF_Posxs_Tj& f) { f.btn_Prin->click(); });
  canSeePrice = false;
  drive.command<TF_Posxs_Tj>(u"posTj"_s, [](TF_Posxs_Tj& f) {
    EXPECT_TRUE(f.cxGrid1->isColumnWithheld(u"zje"_s));
    EXPECT_FALSE(f.btn_Prin->isEnabled());
    f.btn_Prin->click();
  });
  EXPECT_EQ(layouts, QStringList{u"postj.fr3"_s});
}

}  // namespace
