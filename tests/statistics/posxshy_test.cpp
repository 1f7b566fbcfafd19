// The member consumption statistics over the tills of the test shop: the member's tickets
// (not the walk-in sale nor the suspended ticket) with their split and points, the lines of the
// ticket clicked, the kind kept across openings, the member search, and the ledger rows posted
// under the tickets with their margin.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "statistics/posxshy.h"
#include "tests/statistics/tillshop.h"

using namespace Qt::StringLiterals;

namespace {

qdb::Query& memberTickets() { return F_DataModule->Q_Hyxftj; }
qdb::Query& memberLines() { return F_DataModule->Q_Hyxftj1; }
qdb::Query& memberLedger() { return F_DataModule->Q_Hyxftj2; }

class PosxsHyTest : public TillShopTest {};

// The tickets that carry a member, newest first, the return as "销售退货单" with its amounts
// and points negated; the first ticket's lines under them, a click on another shows its
// lines, the arrow keys alone do not.
TEST_F(PosxsHyTest, MembersTicketsAndTheLinesOfTheTicketClicked) {
  drive.command<TF_Posxs_Hy>(u"posHy"_s, [](TF_Posxs_Hy& f) {
    EXPECT_EQ(rowsOf(memberTickets(), {u"gl_djh"_s, u"dlx"_s, u"hy_bh"_s, u"hl_name"_s, u"pos_sfje"_s, u"pos_bcjf"_s}),
              (QStringList{u"XS24041810001|商品销售单|VIP001|初级会员|18|18"_s,
                           u"XT24041710001|销售退货单|VIP001|初级会员|-4.5|-4"_s,
                           u"XS24041610001|商品销售单|VIP001|初级会员|18|18"_s}));
    EXPECT_EQ(f.cxGrid1->countText(), u"单据数：3"_s);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"pos_bcjf"_s), 32);
    EXPECT_DOUBLE_EQ(f.cxGrid1->sum(u"pos_yfje"_s), 31.5);
    EXPECT_EQ(f.lblMx->text(), u"单据的详细信息：XS24041810001  商品销售单"_s);
    EXPECT_EQ(rowsOf(memberLines(), {u"g_name"_s, u"pos_sl"_s}), (QStringList{u"橙汁|3"_s, u"毛巾(赠品)|1"_s}));
    EXPECT_EQ(f.cxGrid2->countText(), u"商品数：2"_s);
    FormDriver::moveToRow(*f.cxGrid1, 2);
    EXPECT_EQ(memberLines().recordCount(), 2);
    FormDriver::clickRow(*f.cxGrid1, 1);
    EXPECT_EQ(f.lblMx->text(), u"单据的详细信息：XT24041710001  销售退货单"_s);
    EXPECT_EQ(rowsOf(memberLines(), {u"g_name"_s, u"pos_sl"_s}), QStringList{u"可乐|-1"_s});
  });
}

// The kind chosen holds after the form is closed and opened again until "所有单据" is chosen;
// the member is found by the end of the mobile number too, and by level.
TEST_F(PosxsHyTest, KindMemberAndLevel) {
  drive.command<TF_Posxs_Hy>(u"posHy"_s, [](TF_Posxs_Hy& f) {
    f.itemReturns->trigger();
    EXPECT_EQ(rowsOf(memberTickets(), {u"gl_djh"_s}), QStringList{u"XT24041710001"_s});
  });
  drive.command<TF_Posxs_Hy>(u"posHy"_s, [this](TF_Posxs_Hy& f) {
    EXPECT_EQ(rowsOf(memberTickets(), {u"gl_djh"_s}), QStringList{u"XT24041710001"_s});
    f.itemAll->trigger();
    EXPECT_EQ(memberTickets().recordCount(), 3);
    const QList<std::pair<QString, int>> keys{{u"1234"_s, 3}, {u"陈"_s, 3}, {u"CH"_s, 3}, {u"VIP002"_s, 0}};
    for (const auto& [key, count] : keys) {
      f.thy->setText(key);
      f.btnSearch->click();
      EXPECT_EQ(memberTickets().recordCount(), count) << key.toStdString();
    }
    f.thy->clear();
    chooseItem(f.comHyjb, u"普通会员"_s);
    drive.press(f, Qt::Key_F2);
    EXPECT_EQ(memberTickets().recordCount(), 0);
    EXPECT_FALSE(memberLines().isOpen());
  });
}

// The ledger tab lists every ledger row posted under a member's ticket with its margin rate,
// 0 where the amount is 0 (the gift); profit and margin need both rights.
TEST_F(PosxsHyTest, LedgerRowsOfTheMembersTickets) {
  drive.command<TF_Posxs_Hy>(u"posHy"_s, [](TF_Posxs_Hy& f) {
    f.cxPage->setCurrentWidget(f.cxTab2);
    EXPECT_EQ(rowsOf(memberLedger(), {u"gl_djh"_s, u"g_name"_s, u"gl_sl"_s, u"gl_zje"_s, u"gl_lr"_s, u"lrl"_s}),
              (QStringList{u"XS24041810001|橙汁|3|18|9|50"_s, u"XS24041810001|毛巾(赠品)|1|0|-6|0"_s,
                           u"XT24041710001|可乐|-1|-4.5|-2.3|51.11"_s, u"XS24041610001|可乐|4|18|9.2|51.11"_s}));
    EXPECT_EQ(f.currentGrid(), f.cxGrid3);
  });
  canSeeCost = false;
  drive.command<TF_Posxs_Hy>(u"posHy"_s, [](TF_Posxs_Hy& f) {
    for (const QString& column : {u"gl_lr"_s, u"lrl"_s}) EXPECT_TRUE(f.cxGrid3->isColumnWithheld(column));
    EXPECT_FALSE(f.cxGrid3->isColumnWithheld(u"gl_zje"_s));
    EXPECT_TRUE(f.btn_Ckdj->isEnabled());
  });
}

}  // namespace
