// The consumption message of a member's till sale: sent to the loopback gateway once the sale
// is saved, filled from the member and the sale, and recorded; nothing without an account.
#include <QDoubleSpinBox>
#include <QLabel>

#include "core/sysparams.h"
#include "members/cards/membermessage.h"
#include "members/cards/smsgateway.h"
#include "tests/support/smsgateway.h"
#include "tests/till/memberfixture.h"
#include "till/posxsfk.h"

using namespace Qt::StringLiterals;

namespace {

class TillSaleMessageTest : public TillTest {
 protected:
  void SetUp() override {
    TillTest::SetUp();
    execSql(
        u"insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hl_sn, hh_sn, hy_jf, hy_zjf, hy_zhje, hy_sj, hy_qx, "
        "hy_status, hy_mobile, hy_sr) values ('100002', 'T001', '前台会员', '100001', '100001', 5, 5, 20, 0, 0, 1, "
        "'13600000000', '1991-03-04')"_s);
    // The till loads its parameters when it opens.
    execSql(u"update jxc_xtcs set cs_sms = 1"_s);
    members::setSmsSender(members::sendThroughGateway);
  }
  void TearDown() override {
    for (QString* g : {&csSms, &smsUser, &smsPwd, &smsSign, &smsSaleNote}) g->clear();
    TillTest::TearDown();
  }
  static void settings(const QString& user, const QString& password) {
    execSql(
        u"insert into jxc_smscs (sms_sign, sms_user, sms_pwd, sms_xfnote) values ('小店', :u, :p, "
        "'{hyname}消费{xfje}元，积分{bcjf}，余额{czkje}')"_s,
        {{u"u"_s, user}, {u"p"_s, password}});
  }
  // One sale of a test goods to the attached member, paid in cash.
  void sellToMember() {
    openTill([&](TF_PosMainForm& till) {
      scan(till, u"6901234567892"_s);
      attachMemberAtTill(drive, till, u"T001"_s, {});
      drive.next<TF_Posxs_Fk>([](TF_Posxs_Fk& fk) {
        fk.tczk->setValue(0);  // the card's balance offered, the cashier takes cash
        fk.tfkje->setValue(20);
        FormDriver::press(fk, Qt::Key_F5);
      });
      press(till, Qt::Key_F5);
      prompts.answer(u"是否要退出POS系统？"_s, true);
      press(till, Qt::Key_Escape);
    });
  }
};

TEST_F(TillSaleMessageTest, TheMembersSaleSendsTheConsumptionMessageAfterItIsSaved) {
  SmsGateway gateway;
  members::setSmsGatewayHost(gateway.host());
  settings(u"shop"_s, u"pw"_s);
  sellToMember();
  ASSERT_EQ(gateway.requests().size(), 1);
  const QString text = u"前台会员消费12.5元，积分0，余额20【小店】"_s;
  EXPECT_EQ(gateway.requests().first().field(u"msg"_s), text);
  EXPECT_EQ(gateway.requests().first().field(u"phone"_s), u"13600000000"_s);
  EXPECT_EQ(value(u"select sms_note from jxc_smshy where hy_sn = '100002'"_s), text);
}

TEST_F(TillSaleMessageTest, WithoutAnAccountTheSaleSendsAndRecordsNothing) {
  SmsGateway gateway;
  members::setSmsGatewayHost(gateway.host());
  settings({}, u"pw"_s);
  sellToMember();
  EXPECT_TRUE(gateway.requests().isEmpty());
  EXPECT_EQ(value(u"select count(*) from jxc_smshy"_s), u"0"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_posxsd where hy_sn = '100002'"_s), u"1"_s);
}

}  // namespace
