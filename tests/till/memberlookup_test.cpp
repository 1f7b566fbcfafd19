// The member key at the till: a member found by card, telephone or mobile number with his
// password, shown in the member panel by his card, the sale's lines priced for him; refusals
// that leave the dialog open, cancelling that keeps the member attached before, and the empty
// number that takes him off.
#include <QLabel>

#include "core/numberformat.h"
#include "tests/support/tabletext.h"
#include "tests/till/memberfixture.h"

using namespace Qt::StringLiterals;

namespace {

const QString kNoSuchMember = u"会员不存在或密码错误，请重新输入！"_s;

class MemberLookupTest : public TillMemberTest {
 protected:
  void SetUp() override {
    TillMemberTest::SetUp();
    const QString tele = u"010-6543210"_s;
    addTillMember({.sn = u"100002"_s,
                   .cardNo = u"8001"_s,
                   .name = u"张三"_s,
                   .password = u"pw1"_s,
                   .tele = tele,
                   .mobile = u"13800000001"_s,
                   .level = u"100003"_s,
                   .points = 1200,
                   .stored = 50});
    addTillMember({.sn = u"100003"_s,
                   .cardNo = u"8002"_s,
                   .name = u"李四"_s,
                   .password = u"pw2"_s,
                   .tele = tele,
                   .level = u"100002"_s,
                   .points = 20});
    addTillMember({.sn = u"100004"_s, .cardNo = u"8003"_s, .name = u"王五"_s, .password = u"pw3"_s, .enabled = false});
    addTillMember(
        {.sn = u"100005"_s, .cardNo = u"8004"_s, .name = u"赵六"_s, .password = u"pw4"_s, .expiry = u"2026-12-15"_s});
    addTillMember({.sn = u"100006"_s, .cardNo = u"8005"_s, .name = u"孙七"_s, .expiry = u"2026-12-16"_s});
    execSql(u"insert into jxc_hyfl (hl_sn, hl_name, hl_jfxx, hl_jfsx) values ('100004', '无折扣', 5000, 9999)"_s);
    addTillMember({.sn = u"100007"_s, .cardNo = u"8006"_s, .name = u"周八"_s, .level = u"100004"_s});
  }
};

TEST_F(MemberLookupTest, FoundByCardTelephoneOrMobileWithHisPasswordAndShownByCard) {
  struct Case {
    QString number, password;
    QStringList labels;
  };
  const QStringList zhang{u"8001"_s, u"张三"_s, u"金卡"_s, u"0.9"_s, u"1200"_s, u"50.00"_s};
  const QList<Case> cases{
      {u"8001"_s, u"pw1"_s, zhang},
      {u"13800000001"_s, u"pw1"_s, zhang},
      // Two members share the telephone: the first whose password matches is taken.
      {u" 010-6543210 "_s, u"pw1"_s, zhang},
      {u"010-6543210"_s, u"pw2"_s, {u"8002"_s, u"李四"_s, u"初级会员"_s, u"1"_s, u"20"_s, u"0.00"_s}},
      // A card expiring today still counts; an empty password is a password.
      {u"8005"_s, {}, {u"8005"_s, u"孙七"_s, u"普通会员"_s, u"1"_s, u"0"_s, u"0.00"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number.toStdString());
    runTill([&](TF_PosMainForm& till) {
      attach(till, c.number, c.password);
      EXPECT_FALSE(F_Posxs_SeleHy()->isVisible());
      EXPECT_TRUE(F_Posxs_SeleHy()->tpwd->text().isEmpty()) << "the password goes with the dialog";
      EXPECT_EQ(memberLabels(till), c.labels);
      // The balance shows in the money format; passKey hands the payment the stored amount.
      EXPECT_EQ(moneyText(passKey.toDouble()), c.labels.last());
      EXPECT_TRUE(till.RzPanel_Bottom1->isVisible()) << "the member panel in place of the key legend";
      EXPECT_FALSE(till.RzPanel_Bottom2->isVisible());
      EXPECT_EQ(till.focusWidget(), till.tbh);
    });
  }
}

// Each refusal keeps the dialog open with nothing attached; cancelling then leaves the member
// attached before as he was.
TEST_F(MemberLookupTest, RefusalsKeepTheDialogOpenAndCancelKeepsTheMemberBefore) {
  struct Case {
    QString number, password, message;
  };
  const QList<Case> cases{
      {u"8001"_s, u"pw2"_s, kNoSuchMember},
      {u"9999"_s, u"pw1"_s, kNoSuchMember},
      {u"8003"_s, u"pw3"_s, kNoSuchMember},  // not enabled
      {u"8004"_s, u"pw4"_s, u"该会员已到期，不能使用！"_s},
  };
  runTill([&](TF_PosMainForm& till) {
    attach(till, u"8002"_s, u"pw2"_s);
    const QStringList li = memberLabels(till);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.number.toStdString());
      prompts.expectMessage(c.message);
      attach(till, c.number, c.password, [&](TF_Posxs_SeleHy& d) {
        prompts.verifyDone();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(passKey.isEmpty());
        EXPECT_EQ(d.focusWidget(), d.tpwd) << "the password again";
        FormDriver::press(d, Qt::Key_Escape);
      });
      EXPECT_EQ(memberLabels(till), li);
      EXPECT_EQ(passKey, u"0"_s);
      EXPECT_TRUE(till.RzPanel_Bottom1->isVisible());
    }
  });
}

// The lines of 矿泉水 (12.50, no discount of its own), 绿茶 (3.50, its own 0.8) and a gift 礼盒,
// entered for the walk-in customer, priced again by each confirmation in turn.
TEST_F(MemberLookupTest, TheLinesTakeTheMembersDiscountsOrTheirOwnWhenHeLeaves) {
  addGoods(u"10000003"_s, u"礼盒"_s, u"6900000000015"_s, 100);
  execSql(u"update jxc_goods set g_dzll = 0.8 where g_sn = '10000002'"_s);
  struct Case {
    const char* what;
    bool memberDay;
    QList<QPair<QString, QString>> confirmed;  // number, password
    QString lines;                             // price:discount:amount of each line
    QString total;
  };
  const QList<Case> cases{
      {"the level's 0.9 replaces the goods' own",
       false,
       {{u"8001"_s, u"pw1"_s}},
       u"12.5:0.9:11.25,3.5:0.9:3.15,0:0.9:0"_s,
       u"14.40"_s},
      {"a level of 1 keeps the goods' own",
       false,
       {{u"8002"_s, u"pw2"_s}},
       u"12.5:1:12.5,3.5:0.8:2.8,0:1:0"_s,
       u"15.30"_s},
      {"a level without a discount counts as 1",
       false,
       {{u"8006"_s, {}}},
       u"12.5:1:12.5,3.5:0.8:2.8,0:1:0"_s,
       u"15.30"_s},
      {"the member leaves: the goods' own again",
       false,
       {{u"8001"_s, u"pw1"_s}, {{}, {}}},
       u"12.5:1:12.5,3.5:0.8:2.8,0:0.9:0"_s,
       u"15.30"_s},
      {"member day: every line the member-day discount",
       true,
       {{u"8001"_s, u"pw1"_s}},
       u"12.5:0.85:10.625,3.5:0.85:2.975,0:0.85:0"_s,
       u"13.60"_s},
      {"member day, the member leaves: no discount",
       true,
       {{u"8001"_s, u"pw1"_s}, {{}, {}}},
       u"12.5:1:12.5,3.5:1:3.5,0:0.85:0"_s,
       u"16.00"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    execSql(u"update jxc_jfsz set jf_hyr = :h, jf_hyr1 = '2026-12-16', jf_hyr2 = '2026-12-16', jf_hyrzk = 0.85"_s,
            {{u"h"_s, c.memberDay ? 2 : 0}});
    runTill([&](TF_PosMainForm& till) {
      for (const QString& code : {u"6901234567892"_s, u"6901234567908"_s, u"6900000000015"_s}) scan(till, code);
      press(till, Qt::Key_F12);  // the last line, 礼盒, a gift
      for (const auto& [number, password] : c.confirmed) attach(till, number, password);
      EXPECT_EQ(tableText(u"select ls_dj, ls_dzl, ls_zje from jxc_lsxssp where gl_djh = :n order by id"_s,
                          {{u"n"_s, till.gldjh->text()}}),
                c.lines);
      EXPECT_EQ(till.hjje->text(), c.total);
      if (c.confirmed.last().first.isEmpty()) {
        EXPECT_EQ(memberLabels(till), QStringList(6));
        EXPECT_TRUE(passKey.isEmpty());
        EXPECT_TRUE(till.RzPanel_Bottom2->isVisible()) << "the key legend again";
      }
    });
  }
}

// Goods added after the member is attached take the same price as the lines he re-priced.
TEST_F(MemberLookupTest, GoodsAddedAfterwardsArePricedAlike) {
  execSql(u"update jxc_goods set g_dzll = 0.8 where g_sn = '10000002'"_s);
  for (const QString& card : {u"8001"_s, u"8006"_s}) {
    SCOPED_TRACE(card.toStdString());
    runTill([&](TF_PosMainForm& till) {
      scan(till, u"6901234567908"_s);
      attach(till, card, card == u"8001"_s ? u"pw1"_s : QString());
      scan(till, u"6901234567908"_s);
      EXPECT_EQ(value(u"select count(*) from (select distinct ls_dzl, ls_zje from jxc_lsxssp where gl_djh = :n) l"_s,
                      {{u"n"_s, till.gldjh->text()}}),
                u"1"_s);
    });
  }
}

}  // namespace
