// Text messages through the loopback gateway: the form post the gateway gets and the record of
// what was sent, a gateway that can't be reached told to the operator and nothing recorded as
// sent; the settings form with its refusals and the password kept for every workstation; the compose page
// with its picker, and the history's resend and deletions.
#include <gtest/gtest.h>

#include <QComboBox>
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
#include "members/sms/smsrecords.h"
#include "platform/ui/datagrid.h"
#include "tests/members/membersfixture.h"
#include "tests/support/smsgateway.h"

using namespace Qt::StringLiterals;

namespace {

// Works on member C01 with 8 stored, 3 points and a mobile number; later amounts and filled-in
// texts are counted from these. The tests drive the list and its dialogs, then compare what the
// gateway received, what the operator was told and what the tables hold.
class SmsTest : public MembersTest {
 protected:
  void SetUp() override {
    MembersTest::SetUp();
    addMember(u"100002"_s, u"C01"_s, u"王五"_s);
    execSql(
        u"update jxc_hyxx set hy_mobile = '13700000001', hy_sr = '1988-02-03', hy_zhje = 8, hy_jf = 3 "
        "where hy_sn = '100002'"_s);
  }
  // Tops up the member in the first row through the list's own dialogs, which is what sets off the
  // message. A prompt the message causes must be expected before the call, since everything has
  // run by the time it returns.
  void topUp(double amount) {
    drive.command<TF_Hygl>(u"hygl"_s, [&](TF_Hygl& list) {
      FormDriver::clickRow(*list.cxGrid1, 0);
      inDialog<TF_Hyxf>(list.btnXf, [&](TF_Hyxf& d) {
        d.tje->setValue(amount);
        // F5 in the top-up dialog opens the payment dialog, so its answer has to be registered
        // first.
        runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) { FormDriver::press(sf, Qt::Key_F5); });
        FormDriver::press(d, Qt::Key_F5);
      });
    });
  }
  // The settings dialog as the message form's "短信参数" opens it.
  void openSettings(std::function<void(TF_Sms_Cs&)> body) {
    drive.command<TF_Hygl>(u"hygl"_s, [&](TF_Hygl& list) {
      FormDriver::clickRow(*list.cxGrid1, 0);
      // The settings open from inside the message form, so one body is nested in the other. A
      // password must already be loaded, or the message form asks for the settings by itself.
      inDialog<TF_Sms>(list.btnSms, [&](TF_Sms& d) { inDialog<TF_Sms_Cs>(d.btnCs, std::move(body)); });
    });
  }
  // sms_pwd holds the password sealed: nothing of it in clear, and it opens to the password.
  static void expectSealed(const QString& password) {
    const QString stored = value(u"select sms_pwd from jxc_smscs"_s);
    EXPECT_TRUE(stored.startsWith(u"$aes256gcm$"_s)) << stored.toStdString();
    EXPECT_FALSE(stored.contains(password));
    // Reading back through the settings code shows that the stored text can still be opened, not
    // just that it looks sealed.
    const members::SmsSettings read = members::storedSmsSettings();
    EXPECT_EQ(read.password, password);
    EXPECT_FALSE(read.passwordRefused);
  }
  // Adds a row to the selection, where a plain click would replace it. The point comes from the
  // hy_name cell in viewport coordinates, so the row must be scrolled into view.
  static void ctrlClickRow(qui::DataGrid& grid, int row) {
    const QModelIndex cell = grid.model()->index(row, grid.columnOf(u"hy_name"_s));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, grid.visualRect(cell).center());
  }
};

TEST_F(SmsTest, TheGatewayGetsOneFormPostPerMessageAndTheMessageIsRecorded) {
  SmsGateway gateway;
  sendThrough(gateway);
  // The template carries a blank, & and =, characters that would break the form post apart if they
  // went out unencoded.
  messagesOn(u"{hyname} A&B=C 充{czje}"_s);
  topUp(50);

  const QList<SmsGateway::Request> requests = gateway.requests();
  ASSERT_EQ(requests.size(), 1);
  const SmsGateway::Request& r = requests.first();
  EXPECT_EQ(r.target, "/shortMessage?");
  EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(r.accept, "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  const QString text = u"王五 A&B=C 充50【小店】"_s;
  // The expected body uses the program's own formEncoded, so by itself it could not show a wrong
  // encoding; the literal bytes below do that for the same text.
  EXPECT_EQ(r.body, "username=shop&passwd=p%26ss+word&phone=13700000001&msg=" + members::formEncoded(text) +
                        "&needstatus=true&port=&sendtime=");
  EXPECT_TRUE(r.body.contains("msg=%E7%8E%8B%E4%BA%94+A%26B%3DC+"))
      << "a blank as +, & as %26, = as %3D, each Chinese character as three bytes";
  EXPECT_EQ(r.field(u"msg"_s), text);
  // The number is SM, the date as yymmdd and a serial from 10001: 2026-12-16 gives SM26121610001.
  EXPECT_EQ(rows(u"select gl_djh, hy_sn, hy_mobile, sms_rq, sms_note from jxc_smshy"_s),
            QStringList{u"SM26121610001|100002|13700000001|2026-12-16 10:00:00|"_s + text});
}

TEST_F(SmsTest, AGatewayThatCannotBeReachedIsToldAndTheMessageIsNotRecordedAsSent) {
  members::setSmsSender(members::sendThroughGateway);
  members::setSmsGatewayHost(SmsGateway::refusedHost());
  messagesOn(u"{hyname}充值{czje}"_s);
  prompts.expectMessage(u"短信发送失败："_s);
  topUp(20);
  // 8 + 20 = 28: the money is booked whether or not the message gets out.
  EXPECT_EQ(value(u"select hy_zhje from jxc_hyxx where hy_sn = '100002'"_s), u"28"_s) << "the top-up stands";
  EXPECT_EQ(value(u"select count(*) from jxc_smshy"_s), u"0"_s);

  SmsGateway gateway;
  // The second half reaches a gateway that answers 500. That counts as not sent, just like no
  // connection, and the single request shows that nothing is tried again.
  gateway.answer(500);
  sendThrough(gateway);
  prompts.expectMessage(u"短信发送失败：HTTP 500"_s);
  topUp(20);
  EXPECT_EQ(gateway.requests().size(), 1);
  EXPECT_EQ(value(u"select count(*) from jxc_smshy"_s), u"0"_s);
}

// The scheme setting chooses plain http, which the gateway speaks, or https with the peer
// verified; a scheme the gateway does not speak fails and is not recorded as sent.
TEST_F(SmsTest, TheSchemeSettingChoosesPlainHttpOrVerifiedHttps) {
  const struct {
    const char* what;
    SmsGateway::Transport gateway;
    const char* scheme;
    bool sent;
  } cases[] = {
      {"plain gateway, http", SmsGateway::Transport::PlainHttp, "http", true},
      {"TLS gateway, https", SmsGateway::Transport::Tls, "https", true},
      {"plain gateway, https", SmsGateway::Transport::PlainHttp, "https", false},
      {"TLS gateway, http", SmsGateway::Transport::Tls, "http", false},
  };
  messagesOn(u"{hyname}充值{czje}"_s);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so the count after the top-up is 1 or 0 for that case alone.
    execSql(u"delete from jxc_smshy"_s);
    SmsGateway gateway(c.gateway);
    sendThrough(gateway);
    // This must come after sendThrough, which has just set the gateway's own scheme; otherwise the
    // mismatched pairs would never be tried.
    members::setSmsGatewayScheme(QString::fromLatin1(c.scheme));
    // Each side waits for what the other never sends: the time-out ends it.
    members::setSmsGatewayTimeouts(c.sent ? members::SmsGatewayTimeouts{} : members::SmsGatewayTimeouts{500, 500});
    if (!c.sent) prompts.expectMessage(u"短信发送失败："_s);
    topUp(10);
    prompts.verifyDone();
    EXPECT_EQ(value(u"select count(*) from jxc_smshy"_s), c.sent ? u"1"_s : u"0"_s);
    if (c.sent) {
      ASSERT_EQ(gateway.requests().size(), 1);
      EXPECT_EQ(gateway.requests().first().field(u"passwd"_s), u"p&ss word"_s);
    }
  }
  // The time-outs are not held by the fixture, so they are put back for the tests that follow.
  members::setSmsGatewayTimeouts({});
  for (const ScriptedPrompts::Shown& shown : prompts.shown()) EXPECT_FALSE(shown.text.contains(u"p&ss"_s));
}

// A gateway that takes the request and never answers is given up after the time-outs: the
// operator is told, nothing of the request in the notice, and nothing is recorded as sent.
TEST_F(SmsTest, AGatewayThatNeverAnswersIsGivenUpAfterTheTimeOut) {
  messagesOn(u"{hyname}充值{czje}"_s);
  SmsGateway gateway;
  gateway.hold();
  sendThrough(gateway);
  members::setSmsGatewayTimeouts({500, 500});
  prompts.expectMessage(u"短信发送失败：服务器应答超时"_s);
  topUp(10);
  members::setSmsGatewayTimeouts({});
  prompts.verifyDone();
  // The request did arrive, so it was the wait for the answer that ran out, not the connection.
  EXPECT_EQ(gateway.requests().size(), 1);
  EXPECT_EQ(value(u"select count(*) from jxc_smshy"_s), u"0"_s);
  for (const ScriptedPrompts::Shown& shown : prompts.shown()) {
    EXPECT_FALSE(shown.text.contains(u"p&ss"_s));
    EXPECT_FALSE(shown.text.contains(u"passwd"_s));
  }
}

TEST_F(SmsTest, TheSettingsAreRefusedWithoutAccountOrPasswordAndThePasswordIsKeptForEveryWorkstation) {
  saveOwnCompany({.name = u"小店"_s, .shortName = u"小店"_s});
  csSms = u"True"_s;
  drive.command<TF_Hygl>(u"hygl"_s, [&](TF_Hygl& list) {
    EXPECT_TRUE(list.btnSms->isEnabled());
    FormDriver::clickRow(*list.cxGrid1, 0);
    prompts.expectMessage(u"您还没有定义短信参数，\r\n\r\n要在发送短信之前定义短信参数！"_s);
    // Nothing is done in the message form itself; the settings dialog is expected along with it
    // because the missing account brings it up unasked.
    runner.expect<TF_Sms>([](TF_Sms&) {});
    runner.expect<TF_Sms_Cs>([&](TF_Sms_Cs& cs) {
      EXPECT_EQ(cs.windowTitle(), u"短信参数定义"_s);
      EXPECT_EQ(cs.tsign->text(), u"小店"_s);
      EXPECT_TRUE(cs.tcznote->toPlainText().startsWith(u"尊敬的{hyname} 您好：您已成功充值{czje}"_s));
      EXPECT_EQ(cs.tpwd->echoMode(), QLineEdit::Password);
      EXPECT_TRUE(cs.thelp->toPlainText().contains(u"{bcjf} 本次消费积分，"_s));
      // A refusal leaves the dialog open, so the checks are met one after another: user name,
      // password, then gateway address. Each message is expected just before the F5 that causes
      // it.
      prompts.expectMessage(u"用户名必须填写！"_s);
      FormDriver::press(cs, Qt::Key_F5);
      cs.tuser->setText(u" shop "_s);
      prompts.expectMessage(u"密码必须填写！"_s);
      FormDriver::press(cs, Qt::Key_F5);
      cs.tpwd->setText(u"s3cret!"_s);
      EXPECT_EQ(cs.cbScheme->currentText(), u"http"_s) << "the gateway's own scheme by default";
      FormDriver::focusOn(*cs.cbScheme);
      FormDriver::press(cs, Qt::Key_Down);
      EXPECT_EQ(cs.cbScheme->currentText(), u"https"_s);
      // A blank and a path are no part of a host, so the save is refused; the host name with a
      // port below is taken.
      cs.thost->setText(u"gateway host/../x"_s);
      prompts.expectMessage(u"短信网关地址不正确"_s);
      FormDriver::press(cs, Qt::Key_F5);
      cs.thost->setText(u"sms.example.invalid:9000"_s);
      FormDriver::press(cs, Qt::Key_F5);
      EXPECT_FALSE(cs.isVisible());
    });
    list.btnSms->click();
  });
  // In the database, where the till's workstation reads it too, sealed.
  expectSealed(u"s3cret!"_s);
  EXPECT_EQ(value(u"select sms_user || '|' || sms_sign from jxc_smscs"_s), u"shop|小店"_s);
  EXPECT_EQ(smsPwd, u"s3cret!"_s) << "loaded with the settings";
  EXPECT_EQ(members::smsGatewayScheme(), u"https"_s);
  EXPECT_EQ(members::smsGatewayHost(), u"sms.example.invalid:9000"_s);
}

// A plain function, tested without the fixture. A host without a port gets 8500, a given port is
// kept. An empty result means refusal: the scheme ftp, no host, a path or query in the host, or a
// port such as 70000, above the limit of 65535.
TEST(SmsGatewayUrl, IsTheSchemeTheHostWithItsPortAndThePath) {
  const struct {
    const char *scheme, *host, *url;
  } cases[] = {
      {"http", "sms.example.invalid", "http://sms.example.invalid:8500/shortMessage?"},
      {"https", "sms.example.invalid:9000", "https://sms.example.invalid:9000/shortMessage?"},
      {"http", "10.0.0.5", "http://10.0.0.5:8500/shortMessage?"},
      {"ftp", "sms.example.invalid", ""},
      {"http", "", ""},
      {"http", "sms.example.invalid/x?y", ""},
      {"http", "sms.example.invalid:70000", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(members::smsGatewayUrl(QString::fromLatin1(c.scheme), QString::fromLatin1(c.host)),
              QString::fromLatin1(c.url))
        << c.scheme << " " << c.host;
}

// A file of an older version keeps the password in clear: messages go out with it as it
// stands, the next save of the settings stores it sealed, and they go out with it still.
TEST_F(SmsTest, AClearPasswordOfAnOlderFileServesAndIsSealedAtTheNextSave) {
  // The row goes in by SQL to keep the password in clear, since saving through the settings form
  // would seal it. loadSmsParams then brings it into the globals.
  execSql(
      u"insert into jxc_smscs (sms_sign, sms_user, sms_pwd, sms_cznote) values ('小店', 'shop', 'p&ss word', "
      "'{hyname}充值{czje}')"_s);
  loadSmsParams();
  csSms = u"True"_s;
  SmsGateway gateway;
  sendThrough(gateway);
  topUp(10);
  openSettings([&](TF_Sms_Cs& cs) {
    EXPECT_EQ(cs.tpwd->text(), u"p&ss word"_s);
    // Saving unchanged is enough to seal the password.
    FormDriver::press(cs, Qt::Key_F5);
    EXPECT_FALSE(cs.isVisible());
  });
  expectSealed(u"p&ss word"_s);
  // Loaded again from the sealed row, so the second message goes out with the stored password and
  // not with a value left in memory.
  loadSmsParams();
  EXPECT_EQ(smsPwd, u"p&ss word"_s);
  topUp(10);
  const QList<SmsGateway::Request> requests = gateway.requests();
  ASSERT_EQ(requests.size(), 2);
  for (const SmsGateway::Request& r : requests) EXPECT_EQ(r.field(u"passwd"_s), u"p&ss word"_s);
}

// A sealed password changed in the file is refused: nothing goes out with it, and the
// settings say so and show nothing of it.
TEST_F(SmsTest, ASealedPasswordChangedInTheFileIsRefusedAndNotShown) {
  members::saveSmsSettings({u"小店"_s, u"shop"_s, u"s3cret!"_s, u"{hyname}充值{czje}"_s, {}});
  QString sealed = value(u"select sms_pwd from jxc_smscs"_s);
  const qsizetype at = sealed.size() - 8;
  // A becomes B and anything else becomes A, so the character differs for sure, while the length
  // stays as it was. The index needs a sealed text of at least 8 characters.
  sealed[at] = sealed.at(at) == u'A' ? u'B' : u'A';
  execSql(u"update jxc_smscs set sms_pwd = :p"_s, {{u"p"_s, sealed}});
  loadSmsParams();
  // A refused password is loaded as empty, and with it empty the top-up goes through without a
  // message being sent.
  EXPECT_TRUE(smsPwd.isEmpty());
  csSms = u"True"_s;
  SmsGateway gateway;
  sendThrough(gateway);
  topUp(10);
  EXPECT_TRUE(gateway.requests().isEmpty());

  // Without a password the message form asks for the settings first.
  drive.command<TF_Hygl>(u"hygl"_s, [&](TF_Hygl& list) {
    FormDriver::clickRow(*list.cxGrid1, 0);
    prompts.expectMessage(u"您还没有定义短信参数"_s);
    // The empty password first counts as settings not yet made; this second prompt then tells the
    // operator why the stored one has to be typed again.
    prompts.expectMessage(u"保存的短信密码已无法读取，请重新输入密码！"_s);
    runner.expect<TF_Sms>([](TF_Sms&) {});
    runner.expect<TF_Sms_Cs>([&](TF_Sms_Cs& cs) {
      EXPECT_TRUE(cs.tpwd->text().isEmpty());
      EXPECT_EQ(cs.tuser->text(), u"shop"_s);
      FormDriver::press(cs, Qt::Key_Escape);
    });
    list.btnSms->click();
  });
  prompts.verifyDone();
  for (const ScriptedPrompts::Shown& shown : prompts.shown()) EXPECT_FALSE(shown.text.contains(u"$aes256gcm$"_s));
}

TEST_F(SmsTest, TheComposePageSendsToTheChosenMembersAndTheHistoryResendsAndDeletes) {
  addMember(u"100003"_s, u"C02"_s, u"赵六"_s);
  // This member gets no mobile number, so the picker must offer C01 and C02 but not C03.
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
      // While the picker is open F5 confirms the choice; once it is closed F5 sends the page. The
      // key is thus refused for three reasons in turn: no members on the page, nothing picked, no
      // text.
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
      // {HYNAME} is filled in although written in capitals. {czje} belongs to a top-up and has no
      // value here, so it stays in the text as typed.
      d.tnote->setPlainText(u"{HYNAME}：余额{czkje}，积分{zjf}，{czje}不变"_s);
      prompts.expectMessage(u"短信发送成功，共2个会员"_s);
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_EQ(d.lblDjh->text(), u"SM26121610002"_s) << "the page starts afresh";
      EXPECT_EQ(d.gridHy->recordCount(), 0);

      d.smsPage->setCurrentIndex(1);
      ASSERT_EQ(d.gridHis->recordCount(), 2);
      FormDriver::clickRow(*d.gridHis, FormDriver::rowOf(*d.gridHis, u"hy_name"_s, u"赵六"_s));
      // The resend is recorded as a new message with the next number, SM26121610002, which is the
      // row deleted below; the first two records stay.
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
  // jxc_sms keeps one row for the page with the text as typed, while jxc_smshy has one per member
  // with the values filled in and the signature added.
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
  // Dated January 2025, so it lies outside the month the history shows at first, yet deleting
  // everything must remove it and its page in jxc_sms.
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
      // The members picked for an unsent page already stand in jxc_smshy with sms_rq null, which
      // tells them from sent messages. A new date moves them: 2026-12-20 gives SM26122010001.
      EXPECT_EQ(value(u"select gl_djh from jxc_smshy where sms_rq is null"_s), u"SM26122010001"_s)
          << "the page's rows move to the new number";
      // Cancelling the question keeps the form open with its page; answering no, as done next,
      // closes it and drops the page's rows.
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
  // The values are texts, so + joins the two counts: 0 and 0 make 00, not 0.
  EXPECT_EQ(value(u"select count(*) from jxc_smshy"_s) + value(u"select count(*) from jxc_sms"_s), u"00"_s)
      << "the whole history goes, also what the list did not show";
}

}  // namespace
