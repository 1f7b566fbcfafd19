// The top-up from the till's menu: the back office's top-up dialog and payment window, the
// movement and cash row booked under the cashier, and the attached member's new balance shown.
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "core/posting/postingdb.h"
#include "members/cards/hyglsf.h"
#include "members/cards/hyxf.h"
#include "tests/till/memberfixture.h"

using namespace Qt::StringLiterals;

namespace {

class TillMemberTopUpTest : public TillTest {};

TEST_F(TillMemberTopUpTest, TheMenuTopsUpTheAttachedMemberAndShowsItsNewBalance) {
  execSql(
      u"insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hl_sn, hh_sn, hy_jf, hy_zjf, hy_zhje, hy_sj, hy_qx, hy_status) "
      "values ('100002', 'T001', '前台会员', '100001', '100001', 0, 0, 12, 0, 0, 1)"_s);
  openTill([&](TF_PosMainForm& till) {
    prompts.expectMessage(u"请先选中会员，然后才能充值！"_s);
    press(till, Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(till.PopupMenu1, Qt::Key_U);
    attachMemberAtTill(drive, till, u"T001"_s, {});
    runner.expect<TF_Hyxf>([&](TF_Hyxf& d) {
      EXPECT_EQ(d.hy_name->text(), u"前台会员"_s);
      d.tje->setValue(30);
      runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) { FormDriver::press(sf, Qt::Key_F5); });
      FormDriver::press(d, Qt::Key_F5);
    });
    prompts.expectMessage(u"会员充值成功！"_s);
    press(till, Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(till.PopupMenu1, Qt::Key_U);
    EXPECT_EQ(till.hy_zhye->text(), u"42.00"_s);
    prompts.verifyDone();
    prompts.answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
  });
  EXPECT_EQ(value(u"select a_name from jxc_hyxf where xf_je = 30"_s), kCashier);
  EXPECT_EQ(value(u"select a_name from jxc_xjyh where xj_dlx = '储值卡续费' and xj_je = 30"_s), kCashier);
}

// A card emptied by a program of before the rounding holds a residue: shown as 0, and the
// top-ups of 0.1 and 0.2 that follow leave exactly 0.3 on it.
TEST_F(TillMemberTopUpTest, AResidueOnTheCardShowsAsZeroAndTopUpsInTenthsAddUpExactly) {
  execSql(
      u"insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hl_sn, hh_sn, hy_jf, hy_zjf, hy_zhje, hy_sj, hy_qx, hy_status) "
      "values ('100002', 'T001', '前台会员', '100001', '100001', 0, 0, 5.55e-17, 0, 0, 1)"_s);
  openTill([&](TF_PosMainForm& till) {
    attachMemberAtTill(drive, till, u"T001"_s, {});
    EXPECT_EQ(till.hy_zhye->text(), u"0.00"_s);
    for (const double paid : {0.1, 0.2}) {
      runner.expect<TF_Hyxf>([&](TF_Hyxf& d) {
        d.tje->setValue(paid);
        runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) { FormDriver::press(sf, Qt::Key_F5); });
        FormDriver::press(d, Qt::Key_F5);
      });
      prompts.expectMessage(u"会员充值成功！"_s);
      press(till, Qt::Key_M, Qt::ControlModifier);
      QTest::keyClick(till.PopupMenu1, Qt::Key_U);
    }
    EXPECT_EQ(till.hy_zhye->text(), u"0.30"_s);
    prompts.verifyDone();
    prompts.answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
  });
  EXPECT_EQ(posting::num(posting::value(u"select hy_zhje from jxc_hyxx where hy_sn = '100002'"_s)), 0.3);
}

}  // namespace
