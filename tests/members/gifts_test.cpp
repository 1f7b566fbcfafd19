// Gifts for points: a member redeems from the member list with the gift picked by typing, a
// walk-in customer only gifts of 0 points, the refusals, the rows a redemption writes worked
// out by hand (header, points, expense, ledger with its cost walk, stock, log), the undo of
// its lines, the records' search, and the gift list kept in the gift management.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "members/cards/dhzp.h"
#include "members/gifts/zpgl.h"
#include "members/gifts/zpglsele.h"
#include "tests/members/memberdialogsfixture.h"

using namespace Qt::StringLiterals;

namespace {

// Fixture that seeds gifts, stock and two members so that each refusal and each sum has a row to
// show it. The tests redeem through the gift dialog, reached from the member list or from the gift
// management, and then read every table a redemption touches. Dialog bodies and prompts are
// registered before the click or key that triggers them.
class GiftsTest : public MemberDialogsTest {
 protected:
  // The base set-up comes first, since the rows below need its tables and are read together with
  // its warehouses and built-in member.
  void SetUp() override {
    MemberDialogsTest::SetUp();
    // Z1 costs 50 points and 12.5 in money, Z2 neither. Z3 has less than one piece. Z5 has g_sy 0
    // and is not yet on the gift list; G1 has g_iszp 0 and appears in neither list of the gift
    // management.
    execSql(
        u"insert into jxc_goods (g_sn, g_name, g_jm, g_pjjj, g_kc, g_jy, g_iszp, g_sy, g_zpjf, dw_name, gg_name, "
        "color_name, g_sccs, g_bz) values "
        "('Z1', '保温杯', 'BWB', 12.5, 10, 0, 1, 1, 50, '个', '500ml', '白', '杯厂', ''), "
        "('Z2', '钥匙扣', 'YSK', 0, 5, 0, 1, 1, 0, '个', '', '', '', ''), "
        "('Z3', '雨伞', 'YS', 8, 0.5, 0, 1, 1, 30, '把', '', '', '', ''), "
        "('Z4', '台灯', 'TD', 40, 2, 0, 1, 1, 20, '台', '', '', '', ''), "
        "('Z5', '毛巾', 'MJ', 3, 9, 0, 1, 0, 0, '条', '', '', '厂', '纯棉'), "
        "('G1', '可乐', 'KL', 2, 50, 0, 0, 0, 0, '瓶', '', '', '', '')"_s);
    // Z4 lies in warehouse 100002 alone, so the dialog for 100001 must not offer it. Z5 gets no
    // stock row at all.
    execSql(
        u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl, kc_xssl, kc_cbj) values ('Z1', '100001', 10, 10, 0, "
        "12.5), ('Z2', '100001', 5, 5, 0, 0), ('Z3', '100001', 0.5, 0.5, 0, 8), ('Z4', '100002', 2, 2, 0, 40), "
        "('G1', '100001', 50, 50, 0, 2)"_s);
    // Z1's opening stock, so the redemption's row continues its running stock.
    execSql(
        u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, gl_sl, gl_dj, gl_zje, ck_sn, gl_sqsl, gl_sqje, "
        "gl_kc, gl_pjjj, gl_kczje) values ('qc', '', '2026-12-01', 'Z1', 10, 12.5, 125, '100001', 0, 0, 10, 12.5, "
        "125)"_s);
    addMember(u"100002"_s, u"A01"_s, u"张三"_s);
    addMember(u"100003"_s, u"B01"_s, u"李四"_s);
    // 100 points are exactly two pieces of Z1, which tests the limit itself. The 400 in hy_zjf
    // must survive redeeming.
    execSql(u"update jxc_hyxx set hy_jf = 100, hy_zjf = 400, hy_mobile = '13800000001' where hy_sn = '100002'"_s);
    // 60 points pay for one Z1 and leave 10.
    execSql(u"update jxc_hyxx set hy_jf = 60 where hy_sn = '100003'"_s);
  }
  // Reads the query behind the grid in its current order, so comparisons also check sorting and
  // filtering.
  static QStringList cells(const qui::DataGrid& grid, const QString& column) {
    QStringList values;
    for (int r = 0; r < grid.recordCount(); ++r) values << grid.query()->value(r, column).toString();
    return values;
  }
  // Writes each line as goods number×pieces=points, so one comparison covers the goods, the
  // merging of lines and the sums.
  static QStringList lines(const TF_Dhzp& d) {
    QStringList out;
    for (int r = 0; r < d.cxGrid->recordCount(); ++r)
      out << d.cxGrid->query()->value(r, u"g_sn"_s).toString() + u"×"_s +
                 d.cxGrid->query()->value(r, u"dh_sl"_s).toString() + u"="_s +
                 d.cxGrid->query()->value(r, u"dh_jf"_s).toString();
    return out;
  }
  // F2, the text typed into the gift name, Enter: the picker's first row taken.
  static void pickGift(TF_Dhzp& d, const QString& typed) {
    FormDriver::press(d, Qt::Key_F2);
    FormDriver::type(d, typed);
    FormDriver::press(d, Qt::Key_Return);
  }
  // Redeems from the gift management's "兑换赠品".
  void inGiftManagement(std::function<void(TF_Zpgl&)> body) { drive.command<TF_Zpgl>(u"zpgl"_s, std::move(body)); }
};

TEST_F(GiftsTest, AMemberRedeemsExactlyTheirPointsAndTheRedemptionIsBookedAsWorkedOut) {
  openList([&](TF_Hygl& list) {
    choose(list, u"A01"_s);
    // The body waits for btnDhzp, clicked after it; the member chosen in the list is the one the
    // dialog opens with.
    runner.expect<TF_Dhzp>([&](TF_Dhzp& d) {
      EXPECT_EQ(d.windowTitle(), u"兑换赠品"_s);
      // The number is made of DH, the day as 261216 and a counter that begins at 10001 and goes up
      // with each saved redemption.
      EXPECT_EQ(d.ldjh->text(), u"DH26121610001"_s);
      EXPECT_EQ(d.thybh->text(), u"A01"_s) << "the list hands its member over";
      EXPECT_EQ(d.lhybh->text() + d.lhyname->text() + d.lhlname->text() + d.lhyjf->text(), u"A01张三普通会员100"_s);
      EXPECT_EQ(d.comCk->currentText(), u"主仓库"_s);
      EXPECT_EQ(FormDriver::focused(d), d.tzpmc);
      d.btnZp->click();
      EXPECT_TRUE(d.pnlZp->isVisible());
      EXPECT_EQ(cells(*d.cxGridZp, u"g_sn"_s), (QStringList{u"Z1"_s, u"Z2"_s, u"Z3"_s}))
          << "only gifts on the list with a stock row in the warehouse";
      FormDriver::press(d, Qt::Key_Escape);
      EXPECT_FALSE(d.pnlZp->isVisible());
      EXPECT_TRUE(d.isVisible()) << "Esc hides the picker first";
      // Z3 has 0.5 in stock, less than the one piece a pick takes. The gift is refused on picking
      // and the typed text is cleared.
      prompts.expectMessage(u"该赠品数量不足，不能兑换！"_s);
      pickGift(d, u"雨伞"_s);
      EXPECT_TRUE(d.tzpmc->text().isEmpty());
      // Part of the name and the lower-case short code both find Z1. Two pieces at 50 use up all
      // 100 points, and spending exactly the balance is allowed.
      pickGift(d, u"保温"_s);
      pickGift(d, u"bwb"_s);
      EXPECT_EQ(lines(d), QStringList{u"Z1×2=100"_s}) << "the same gift twice is one line of two pieces";
      EXPECT_FALSE(d.comCk->isEnabled()) << "the warehouse is fixed while lines exist";
      prompts.expectMessage(u"赠品兑换成功！"_s);
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(d.ldjh->text(), u"DH26121610002"_s) << "afresh, the member looked up again";
      EXPECT_EQ(d.lhyjf->text(), u"0"_s);
      EXPECT_TRUE(lines(d).isEmpty());
      EXPECT_TRUE(d.comCk->isEnabled());
      // Typing the goods number works too. The points are checked on saving and not on picking, so
      // the line gets in and F5 is what fails against a balance of 0.
      pickGift(d, u"Z1"_s);
      prompts.expectMessage(u"积分不足，不能兑换！"_s);
      FormDriver::press(d, Qt::Key_F5);
      // Saying no keeps the line, which the next prompts need: Esc asks about saving because the
      // document still has a line.
      prompts.answer(u"您确定要删除赠品信息吗！"_s, false);
      FormDriver::press(d, Qt::Key_F3);
      EXPECT_EQ(lines(d), QStringList{u"Z1×1=50"_s});
      // Cancel stays in the dialog, while no closes it and throws the line away.
      prompts.cancel(u"当前单据还未保存，是否保存？"_s);
      FormDriver::press(d, Qt::Key_Escape);
      EXPECT_TRUE(d.isVisible());
      prompts.answer(u"当前单据还未保存，是否保存？"_s, false);
      FormDriver::press(d, Qt::Key_Escape);
      EXPECT_FALSE(d.isVisible());
    });
    list.btnDhzp->click();
  });
  EXPECT_EQ(passKey, QString());
  EXPECT_EQ(value(u"select count(*) from jxc_dhzp where gl_djh = 'DH26121610002'"_s), u"0"_s) << "No drops the lines";
  // One header for the saved redemption, with the fixed test time and the totals of its lines: 2
  // pieces, 100 points.
  EXPECT_EQ(rows(u"select gl_djh, hy_sn, dh_dhrq, dh_sl, dh_jf, dh_note, a_name, ck_sn from jxc_dhd"_s),
            QStringList{u"DH26121610001|100002|2026-12-16 10:00:00|2|100|兑换|admin|100001"_s});
  EXPECT_EQ(rows(u"select gl_djh, g_sn, dh_zpjf, dh_sl, dh_jf, a_name from jxc_dhzp"_s),
            QStringList{u"DH26121610001|Z1|50|2|100|admin"_s});
  EXPECT_EQ(rows(u"select hy_jf, hy_zjf from jxc_hyxx where hy_sn = '100002'"_s), QStringList{u"0|400"_s})
      << "the total points stay";
  // The cost is 2 × 12.5 = 25, booked as a negative amount under the redemption's own number.
  EXPECT_EQ(
      rows(u"select gl_djh, fy_rq, fy_lx, fy_je, u_sn, fy_note, a_name, fy_sc, fy_flag, de_sn, fy_kmmc, fy_chk "
           "from jxc_yyfy"_s),
      QStringList{u"DH26121610001|2026-12-16|费用|-25|"_s + value(u"select u_sn from jxc_user order by id limit 1"_s) +
                  u"|兑换赠品数量 2 的成本费用|admin|费用|1|100001|现金|1"_s});
  // The ledger row takes the goods' texts as they are now and puts the member in the ghs columns.
  // Stock before is 10, pieces 2, stock after 8, at an unchanged average cost of 12.5.
  EXPECT_EQ(rows(u"select gl_flag, gl_kdrq, g_name, dw_name, gg_name, gl_dj, gl_sl, gl_zje, gl_je, gl_sysl, ck_sn, "
                 "ck_name, ghs_sn, ghs_name, a_name, gl_checker, gl_chkrq, gl_note, gl_sqsl, gl_kc, gl_pjjj "
                 "from jxc_goodslist where gl_djh = 'DH26121610001'"_s),
            QStringList{u"dh|2026-12-16|保温杯|个|500ml|12.5|2|25|25|2|100001|主仓库|100002|张三|admin|admin|"
                        "2026-12-16|兑换|10|8|12.5"_s})
      << "the walk continues the opening stock of 10";
  EXPECT_EQ(rows(u"select kc_sl, kc_zsl from jxc_kcsp where g_sn = 'Z1' and ck_sn = '100001'"_s),
            QStringList{u"8|8"_s});
  // The stock is kept twice, per warehouse and on the goods themselves, and both must go down by
  // the same 2 pieces.
  EXPECT_EQ(value(u"select g_kc from jxc_goods where g_sn = 'Z1'"_s), u"8"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_xjyh where gl_djh like 'DH%'"_s), u"0"_s) << "no cash row";
  // The log counts kinds of goods, not pieces: two pieces of Z1 are one kind.
  EXPECT_EQ(value(u"select count(*) from jxc_log where log_note = '增加赠品兑换单DH26121610001，共1种商品'"_s), u"1"_s);
  EXPECT_EQ(value(u"select js_sl from jxc_kcjs where js_rq = '2026-12' and ck_sn = '100001'"_s), u"63.5"_s)
      << "the month's stock of the warehouse: 8 + 5 + 0.5 + 50";
}

// Opened from the gift management, so no member is handed over. The dialog must refuse gifts until
// there is a member or the walk-in box is ticked.
TEST_F(GiftsTest, AWalkInCustomerTakesOnlyGiftsOfNoPointsAndAMemberMustBeFound) {
  inGiftManagement([&](TF_Zpgl& zpgl) {
    runner.expect<TF_Dhzp>([&](TF_Dhzp& d) {
      EXPECT_TRUE(d.thybh->text().isEmpty());
      // Z2 costs no points, yet without a customer even this gift is refused.
      prompts.expectMessage(u"请先选择会员！"_s);
      pickGift(d, u"钥匙"_s);
      FormDriver::press(d, Qt::Key_F6);
      // One digit off A01's mobile number, so the search finds nobody and the field is emptied.
      FormDriver::type(d, u"13800000009"_s);
      prompts.expectMessage(u"该会员信息不存在，请重新输入！"_s);
      FormDriver::press(d, Qt::Key_Return);
      EXPECT_TRUE(d.thybh->text().isEmpty());
      FormDriver::press(d, Qt::Key_F7);
      EXPECT_TRUE(d.chkGk->isChecked());
      EXPECT_FALSE(d.thybh->isEnabled());
      // Z1 costs 50 points and is turned away, Z2 costs 0 and is taken.
      prompts.expectMessage(u"普通顾客只能兑换积分为0的商品！"_s);
      pickGift(d, u"保温"_s);
      pickGift(d, u"钥匙"_s);
      EXPECT_EQ(lines(d), QStringList{u"Z2×1=0"_s});
      // While the quantity panel is open F5 confirms the quantity instead of saving the document.
      // A quantity of 0 keeps the panel open, and Enter confirms 3.
      FormDriver::press(d, Qt::Key_F4);
      EXPECT_TRUE(d.pnlSl->isVisible());
      EXPECT_EQ(d.lslname->text() + d.lyssl->text(), u"钥匙扣1"_s);
      EXPECT_EQ(FormDriver::focused(d), d.tsl);
      d.tsl->setValue(0);
      prompts.expectMessage(u"数量必须大于0！"_s);
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_TRUE(d.pnlSl->isVisible());
      d.tsl->setValue(3);
      FormDriver::press(d, Qt::Key_Return);
      EXPECT_FALSE(d.pnlSl->isVisible());
      EXPECT_EQ(lines(d), QStringList{u"Z2×3=0"_s});
      prompts.expectMessage(u"赠品兑换成功！"_s);
      FormDriver::press(d, Qt::Key_F5);
      // Saving has emptied the document, so Esc closes the dialog without asking.
      FormDriver::press(d, Qt::Key_Escape);
    });
    zpgl.btnDhzp->click();
    EXPECT_EQ(cells(*zpgl.cxGrid1, u"gl_djh"_s), QStringList{u"DH26121610001"_s}) << "searched again after it closes";
    // A walk-in is booked on the built-in member 100001, whose name appears in the records.
    EXPECT_EQ(cells(*zpgl.cxGrid1, u"hy_name"_s), QStringList{u"无卡客户"_s});
  });
  EXPECT_EQ(rows(u"select hy_sn, dh_sl, dh_jf from jxc_dhd"_s), QStringList{u"100001|3|0"_s});
  // 3 pieces at a cost of 0 come to 0, so no expense row is written.
  EXPECT_EQ(value(u"select count(*) from jxc_yyfy"_s), u"0"_s) << "a gift of no cost books no expense";
  EXPECT_EQ(rows(u"select kc_sl, kc_zsl from jxc_kcsp where g_sn = 'Z2'"_s), QStringList{u"2|2"_s});
}

// Both members redeem one Z1 and one Z2, then A01's lines are undone one at a time. B01's
// redemption must come through unchanged except for its running stock.
TEST_F(GiftsTest, UndoingLinesGivesPointsAndStockBackAndTheLastOneTakesTheHeader) {
  openList([&](TF_Hygl& list) {
    for (const QString& member : {u"A01"_s, u"B01"_s}) {
      choose(list, member);
      runner.expect<TF_Dhzp>([&](TF_Dhzp& d) {
        pickGift(d, u"保温"_s);
        pickGift(d, u"钥匙"_s);
        prompts.expectMessage(u"赠品兑换成功！"_s);
        FormDriver::press(d, Qt::Key_F5);
      });
      list.btnDhzp->click();
    }
  });
  // One Z1 each at 50 points: 100 - 50 = 50 and 60 - 50 = 10. Z2 adds nothing.
  EXPECT_EQ(rows(u"select hy_jf from jxc_hyxx where hy_sn in ('100002', '100003') order by hy_sn"_s),
            (QStringList{u"50"_s, u"10"_s}));
  inGiftManagement([&](TF_Zpgl& zpgl) {
    // The search opens with the first of the current month, so the redemptions of the 16th are
    // found without setting dates.
    EXPECT_EQ(zpgl.period.from->date(), QDate(2026, 12, 1));
    EXPECT_EQ(cells(*zpgl.cxGrid1, u"g_sn"_s), (QStringList{u"Z2"_s, u"Z1"_s, u"Z2"_s, u"Z1"_s})) << "newest first";
    zpgl.tKey->setText(u"张"_s);
    FormDriver::press(zpgl, Qt::Key_F2);
    EXPECT_EQ(cells(*zpgl.cxGrid1, u"hy_bh"_s), (QStringList{u"A01"_s, u"A01"_s})) << "only that member's lines";
    // The two keys narrow the search together: A01 has two lines, and the goods' short code leaves
    // one. Row 0 is then certain to be A01's Z1.
    zpgl.tgkey->setText(u"bwb"_s);
    FormDriver::press(zpgl, Qt::Key_F2);
    EXPECT_EQ(cells(*zpgl.cxGrid1, u"g_name"_s), QStringList{u"保温杯"_s});
    FormDriver::clickRow(*zpgl.cxGrid1, 0);
    prompts.answer(u"您确定要删除该兑换商品信息吗！"_s, true);
    zpgl.btnDel->click();
    // The list is searched again with the same keys, which now match nothing.
    EXPECT_EQ(zpgl.cxGrid1->recordCount(), 0);
  });
  // The first header goes from 2 pieces and 50 points to 1 piece and 0 points; B01's keeps its
  // totals.
  EXPECT_EQ(rows(u"select gl_djh, dh_sl, dh_jf from jxc_dhd order by gl_djh"_s),
            (QStringList{u"DH26121610001|1|0"_s, u"DH26121610002|2|50"_s}))
      << "the header keeps its other line, with lowered totals";
  EXPECT_EQ(value(u"select hy_jf from jxc_hyxx where hy_sn = '100002'"_s), u"100"_s);
  // 10 less one piece each for two members is 8, and the piece given back makes 9.
  EXPECT_EQ(rows(u"select kc_sl, kc_zsl from jxc_kcsp where g_sn = 'Z1'"_s), QStringList{u"9|9"_s});
  EXPECT_EQ(value(u"select g_kc from jxc_goods where g_sn = 'Z1'"_s), u"9"_s);
  // B01's row followed A01's and so ran from 9 to 8. With A01's row gone it has to be recalculated
  // from 10 to 9.
  EXPECT_EQ(rows(u"select gl_djh, gl_sqsl, gl_kc from jxc_goodslist where gl_flag = 'dh' and g_sn = 'Z1'"_s),
            QStringList{u"DH26121610002|10|9"_s})
      << "the undone row is deleted and the walk runs on without it";
  // A01's expense drops to 0 and its row disappears; B01's one piece at 12.5 remains.
  EXPECT_EQ(rows(u"select gl_djh, fy_je from jxc_yyfy order by gl_djh"_s), QStringList{u"DH26121610002|-12.5"_s})
      << "the undone pieces' cost leaves the expense";

  // A01 has just the Z2 line left, so this undo reaches the case where the header has nothing more
  // to hold.
  inGiftManagement([&](TF_Zpgl& zpgl) {
    zpgl.tKey->setText(u"A01"_s);
    FormDriver::press(zpgl, Qt::Key_F2);
    ASSERT_EQ(zpgl.cxGrid1->recordCount(), 1);
    FormDriver::clickRow(*zpgl.cxGrid1, 0);
    prompts.answer(u"您确定要删除该兑换商品信息吗！"_s, true);
    zpgl.btnDel->click();
  });
  EXPECT_EQ(value(u"select count(*) from jxc_dhd where gl_djh = 'DH26121610001'"_s), u"0"_s)
      << "the only line left takes its header along";
  // 5 less two pieces is 3, plus the one given back makes 4.
  EXPECT_EQ(rows(u"select kc_sl from jxc_kcsp where g_sn = 'Z2'"_s), QStringList{u"4"_s});
}

// Moves Z5 onto the gift list, changes its points and takes Z1 off again. A place on the list is
// g_sy 1, and g_zpjf holds the points.
TEST_F(GiftsTest, TheGiftListTakesGoodsWithTheirPointsAndGivesThemBack) {
  inGiftManagement([&](TF_Zpgl& zpgl) {
    zpgl.cxPage->setCurrentIndex(1);
    // Deleting belongs to the redemption records, so the button is hidden on this page.
    EXPECT_FALSE(zpgl.btnDel->isVisible());
    EXPECT_EQ(cells(*zpgl.cxGridGoods, u"g_sn"_s), QStringList{u"Z5"_s});
    // Z4 is listed here although the redemption dialog leaves it out: this list does not depend on
    // a warehouse.
    EXPECT_EQ(cells(*zpgl.cxGridGift, u"g_sn"_s), (QStringList{u"Z1"_s, u"Z2"_s, u"Z3"_s, u"Z4"_s}));
    // The filter works while the text changes, without a key, and finds the short code MJ in lower
    // case.
    zpgl.tFilter->setText(u"xx"_s);
    EXPECT_EQ(zpgl.cxGridGoods->recordCount(), 0);
    zpgl.tFilter->setText(u"mj"_s);
    ASSERT_EQ(zpgl.cxGridGoods->recordCount(), 1);
    // Registered before the double click that opens it. The refused -1 leaves the dialog open, and
    // 15 is then saved with F5.
    runner.expect<TF_Zpgl_Sele>([&](TF_Zpgl_Sele& d) {
      EXPECT_EQ(d.g_sn->text() + d.g_name->text() + d.g_sccs->text() + d.g_kc->text() + d.g_bz->text(),
                u"Z5毛巾厂9纯棉"_s);
      EXPECT_EQ(d.tjf->value(), 0);
      d.tjf->setValue(-1);
      prompts.expectMessage(u"积分不能为负数！"_s);
      FormDriver::press(d, Qt::Key_F5);
      d.tjf->setValue(15);
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible());
    });
    FormDriver::doubleClickRow(*zpgl.cxGridGoods, 0);
    EXPECT_EQ(zpgl.cxGridGoods->recordCount(), 0);
    // The row is looked up because the list's order is not assumed, and the assertion stops the
    // test before a click on a missing row.
    const int z5 = FormDriver::rowOf(*zpgl.cxGridGift, u"g_sn"_s, u"Z5"_s);
    ASSERT_GE(z5, 0);
    FormDriver::clickRow(*zpgl.cxGridGift, z5);
    // The same dialog serves the change: it opens with the stored 15, and its OK button saves as
    // F5 did.
    runner.expect<TF_Zpgl_Sele>([&](TF_Zpgl_Sele& d) {
      EXPECT_EQ(d.tjf->value(), 15);
      d.tjf->setValue(20);
      d.btnOK->click();
    });
    zpgl.btnModi->click();
    EXPECT_EQ(rows(u"select g_zpjf, g_sy from jxc_goods where g_sn = 'Z5'"_s), QStringList{u"20|1"_s});
    FormDriver::clickRow(*zpgl.cxGridGift, FormDriver::rowOf(*zpgl.cxGridGift, u"g_sn"_s, u"Z1"_s));
    prompts.answer(u"您确定要撤销该赠品信息吗！"_s, true);
    zpgl.btnUndo->click();
    EXPECT_EQ(cells(*zpgl.cxGridGift, u"g_sn"_s), (QStringList{u"Z2"_s, u"Z3"_s, u"Z4"_s, u"Z5"_s}));
  });
  // Taking a gift off the list resets its 50 points as well as the flag, so a later return starts
  // from 0.
  EXPECT_EQ(rows(u"select g_zpjf, g_sy from jxc_goods where g_sn = 'Z1'"_s), QStringList{u"0|0"_s});
}

}  // namespace
