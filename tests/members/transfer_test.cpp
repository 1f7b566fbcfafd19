// The transfer between cards from the member list: the giving card's password, the receiving
// card picked from the candidates by typing, the two movements under one number worked out by
// hand, the refusals, and the message to the member whose mobile number is on file.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/posting/postingdb.h"
#include "members/cards/topup.h"
#include "members/list/hyglzz.h"
#include "tests/members/memberdialogsfixture.h"

using namespace Qt::StringLiterals;

namespace {

// Takes transfers through the two windows they need, the password prompt and then the transfer
// dialog, and checks both cards' balances and the pair of records left behind. A case changes the
// balances of SetUp where it needs others.
class TransferTest : public MemberDialogsTest {
 protected:
  void SetUp() override {
    MemberDialogsTest::SetUp();
    addMember(u"100002"_s, u"A01"_s, u"张三"_s);
    addMember(u"100003"_s, u"B01"_s, u"李四"_s);
    addMember(u"100004"_s, u"B02"_s, u"王五"_s);
    addMember(u"100005"_s, u"X01"_s, u"无等级"_s, u"999999"_s);
    // A01 gives in most steps. hy_zje differs from hy_zhje on both cards so that a transfer
    // touching the wrong column would show.
    execSql(u"update jxc_hyxx set hy_zhje = 300, hy_zje = 80 where hy_sn = '100002'"_s);
    execSql(u"update jxc_hyxx set hy_zhje = 20.5, hy_zje = 7, hy_mobile = '13900000003' where hy_sn = '100003'"_s);
    // A01 alone gets a password; the cases with B02 as the giver pass the prompt with an empty
    // box.
    setPassword(u"100002"_s, u"8888"_s);
  }
  // The card's stored value as the file holds it, every binary digit.
  static double storedValue(const QString& memberSn) {
    // Compared as a double and not as text, so that a residue such as 5.55e-17 does not pass for
    // 0.
    return posting::num(posting::value(u"select hy_zhje from jxc_hyxx where hy_sn = :sn"_s, {{u"sn"_s, memberSn}}));
  }
  // Reads the cards in the grid's order, so comparing the list also checks the sorting: B02, added
  // later, stands before B01.
  static QStringList candidates(const TF_Hygl_Zz2& d) {
    QStringList cards;
    for (int r = 0; r < d.cxGrid->recordCount(); ++r) cards << d.cxGrid->query()->value(r, u"hy_bh"_s).toString();
    return cards;
  }
  // From the list: the giving member chosen, "会员转账(&T)", the password typed, then the
  // body on the transfer dialog.
  void transferFrom(TF_Hygl& list, const QString& cardNo, const QString& password,
                    std::function<void(TF_Hygl_Zz2&)> body) {
    choose(list, cardNo);
    runner.expect<TF_Hygl_Zz>([&](TF_Hygl_Zz& prompt) {
      FormDriver::type(prompt, password);
      // The transfer dialog is registered from inside the prompt, before the F5 that accepts the
      // password and opens it.
      runner.expect<TF_Hygl_Zz2>(body);
      FormDriver::press(prompt, Qt::Key_F5);
    });
    list.mnuZz->trigger();
  }
};

TEST_F(TransferTest, TheWholeBalanceMovesToTheTypedCardUnderOneNumber) {
  messagesOn({});
  openList([&](TF_Hygl& list) {
    choose(list, u"A01"_s);
    runner.expect<TF_Hygl_Zz>([&](TF_Hygl_Zz& prompt) {
      EXPECT_EQ(prompt.windowTitle(), u"输入密码"_s);
      EXPECT_EQ(prompt.hy_bh->text() + prompt.hy_name->text(), u"A01张三"_s);
      // A wrong password leaves the prompt open for another try. The right one is then set with
      // blanks around it, which must not count, and Return accepts it as F5 does.
      FormDriver::type(prompt, u"888"_s);
      prompts.expectMessage(u"密码不正确，请重新输入！"_s);
      FormDriver::press(prompt, Qt::Key_F5);
      EXPECT_TRUE(prompt.isVisible());
      prompt.tmm->setText(u" 8888 "_s);
      runner.expect<TF_Hygl_Zz2>([&](TF_Hygl_Zz2& d) {
        EXPECT_EQ(openMode, u"1"_s);
        EXPECT_EQ(d.hy_bh->text() + d.hy_name->text() + d.hy_zhje->text() + d.hy_zje->text(), u"A01张三300.0080.00"_s);
        EXPECT_TRUE(d.rAll->isChecked());
        EXPECT_FALSE(d.tje->isEnabled());
        // With the whole balance chosen the amount box is locked and already holds the 300 of the
        // card.
        EXPECT_EQ(d.tje->value(), 300);
        EXPECT_FALSE(d.RzPanel_Hy->isVisible());
        EXPECT_EQ(candidates(d), (QStringList{u"B02"_s, u"B01"_s}))
            << "never the walk-in member, the giving card or a member without its level";
        EXPECT_EQ(FormDriver::focused(d), d.tbh);
        // Typing part of a name narrows the candidates and opens their panel; Return then takes
        // the row, puts its card number in the box and closes the panel.
        FormDriver::type(d, u"李"_s);
        EXPECT_TRUE(d.RzPanel_Hy->isVisible());
        EXPECT_EQ(candidates(d), QStringList{u"B01"_s});
        FormDriver::press(d, Qt::Key_Return);
        EXPECT_EQ(d.tbh->text() + d.bh->text() + d.name->text() + d.zhje->text() + d.zje->text(),
                  u"B01B01李四20.507.00"_s);
        EXPECT_FALSE(d.RzPanel_Hy->isVisible());
        prompts.expectMessage(u"转账成功"_s);
        FormDriver::press(d, Qt::Key_F5);
        EXPECT_FALSE(d.isVisible());
      });
      FormDriver::press(prompt, Qt::Key_Return);
    });
    list.mnuZz->trigger();
    EXPECT_EQ(list.cxGrid1->query()->field(u"hy_zhje"_s).asNumber(), 0) << "the list is read again";
  });
  EXPECT_EQ(openMode, QString());
  // Both records carry the same number and opposite amounts, -300 and 300, so together they add no
  // stored value. Each note names the other card.
  EXPECT_EQ(rows(u"select gl_djh, hy_sn, xf_rq, xf_je, xf_xj, xf_yhje, xf_czk, xf_xyk, xf_djq, a_name, xf_note, xf_zt "
                 "from jxc_hyxf order by id"_s),
            (QStringList{u"XF26121610001|100002|2026-12-16 10:00:00|-300|-300|0|0|0|0|admin|"
                         "2026-12-16 10:00:00:向会员B01转出300元|会员转帐"_s,
                         u"XF26121610001|100003|2026-12-16 10:00:00|300|300|0|0|0|0|admin|"
                         "2026-12-16 10:00:00:由会员A01转入300元|会员转帐"_s}));
  // Only hy_zhje moves: 300 - 300 = 0 and 20.5 + 300 = 320.5. hy_zje and the points stay as they
  // were on both cards.
  EXPECT_EQ(rows(u"select hy_sn, hy_zhje, hy_zje, hy_jf from jxc_hyxx where hy_sn in ('100002', '100003') order by "
                 "hy_sn"_s),
            (QStringList{u"100002|0|80|0"_s, u"100003|320.5|7|0"_s}));
  // Two counts joined as text, "0" and "0", not a sum.
  EXPECT_EQ(
      value(u"select count(*) from jxc_xjyh where gl_djh like 'XF%'"_s) + value(u"select count(*) from jxc_log"_s),
      u"00"_s)
      << "no cash row, no log line";
  const QString text = u"李四 您好：您的会员卡：B01 收到从其他会员卡转入的金额：300元。特此提醒！【小店】"_s;
  EXPECT_EQ(sentMessages, (QList<QPair<QString, QString>>{{text, u"13900000003"_s}}))
      << "only the receiving member has a mobile number";
  EXPECT_EQ(rows(u"select gl_djh, hy_sn, hy_mobile, sms_note from jxc_smshy"_s),
            QStringList{u"SM26121610001|100003|13900000003|"_s + text});
}

TEST_F(TransferTest, APartialAmountIsCheckedAgainstTheCardAndTheNumberInTheBox) {
  execSql(u"update jxc_hyxx set hy_zhje = 10 where hy_sn = '100004'"_s);
  openList([&](TF_Hygl& list) {
    transferFrom(list, u"A01"_s, u"8888"_s, [&](TF_Hygl_Zz2& d) {
      // Nothing has been typed or picked yet, so the missing receiver is refused before anything
      // else.
      prompts.expectMessage(u"请选择转入会员！"_s);
      FormDriver::press(d, Qt::Key_F5);
      d.btnCx->click();
      EXPECT_TRUE(d.RzPanel_Hy->isVisible());
      FormDriver::doubleClickRow(*d.cxGrid, FormDriver::rowOf(*d.cxGrid, u"hy_bh"_s, u"B02"_s));
      EXPECT_EQ(d.bh->text(), u"B02"_s);
      d.rBfje->click();
      EXPECT_TRUE(d.tje->isEnabled());
      struct Refused {
        QString box;
        double amount;
        QString message;
      };
      // The first three carry a valid amount of 50, so the card is the sole reason for the
      // refusal; the last three name a valid card. 300.01 is one cent above the 300 on A01, the
      // smallest excess the box's two decimals show.
      const QList<Refused> refusals{
          {u"A01"_s, 50, u"转入会员不能与转出会员相同，请重新输入！"_s},
          {u"Z99"_s, 50, u"转入会员不存在，请重新输入！"_s},
          {u"0000"_s, 50, u"转入会员不存在，请重新输入！"_s},  // the walk-in member's card
          {u"B02"_s, 0, u"转账金额必须大于0！"_s},
          {u"B02"_s, -5, u"转账金额必须大于0！"_s},
          {u"B02"_s, 300.01, u"转账金额不能大于卡内余额！"_s},
      };
      for (const Refused& r : refusals) {
        // Setting the box's text picks no row, so B02 taken earlier by double click must not stand
        // in for the card named here.
        d.tbh->setText(r.box);
        d.tje->setValue(r.amount);
        prompts.expectMessage(r.message);
        FormDriver::press(d, Qt::Key_F5);
        EXPECT_TRUE(d.isVisible()) << r.message.toStdString();
      }
      // Six refusals must leave no record, and the next transfer still gets the first number of
      // the day.
      EXPECT_EQ(value(u"select count(*) from jxc_hyxf"_s), u"0"_s);
      // The box names the member that receives, whichever row was taken before.
      d.tbh->setText(u"B01"_s);
      d.tje->setValue(120.25);
      prompts.expectMessage(u"转账成功"_s);
      FormDriver::press(d, Qt::Key_F5);
    });
    // A card without a password passes the prompt with an empty box.
    transferFrom(list, u"B02"_s, QString(), [&](TF_Hygl_Zz2& d) {
      // The whole balance is the default, so B02 gives its 10 without an amount being set.
      FormDriver::type(d, u"A01"_s);
      FormDriver::press(d, Qt::Key_Return);
      prompts.expectMessage(u"转账成功"_s);
      FormDriver::press(d, Qt::Key_F5);
    });
  });
  // A01 gives 120.25 and later receives 10: 300 - 120.25 + 10 = 189.75. B01 holds 20.5 + 120.25 =
  // 140.75, and B02 is empty.
  EXPECT_EQ(rows(u"select hy_bh, hy_zhje from jxc_hyxx where hy_sn in ('100002', '100003', '100004') order by hy_sn"_s),
            (QStringList{u"A01|189.75"_s, u"B01|140.75"_s, u"B02|0"_s}));
  EXPECT_EQ(rows(u"select gl_djh, hy_sn, xf_je from jxc_hyxf order by id"_s),
            (QStringList{u"XF26121610001|100002|-120.25"_s, u"XF26121610001|100003|120.25"_s,
                         u"XF26121610002|100004|-10"_s, u"XF26121610002|100002|10"_s}));
  EXPECT_TRUE(sentMessages.isEmpty()) << "messages are off";
}

TEST_F(TransferTest, ACardToppedUpInTenthsAndGivenAwayWholeHoldsExactlyZero) {
  // In doubles 0.1 + 0.2 is 0.30000000000000004. The card must hold exactly 0.3, so the sum has to
  // be rounded when it is posted; otherwise giving away 0.3 would leave about 5.55e-17 behind.
  for (const double paid : {0.1, 0.2})
    EXPECT_TRUE(
        members::topUpMember({.memberSn = u"100004"_s, .paid = paid, .credited = paid, .tender = {.cash = paid}})
            .refusal.isEmpty());
  EXPECT_EQ(storedValue(u"100004"_s), 0.3);
  // A01's card was emptied by a program of before the rounding: what is left is a residue.
  execSql(u"update jxc_hyxx set hy_zhje = 5.55e-17 where hy_sn = '100002'"_s);
  openList([&](TF_Hygl& list) {
    transferFrom(list, u"B02"_s, QString(), [&](TF_Hygl_Zz2& d) {
      EXPECT_EQ(d.tje->value(), 0.3);
      FormDriver::type(d, u"B01"_s);
      FormDriver::press(d, Qt::Key_Return);
      prompts.expectMessage(u"转账成功"_s);
      FormDriver::press(d, Qt::Key_F5);
    });
    // B02 holds an exact 0 by now and A01 the residue. Both must count as empty, so a plain test
    // for more than 0 would let A01 through.
    for (const QString& card : {u"B02"_s, u"A01"_s}) {
      choose(list, card);
      // Refused before the card's password is asked.
      prompts.expectMessage(u"卡内金额为0不能转账！"_s);
      list.mnuZz->trigger();
      // Checked within the loop, so that a message missing for one card is noticed before the next
      // card is tried.
      prompts.verifyDone();
    }
  });
  // Read after the refused attempts as well: the giving card is still at exactly 0.
  EXPECT_EQ(storedValue(u"100004"_s), 0.0);
  EXPECT_EQ(storedValue(u"100003"_s), 20.8);
}

}  // namespace
