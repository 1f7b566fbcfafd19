// Text messages through the loopback gateway: the form post the gateway gets and the record of
// what was sent, a gateway that can't be reached told to the operator and nothing recorded as
// sent; the settings form with its refusals and the password kept for every workstation; the compose page
// with its picker, and the history's resend and deletions.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/company.h"
#include "core/sysparams.h"
#include "members/cards/hyglsf.h"
#include "members/cards/hyxf.h"
#include "members/cards/smsgateway.h"
#include "members/list/hygl.h"
#include "members/sms/sms.h"
#include "members/sms/smscs.h"
#include "platform/ui/datagrid.h"
#include "tests/members/membersfixture.h"
#include "tests/support/smsgateway.h"

using namespace Qt::StringLiterals;

namespace {

class SmsTest : public MembersTest {
 protected:
  void SetUp() override {
    MembersTest::SetUp();
    addMember(u"100002"_s, u"C01"_s, u"王五"_s);
    execSql(
        u"update jxc_hyxx set hy_mobile = '13700000001', hy_sr = '1988-02-03', hy_zhje = 8, hy_jf = 3 "
        "where hy_sn = '100002'"_s);
  }
  void topUp(double amount) {
    drive.command<TF_Hygl>(u"hygl"_s, [&](TF_Hygl& list) {
      FormDriver::clickRow(*list.cxGrid1, 0);
      inDialog<TF_Hyxf>(list.btnXf, [&](TF_Hyxf& d) {
        d.tje->setValue(amount);
        runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) { FormDriver::press(sf, Qt::Key_F5); });
        FormDriver::press(d, Qt::Key_F5);
      });
    });
  }
  static void ctrlClickRow(qui::DataGrid& grid, int row) {
    const QModelIndex cell = grid.model()->index(row, grid.columnOf(u"hy_name"_s));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, grid.visualRect(cell).center());
  }
};

TEST_F(SmsTest, TheGatewayGetsOneFormPostPerMessageAndTheMessageIsRecorded) {
  SmsGateway gateway;
  sendThrough(gateway);
  messagesOn(u"{hyname} A&B=C 充{czje}"_s);
  topUp(50);

  const QList<SmsGateway::Request> requests = gateway.requests();
  ASSERT_EQ(requests.size(), 1);
  const SmsGateway::Request& r = requests.first();
  EXPECT_EQ(r.target, "/shortMessage?");
  EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(r.accept, "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  const QString text = u"王五 A&B=C 充50【小店】"_s;
  EXPECT_EQ(r.body, "username=shop&passwd=p%26ss+word&phone=13700000001&msg=" + members::formEncoded(text) +
                        "&needstatus=true&port=&sendtime=");
  EXPECT_TRUE(r.body.contains("msg=%E7%8E%8B%E4%BA%94+A%26B%3DC+"))
      << "a blank as +, & as %26, = as %3D, each Chinese character as three bytes";
  EXPECT_EQ(r.field(u"msg"_s), text);
  EXPECT_EQ(rows(u"select gl_djh, hy_sn, hy_mobile, sms_rq, sms_note from jxc_smshy"_s),
            QStringList{u"SM26121610001|100002|13700000001|2026-12-16 10:00:00|"_s + text});
}

TEST_F(SmsTest, AGatewayThatCannotBeReachedIsToldAndTheMessageIsNotRecordedAsSent) {
  members::setSmsSender(members::sendThroughGateway);
  members::setSmsGatewayHost(SmsGateway::refusedHost());
  messagesOn(u"{hyname}充值{czje}"_s);
  prompts.expectMessage(u"短信发送失败："_s);
  topUp(20);
  EXPECT_EQ(value(u"select hy_zhje from jxc_hyxx where hy_sn = '100002'"_s), u"28"_s) << "the top-up stands";
  EXPECT_EQ(value(u"select count(*) from jxc_smshy"_s), u"0"_s);

  SmsGateway gateway;
  gateway.answer(500);
  sendThrough(gateway);
  prompts.expectMessage(u"短信发送失败：HTTP 500"_s);
  topUp(20);
  EXPECT_EQ(gateway.requests().size(), 1);
  EXPECT_EQ(value(u"select count(*) from jxc_smshy"_s), u"0"_s);
}

TEST_F(SmsTest, TheSettingsAreRefusedWithoutAccountOrPasswordAndThePasswordIsKeptForEveryWorkstation) {
  saveOwnCompany({.name = u"小店"_s, .shortName = u"小店"_s});
  csSms = u"True"_s;
  drive.command<TF_Hygl>(u"hygl"_s, [&](TF_Hygl& list) {
    EXPECT_TRUE(list.btnSms->isEnabled());
    FormDriver::clickRow(*list.cxGrid1, 0);
    prompts.expectMessage(u"您还没有定义短信参数，\r\n\r\n要在发送短信之前定义短信参数！"_s);
    runner.expect<TF_Sms>([](TF_Sms&) {});
    runner.expect<TF_Sms_Cs>([&](TF_Sms_Cs& cs) {
      EXPECT_EQ(cs.windowTitle(), u"短信参数定义"_s);
      EXPECT_EQ(cs.tsign->text(), u"小店"_s);
      EXPECT_TRUE(cs.tcznote->toPlainText().startsWith(u"尊敬的{hyname} 您好：您已成功充值{czje}"_s));
      EXPECT_EQ(cs.tpwd->echoMode(), QLineEdit::Password);
      EXPECT_TRUE(cs.thelp->toPlainText().contains(u"{bcjf} 本次消费积分，"_s));
      prompts.expectMessage(u"用户名必须填写！"_s);
      FormDriver::press(cs, Qt::Key_F5);
      cs.tuser->setText(u" shop "_s);
      prompts.expectMessage(u"密码必须填写！"_s);
      FormDriver::press(cs, Qt::Key_F5);
      cs.tpwd->setText(u"s3cret!"_s);
      cs.thost->setText(u"gateway host/../x"_s);
      prompts.expectMessage(u"短信网关地址不正确"_s);
      FormDriver::press(cs, Qt::Key_F5);
      cs.thost->setText(u"sms.example.invalid:9000"_s);
      FormDriver::press(cs, Qt::Key_F5);
      EXPECT_FALSE(cs.isVisible());
    });
    list.btnSms->click();
  });
  const QString stored = value(u"select sms_pwd from jxc_smscs"_s);
  // In the encrypted database, where the till's workstation reads it too.
  EXPECT_EQ(stored, u"s3cret!"_s);
  EXPECT_EQ(value(u"select sms_user || '|' || sms_sign from jxc_smscs"_s), u"shop|小店"_s);
  EXPECT_EQ(smsPwd, u"s3cret!"_s) << "loaded with the settings";
  EXPECT_EQ(members::smsGatewayUrl(members::smsGatewayHost()), u"https://sms.example.invalid:9000/shortMessage?"_s);
  EXPECT_EQ(members::smsGatewayUrl(u"sms.example.invalid"_s), u"https://sms.example.invalid:8500/shortMessage?"_s);
}

TEST_F(SmsTest, TheComposePageSendsToTheChosenMembersAndTheHistoryResendsAndDeletes) {
  addMember(u"100003"_s, u"C02"_s, u"赵六"_s);
  addMember(u"100004"_s, u"C03"_s, u"无手机"_s);
  execSql(u"update jxc_hyxx set hy_mobile = '13700000002' where hy_sn = '100003'"_s);
  execSql(u"insert into jxc_smscs (sms_sign, sms_user, sms_pwd) values ('小店', 'shop', 'pw')"_s);
  loadSmsParams();
  csSms = u"True"_s;
  SmsGateway gateway;
  sendThrough(gateway);

  drive.command<TF_Hygl>(u"hygl"_s, [&](TF_Hygl& list) {
    FormDriver::clickRow(*list.cxGrid1, 0);
    inDialog<TF_Sms>(list.btnSms, [&](TF_Sms& d) {
      EXPECT_EQ(d.lblDjh->text(), u"SM26121610001"_s);
      EXPECT_EQ(d.tnote->toPlainText(), u"尊敬的{hyname}您好："_s);
      prompts.expectMessage(u"单据中会员信息，不能保存！"_s);
      FormDriver::press(d, Qt::Key_F5);
      FormDriver::press(d, Qt::Key_F2);
      ASSERT_TRUE(d.pnlPick->isVisible());
      EXPECT_EQ(d.gridPick->recordCount(), 2) << "only members with a mobile number";
      prompts.expectMessage(u"请选择会员！"_s);
      FormDriver::press(d, Qt::Key_F5);
      FormDriver::type(d, u"赵"_s);
      EXPECT_EQ(d.gridPick->recordCount(), 1);
      d.tkey->clear();
      FormDriver::clickRow(*d.gridPick, 0);
      ctrlClickRow(*d.gridPick, 1);
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_FALSE(d.pnlPick->isVisible());
      EXPECT_EQ(d.gridHy->recordCount(), 2);
      prompts.expectMessage(u"请输入短信内容！"_s);
      FormDriver::press(d, Qt::Key_F5);
      d.tnote->setPlainText(u"{HYNAME}：余额{czkje}，积分{zjf}，{czje}不变"_s);
      prompts.expectMessage(u"短信发送成功，共2个会员"_s);
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_EQ(d.lblDjh->text(), u"SM26121610002"_s) << "the page starts afresh";
      EXPECT_EQ(d.gridHy->recordCount(), 0);

      d.smsPage->setCurrentIndex(1);
      ASSERT_EQ(d.gridHis->recordCount(), 2);
      FormDriver::clickRow(*d.gridHis, FormDriver::rowOf(*d.gridHis, u"hy_name"_s, u"赵六"_s));
      prompts.answer(u"您的操作将重新发送会员：‘赵六’短信信息，确认吗？"_s, true).expectMessage(u"短信发送成功！"_s);
      d.btnResend->click();
      EXPECT_EQ(d.gridHis->recordCount(), 3);
      FormDriver::clickRow(*d.gridHis, FormDriver::rowOf(*d.gridHis, u"gl_djh"_s, u"SM26121610002"_s));
      prompts.answer(u"您确定要删除选中的信息吗！"_s, true);
      d.btnDelete2->click();
      EXPECT_EQ(d.gridHis->recordCount(), 2);
    });
  });

  EXPECT_EQ(rows(u"select gl_djh, hy_sn, hy_mobile, sms_note from jxc_smshy order by id"_s),
            (QStringList{u"SM26121610001|100002|13700000001|王五：余额8，积分3，{czje}不变【小店】"_s,
                         u"SM26121610001|100003|13700000002|赵六：余额0，积分0，{czje}不变【小店】"_s}));
  EXPECT_EQ(rows(u"select gl_djh, sms_rq, sms_note from jxc_sms"_s),
            QStringList{u"SM26121610001|2026-12-16|{HYNAME}：余额{czkje}，积分{zjf}，{czje}不变"_s});
  EXPECT_EQ(value(u"select log_note from jxc_log order by id desc limit 1"_s), u"增加短信单SM26121610001，共2个会员"_s);
  ASSERT_EQ(gateway.requests().size(), 3);
  EXPECT_EQ(gateway.requests().at(2).field(u"msg"_s), u"赵六：余额0，积分0，{czje}不变【小店】"_s)
      << "the resend sends the text as first signed";
  EXPECT_EQ(gateway.requests().at(2).field(u"passwd"_s), u"pw"_s);
}

TEST_F(SmsTest, AnUnsentPageIsRenumberedByItsDateKeptOrDiscardedOnClosingAndTheWholeHistoryCanGo) {
  execSql(u"insert into jxc_smscs (sms_sign, sms_user, sms_pwd) values ('小店', 'shop', 'pw')"_s);
  loadSmsParams();
  csSms = u"True"_s;
  execSql(
      u"insert into jxc_smshy (gl_djh, hy_sn, hy_mobile, sms_rq, sms_note, a_name) values ('SM25010110001', "
      "'100002', '13700000001', '2025-01-01 09:00:00', '旧短信', 'admin')"_s);
  execSql(
      u"insert into jxc_sms (gl_djh, sms_rq, sms_note, a_name) values ('SM25010110001', '2025-01-01', '旧短信', "
      "'admin')"_s);
  drive.command<TF_Hygl>(u"hygl"_s, [&](TF_Hygl& list) {
    FormDriver::clickRow(*list.cxGrid1, 0);
    inDialog<TF_Sms>(list.btnSms, [&](TF_Sms& d) {
      FormDriver::press(d, Qt::Key_F2);
      FormDriver::clickRow(*d.gridPick, 0);
      FormDriver::press(d, Qt::Key_F5);
      d.dateCg->setDate(QDate(2026, 12, 20));
      EXPECT_EQ(d.lblDjh->text(), u"SM26122010001"_s);
      EXPECT_EQ(value(u"select gl_djh from jxc_smshy where sms_rq is null"_s), u"SM26122010001"_s)
          << "the page's rows move to the new number";
      prompts.cancel(u"当前单据还未保存，是否保存？"_s);
      FormDriver::press(d, Qt::Key_Escape);
      EXPECT_TRUE(d.isVisible());
      prompts.answer(u"当前单据还未保存，是否保存？"_s, false);
      FormDriver::press(d, Qt::Key_Escape);
      EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(value(u"select count(*) from jxc_smshy where sms_rq is null"_s), u"0"_s) << "discarded";
    execSql(
        u"insert into jxc_smshy (gl_djh, hy_sn, hy_mobile, sms_rq, sms_note, a_name) values ('SM26121610005', "
        "'100002', '13700000001', '2026-12-16 09:00:00', '今天的', 'admin')"_s);
    inDialog<TF_Sms>(list.btnSms, [&](TF_Sms& d) {
      d.smsPage->setCurrentIndex(1);
      EXPECT_EQ(d.gridHis->recordCount(), 1) << "the old message lies outside this month";
      prompts.answer(u"您的操作将删除全部短信信息！确认吗？"_s, true);
      d.btnDeleteAll->click();
      EXPECT_EQ(d.gridHis->recordCount(), 0);
    });
  });
  EXPECT_EQ(value(u"select count(*) from jxc_smshy"_s) + value(u"select count(*) from jxc_sms"_s), u"00"_s)
      << "the whole history goes, also what the list did not show";
}

}  // namespace
