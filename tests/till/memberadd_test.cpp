// The member add dialog from the till's menu: the back office's dialog and payment window,
// the opening top-up booked under the cashier, and the till's own confirmation.
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "members/cards/hygledit.h"
#include "members/cards/hyglsf.h"
#include "tests/till/tillfixture.h"

using namespace Qt::StringLiterals;

namespace {

class TillMemberAddTest : public TillTest {};

TEST_F(TillMemberAddTest, TheMenuAddsAMemberWhoseOpeningTopUpIsTheCashiers) {
  openTill([&](TF_PosMainForm& till) {
    // The stored value of a member the cashier has attached stays the till's.
    passKey = u"35.5"_s;
    runner.expect<TF_Hygl_Add>([&](TF_Hygl_Add& d) {
      d.hy_bh->setText(u"T001"_s);
      d.hy_name->setText(u"前台会员"_s);
      d.hy_zhje->setValue(50);
      runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) { FormDriver::press(sf, Qt::Key_F5); });
      FormDriver::press(d, Qt::Key_F5);
    });
    prompts.expectMessage(u"会员添加成功！"_s);
    press(till, Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(till.PopupMenu1->isVisible());
    QTest::keyClick(till.PopupMenu1, Qt::Key_T);
    EXPECT_EQ(passKey, u"35.5"_s);
    EXPECT_EQ(callerForm, u""_s);
    prompts.verifyDone();
    prompts.answer(u"是否要退出POS系统？"_s, true);
    press(till, Qt::Key_Escape);
  });
  EXPECT_EQ(value(u"select hy_zhje from jxc_hyxx where hy_bh = 'T001'"_s), u"50"_s);
  EXPECT_EQ(value(u"select a_name from jxc_hyxf where xf_je = 50"_s), kCashier);
  EXPECT_EQ(value(u"select a_name from jxc_xjyh where xj_dlx = '会员开户时充值' and xj_je = 50"_s), kCashier);
}

}  // namespace
