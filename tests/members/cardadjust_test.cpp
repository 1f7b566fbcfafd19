// The member list's small dialogs on its current member: the card change with its old
// password, the password change, and the points and consumption moved by a signed amount
// with their log lines; each found again in the list afterwards.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/password.h"
#include "core/posting/postingdb.h"
#include "members/list/cardadjustments.h"
#include "tests/members/memberdialogsfixture.h"

using namespace Qt::StringLiterals;

namespace {

class CardAdjustTest : public MemberDialogsTest {
 protected:
  void SetUp() override {
    MemberDialogsTest::SetUp();
    pointLevels();
    addMember(u"100002"_s, u"A01"_s, u"张三"_s, u"100003"_s);
    addMember(u"100003"_s, u"B01"_s, u"李四"_s);
    execSql(u"update jxc_hyxx set hy_jf = 120, hy_zjf = 300, hy_zje = 100, hy_zhje = 55 where hy_sn = '100002'"_s);
    setPassword(u"100002"_s, u"123"_s);
  }
  static QString storedPassword(const QString& sn) {
    return value(u"select hy_mm from jxc_hyxx where hy_sn = :sn"_s, {{u"sn"_s, sn}});
  }
  static QString label(const qui::BaseForm& d, const QString& column) {
    return d.control<QLabel>(u"l_"_s + column)->text();
  }
};

TEST_F(CardAdjustTest, ACardChangeNeedsTheOldPasswordAndAFreeNumberAndKeepsTheMember) {
  const QString logsBefore = value(u"select count(*) from jxc_log"_s);
  openList([&](TF_Hygl& list) {
    choose(list, u"A01"_s);
    runner.expect<TF_Hygl_Hk>([&](TF_Hygl_Hk& d) {
      EXPECT_EQ(d.windowTitle(), u"会员换卡"_s);
      EXPECT_EQ(label(d, u"hy_bh"_s) + label(d, u"hy_name"_s) + label(d, u"hl_name"_s) + label(d, u"hy_jf"_s) +
                    label(d, u"hy_zhje"_s),
                u"A01张三银卡12055.00"_s);
      EXPECT_EQ(FormDriver::focused(d), d.tbh);
      struct Refused {
        QString card, oldPassword, password, confirmation, message;
      };
      const QList<Refused> refusals{
          {u"  "_s, u"123"_s, {}, {}, u"会员编号必须填写！"_s},
          {u"C01"_s, u"123"_s, u"a"_s, u"b"_s, u"两次密码输入不一致！"_s},
          {u"C01"_s, u"12"_s, {}, {}, u"旧卡密码不正确！"_s},
          {u"B01"_s, u"123"_s, {}, {}, u"会员编号不能重复！"_s},
      };
      for (const Refused& r : refusals) {
        d.tbh->setText(r.card);
        d.toldmm->setText(r.oldPassword);
        d.tmm->setText(r.password);
        d.tmm1->setText(r.confirmation);
        prompts.expectMessage(r.message);
        FormDriver::press(d, Qt::Key_F5);
        EXPECT_TRUE(d.isVisible()) << r.message.toStdString();
      }
      EXPECT_EQ(value(u"select hy_bh from jxc_hyxx where hy_sn = '100002'"_s), u"A01"_s);
      d.tbh->setText(u" C01 "_s);
      d.tmm->setText(u"abc"_s);
      d.tmm1->setText(u"abc "_s);
      prompts.expectMessage(u"换卡成功！"_s);
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible());
    });
    list.mnuHk->trigger();
    EXPECT_EQ(list.cxGrid1->query()->field(u"hy_bh"_s).asText(), u"C01"_s) << "the list stands on the member again";
  });
  EXPECT_EQ(rows(u"select hy_sn, hy_bh, hy_jf, hy_zhje from jxc_hyxx where hy_name = '张三'"_s),
            QStringList{u"100002|C01|120|55"_s});
  const QString stored = storedPassword(u"100002"_s);
  EXPECT_TRUE(isPasswordHash(stored));
  EXPECT_TRUE(memberPasswordMatches(u"abc"_s, stored));
  EXPECT_EQ(value(u"select count(*) from jxc_log"_s), logsBefore) << "a card change writes no log line";
}

TEST_F(CardAdjustTest, ACardWithoutPasswordKeepsItsOwnNumberAndThePasswordDialogSetsOrClearsIt) {
  openList([&](TF_Hygl& list) {
    choose(list, u"B01"_s);
    runner.expect<TF_Hygl_Hk>([&](TF_Hygl_Hk& d) {
      d.tbh->setText(u"B01"_s);
      prompts.expectMessage(u"换卡成功！"_s);
      FormDriver::press(d, Qt::Key_F5);
    });
    list.mnuHk->trigger();
    EXPECT_EQ(storedPassword(u"100003"_s), QString());

    choose(list, u"A01"_s);
    runner.expect<TF_Hygl_Pwd>([&](TF_Hygl_Pwd& d) {
      EXPECT_EQ(label(d, u"hy_bh"_s) + label(d, u"hh_name"_s), u"A01不优惠"_s);
      EXPECT_EQ(FormDriver::focused(d), d.hy_mm);
      FormDriver::type(d, u"x1"_s);
      FormDriver::press(d, Qt::Key_Return);
      EXPECT_EQ(FormDriver::focused(d), d.hy_mm1) << "Enter moves to the confirmation";
      FormDriver::type(d, u"x2"_s);
      prompts.expectMessage(u"两次密码输入不一致！"_s);
      FormDriver::press(d, Qt::Key_F5);
      d.hy_mm1->setText(u"x1"_s);
      prompts.expectMessage(u"密码修改成功"_s);
      FormDriver::press(d, Qt::Key_F5);
    });
    list.mnuPwd->trigger();
    EXPECT_TRUE(memberPasswordMatches(u"x1"_s, storedPassword(u"100002"_s)));
    runner.expect<TF_Hygl_Pwd>([&](TF_Hygl_Pwd& d) {
      EXPECT_TRUE(d.hy_mm->text().isEmpty()) << "each showing starts empty";
      prompts.expectMessage(u"密码修改成功"_s);
      FormDriver::press(d, Qt::Key_F5);
    });
    list.mnuPwd->trigger();
  });
  EXPECT_EQ(storedPassword(u"100002"_s), QString()) << "two empty boxes clear the password";
}

TEST_F(CardAdjustTest, PointsMoveBothCountsAndTheLevelFollowsTheTotalWhateverTheUpgradeFlag) {
  struct Case {
    int added;
    QString after;  // hy_jf|hy_zjf|hl_sn
    QString log;
  };
  const QList<Case> cases{
      {-50, u"70|250|100003"_s, u"修改会员积分‘A01，张三’，原积分：120，增加积分：-50"_s},
      {300, u"370|550|100004"_s, u"修改会员积分‘A01，张三’，原积分：70，增加积分：300"_s},
      {600, u"970|1150|100001"_s, u"修改会员积分‘A01，张三’，原积分：370，增加积分：600"_s},  // no range holds it
  };
  openList([&](TF_Hygl& list) {
    for (const Case& c : cases) {
      choose(list, u"A01"_s);
      runner.expect<TF_Hygl_Jf>([&](TF_Hygl_Jf& d) {
        EXPECT_EQ(d.tjf->value(), 0);
        EXPECT_EQ(FormDriver::focused(d), d.tjf);
        d.tjf->setValue(c.added);
        FormDriver::press(d, Qt::Key_F5);
        EXPECT_FALSE(d.isVisible());
      });
      list.mnuJf->trigger();
      EXPECT_EQ(rows(u"select hy_jf, hy_zjf, hl_sn from jxc_hyxx where hy_sn = '100002'"_s), QStringList{c.after});
      EXPECT_EQ(lastLog(), c.log);
      EXPECT_EQ(list.cxGrid1->query()->field(u"hy_bh"_s).asText(), u"A01"_s);
    }
    const QString logs = value(u"select count(*) from jxc_log"_s);
    runner.expect<TF_Hygl_Jf>([&](TF_Hygl_Jf& d) { FormDriver::press(d, Qt::Key_F5); });
    list.mnuJf->trigger();
    EXPECT_EQ(value(u"select count(*) from jxc_log"_s), logs) << "0 closes without a change";
  });
  EXPECT_EQ(value(u"select hy_sj from jxc_hyxx where hy_sn = '100002'"_s), u"0"_s);
}

TEST_F(CardAdjustTest, ConsumptionMovesAloneAndTheLogNamesTheOldValue) {
  openList([&](TF_Hygl& list) {
    choose(list, u"A01"_s);
    runner.expect<TF_Hygl_Je>([&](TF_Hygl_Je& d) {
      EXPECT_EQ(label(d, u"hy_zje"_s), u"100.00"_s);
      FormDriver::press(d, Qt::Key_F5);
    });
    list.mnuJe->trigger();
    EXPECT_EQ(value(u"select count(*) from jxc_log where log_note like '修改会员消费金额%'"_s), u"0"_s);
    runner.expect<TF_Hygl_Je>([&](TF_Hygl_Je& d) {
      d.tjf->setValue(-30.5);
      FormDriver::press(d, Qt::Key_F5);
    });
    list.mnuJe->trigger();
  });
  EXPECT_EQ(rows(u"select hy_zje, hy_jf, hy_zjf, hy_zhje, hl_sn from jxc_hyxx where hy_sn = '100002'"_s),
            QStringList{u"69.5|120|300|55|100003"_s});
  EXPECT_EQ(lastLog(), u"修改会员消费金额‘A01，张三’，原消费金额：100，增加消费金额：-30.50"_s);
  // 69.5 - 69.4 in binary numbers is 0.0999999999999943: the consumption stored is 0.1.
  openList([&](TF_Hygl& list) {
    choose(list, u"A01"_s);
    runner.expect<TF_Hygl_Je>([&](TF_Hygl_Je& d) {
      d.tjf->setValue(-69.4);
      FormDriver::press(d, Qt::Key_F5);
    });
    list.mnuJe->trigger();
  });
  EXPECT_EQ(posting::num(posting::value(u"select hy_zje from jxc_hyxx where hy_sn = '100002'"_s)), 0.1);
}

}  // namespace
