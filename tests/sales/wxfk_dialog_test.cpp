// The mobile-payment dialog against the loopback gateway, driven as a cashier drives it: the
// code scanned into 授权码, F5 to pay, F6 to query; every answer of the gateway's script once,
// with what the dialog tells, what it hands back and the jxc_wxfk row written or not.
#include <gtest/gtest.h>
#include <functional>

#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/company.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "core/workstation.h"
#include "platform/os/clock.h"
#include "sales/wxfk.h"
#include "sales/wxfkgateway.h"
#include "tests/support/formtest.h"
#include "tests/support/paygateway.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

const QString kWxfkOrder = u"XS25030410001"_s;
const QString kWxfkCode = u"130000000000000001"_s;

class WxfkDialogTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    qos::Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(10, 15, 30)));
    csMchid = u"100000001"_s;
    csKey = PayGateway::kKey;
    saveOwnCompany({.name = u"测试店"_s, .shortName = u"测试店"_s});
    localIp = u"127.0.0.1"_s;
    setPayGatewayUrl(gateway.url());
  }
  void TearDown() override {
    qos::Clock::reset();
    FormTest::TearDown();
  }

  // The code scanned into the focused 授权码 (digits, then the scanner's Enter) and F5.
  static void scanAndPay(TF_Wxfk& d, const QString& code = kWxfkCode) {
    EXPECT_EQ(FormDriver::focused(d), d.tsqm);
    FormDriver::type(d, code);
    FormDriver::press(d, Qt::Key_Return);
    FormDriver::press(d, Qt::Key_F5);
  }
  // The dialog as the sales form opens it for the order and amount; the body is the cashier.
  MobilePaymentResult openDialog(std::function<void(TF_Wxfk&)> body, const QString& order = kWxfkOrder,
                                 double amount = 12.5) {
    runner.expect<TF_Wxfk>(std::move(body));
    const MobilePaymentResult result = takeMobilePayment(order, amount, u"spxs"_s);
    runner.verifyDone();
    EXPECT_TRUE(payDjh.isEmpty() && returnValue.isEmpty() && passFlag.isEmpty());
    return result;
  }
  static int rows() { return value(u"select count(*) from jxc_wxfk"_s).toInt(); }
  static QString row(const char* columns) {
    return value(u"select "_s + QString::fromLatin1(columns) + u" from jxc_wxfk order by id desc limit 1"_s);
  }

  PayGateway gateway;
};

TEST_F(WxfkDialogTest, APaymentOfTwelveFiftySendsASignedRequestAndRecordsTheSuccess) {
  gateway.then(PayGateway::paySuccess());
  prompts.expectMessage(u"支付成功"_s);
  const MobilePaymentResult result = openDialog([&](TF_Wxfk& d) {
    EXPECT_EQ(d.windowTitle(), u"微信支付宝付款"_s);
    EXPECT_EQ(d.tddh->text(), kWxfkOrder);
    EXPECT_DOUBLE_EQ(d.tzje->value(), 12.5);
    EXPECT_TRUE(d.btnFkcx->isHidden());
    scanAndPay(d);
    EXPECT_TRUE(d.rfk->toPlainText().contains(u"<status><![CDATA[0]]></status>"_s));
    EXPECT_FALSE(d.rfk->toPlainText().contains(PayGateway::kKey));
    EXPECT_TRUE(d.lblWait->isHidden());
    // The next scan replaces the code just sent.
    EXPECT_EQ(FormDriver::focused(d), d.tsqm);
    EXPECT_EQ(d.tsqm->selectedText(), kWxfkCode);
    FormDriver::press(d, Qt::Key_Escape);
  });
  prompts.verifyDone();
  EXPECT_TRUE(result.paid);
  EXPECT_DOUBLE_EQ(result.amount, 12.5);

  const QList<PayGateway::Request> sent = gateway.requests();
  ASSERT_EQ(sent.size(), 1);
  const PayGateway::Request& r = sent[0];
  EXPECT_EQ(r.contentType, "text/xml; charset=UTF-8");
  EXPECT_TRUE(r.startsWithBom);
  EXPECT_TRUE(r.signatureValid);
  EXPECT_EQ(r.names(), (QStringList{u"auth_code"_s, u"mch_id"_s, u"nonce_str"_s, u"body"_s, u"out_trade_no"_s,
                                    u"total_fee"_s, u"service"_s, u"mch_create_ip"_s}));
  EXPECT_EQ(r.field(u"total_fee"_s), u"1250"_s);
  EXPECT_EQ(r.field(u"auth_code"_s), kWxfkCode);
  EXPECT_EQ(r.field(u"body"_s), u"测试店"_s);
  EXPECT_EQ(r.field(u"service"_s), u"unified.trade.micropay"_s);
  EXPECT_EQ(r.field(u"nonce_str"_s).size(), 32);

  // Nothing of the request went into a file, and the key reached neither the screen nor a prompt.
  EXPECT_TRUE(QDir(programDir() + u"tmp"_s).isEmpty());
  EXPECT_FALSE(prompts.anyContains(PayGateway::kKey));
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(row("gl_djh || '|' || auth_code || '|' || out_trade_no || '|' || cast(total_fee as integer) || '|' || "
                "mch_create_ip || "
                "'|' || mch_id || '|' || trade_type || '|' || transaction_id || '|' || time_end || '|' || wx_flag || "
                "'|' || wx_time || '|' || a_name"),
            u"XS25030410001|130000000000000001|XS25030410001|1250|127.0.0.1|100000001|pay.weixin.micropay|"
            "7551000001202503041234567890|20250304101530|spxs|2025-03-04 10:15:30|admin"_s);
}

TEST_F(WxfkDialogTest, EachNonPayingAnswerTellsTheCashierAndHandsNothingBack) {
  const struct {
    const char* name;
    PayGateway::Step step;
    const char* message;
    int rowsWritten;
    bool queryShown;
  } cases[] = {
      {"status other than 0", PayGateway::statusFailed(), "支付失败", 0, false},
      {"need_query Y", PayGateway::payFailed(true), "需要用户输入支付密码", 1, true},
      {"need_query N", PayGateway::payFailed(false), "授权码已过期", 0, false},
      {"bad answer signature", PayGateway::badSignature(), "支付失败", 0, false},
      {"malformed XML", PayGateway::malformedXml(), "支付失败", 0, false},
      {"no status", PayGateway::missingStatus(), "支付失败", 0, false},
      {"HTTP 500", PayGateway::http500(), "错误提示: HTTP 500", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    execSql(u"delete from jxc_wxfk"_s);
    gateway.then(c.step);
    prompts.expectMessage(QString::fromUtf8(c.message));
    const MobilePaymentResult result = openDialog([&](TF_Wxfk& d) {
      scanAndPay(d);
      EXPECT_EQ(d.btnFkcx->isVisible(), c.queryShown);
      d.btnCancel->click();
    });
    prompts.verifyDone();
    EXPECT_FALSE(result.paid);
    EXPECT_EQ(rows(), c.rowsWritten);
  }
  EXPECT_EQ(gateway.requests().size(), int(std::size(cases)));
}

TEST_F(WxfkDialogTest, ANeedQueryAnswerIsRecordedAndF6QueriesItsTradeState) {
  const struct {
    const char* state;
    const char* text;
  } states[] = {{"REFUND", "REFUND—转入退款"},
                {"NOTPAY", "NOTPAY—未支付"},
                {"CLOSED", "CLOSED—已关闭"},
                {"REVOKED", "REVOKED—已冲正"},
                {"USERPAYING", "USERPAYING—用户支付中"},
                {"PAYERROR", "PAYERROR—支付失败(其他原因，如银行返回失败)"},
                {"SOMETHINGNEW", ""},
                {"SUCCESS", "SUCCESS—支付成功"}};
  gateway.then(PayGateway::payFailed(true));
  prompts.expectMessage(u"需要用户输入支付密码"_s);
  for (const auto& s : states) {
    gateway.then(PayGateway::queryState(QString::fromLatin1(s.state)));
    prompts.expectMessage(QString::fromUtf8(s.text) + u" 付款金额：1250 分"_s);
  }
  const MobilePaymentResult result = openDialog([&](TF_Wxfk& d) {
    scanAndPay(d);
    ASSERT_TRUE(d.btnFkcx->isVisible());
    EXPECT_EQ(d.btnFkcx->text(), u"付款查询(F6)"_s);
    EXPECT_EQ(d.pendingOrder(), kWxfkOrder);
    for (const auto& s : states) {
      FormDriver::press(d, Qt::Key_F6);
      EXPECT_EQ(d.pendingOrder().isEmpty(), QByteArray(s.state) == "SUCCESS") << s.state;
    }
    FormDriver::press(d, Qt::Key_Escape);
  });
  prompts.verifyDone();
  EXPECT_TRUE(result.paid);
  EXPECT_DOUBLE_EQ(result.amount, 12.5);
  // The query writes nothing: the payment keeps its one row "需要查询".
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(row("err_msg || '|' || cast(total_fee as integer) || '|' || out_trade_no || '|' || service"),
            u"需要查询|1250|XS25030410001|unified.trade.micropay"_s);
  const QList<PayGateway::Request> sent = gateway.requests();
  ASSERT_EQ(sent.size(), 1 + int(std::size(states)));
  EXPECT_EQ(sent[1].names(), (QStringList{u"mch_id"_s, u"nonce_str"_s, u"out_trade_no"_s, u"service"_s}));
  EXPECT_EQ(sent[1].field(u"service"_s), u"unified.trade.query"_s);
  EXPECT_TRUE(sent[1].signatureValid);
  EXPECT_NE(sent[1].field(u"nonce_str"_s), sent[2].field(u"nonce_str"_s));
}

TEST_F(WxfkDialogTest, APendingPaymentBelongsToItsOrderAlone) {
  gateway.then(PayGateway::payFailed(true));
  prompts.expectMessage(u"需要用户输入支付密码"_s);
  EXPECT_FALSE(openDialog([&](TF_Wxfk& d) {
                 scanAndPay(d);
                 FormDriver::press(d, Qt::Key_Escape);
               }).paid);
  // The same order again: its payment still waits for the query.
  openDialog([&](TF_Wxfk& d) {
    EXPECT_TRUE(d.btnFkcx->isVisible());
    EXPECT_TRUE(d.tsqm->text().isEmpty());
    FormDriver::press(d, Qt::Key_Escape);
  });
  // The next sale starts without it: no query, and closing hands nothing back.
  const MobilePaymentResult next = openDialog(
      [&](TF_Wxfk& d) {
        EXPECT_TRUE(d.btnFkcx->isHidden());
        EXPECT_TRUE(d.pendingOrder().isEmpty());
        FormDriver::press(d, Qt::Key_F6);
        FormDriver::press(d, Qt::Key_Escape);
      },
      u"XS25030410002"_s, 30);
  prompts.verifyDone();
  EXPECT_FALSE(next.paid);
  EXPECT_EQ(gateway.requests().size(), 1);
}

TEST_F(WxfkDialogTest, BadInputIsRefusedBeforeAnythingIsSent) {
  const struct {
    const char* name;
    const char* order;
    double amount;
    const char* code;
    const char* message;
  } cases[] = {
      {"no code", "XS25030410001", 12.5, "", "授权码不能为空！"},
      {"only blanks", "XS25030410001", 12.5, "   ", "授权码不能为空！"},
      {"no amount", "XS25030410001", 0, "130000000000000001", "付款金额必须大于0！"},
      {"order with markup", "XS1]]><a>", 12.5, "130000000000000001", "销售单号只能由字母和数字组成！"},
      {"no order", "", 12.5, "130000000000000001", "销售单号不能为空！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompts.expectMessage(QString::fromUtf8(c.message));
    const MobilePaymentResult result = openDialog(
        [&](TF_Wxfk& d) {
          scanAndPay(d, QString::fromLatin1(c.code));
          FormDriver::press(d, Qt::Key_Escape);
        },
        QString::fromUtf8(c.order), c.amount);
    prompts.verifyDone();
    EXPECT_FALSE(result.paid);
  }
  // A letter typed or pasted into the code field does not get in.
  openDialog([&](TF_Wxfk& d) {
    FormDriver::type(d, u"13a0"_s);
    EXPECT_EQ(d.tsqm->text(), u"130"_s);
    FormDriver::press(d, Qt::Key_Escape);
  });
  EXPECT_TRUE(gateway.requests().isEmpty());
  EXPECT_EQ(rows(), 0);
}

// A value the request carries that XML cannot (a NUL, a lone surrogate, another control
// character) is refused before the request is built, naming the value; nothing is sent.
TEST_F(WxfkDialogTest, AValueXmlCannotCarryIsRefusedNamingItAndNothingIsSent) {
  // The shop's short name is the stored company's (a lone surrogate does not survive being
  // stored, so the settings carry those cases); the merchant and the address are settings.
  const auto companyShortName = [](const QString& name) {
    OwnCompany company = ownCompany();
    company.shortName = name;
    saveOwnCompany(company);
  };
  // Only a file an older version wrote holds a NUL: no bound text carries one now, as on a
  // server, so the engine makes it.
  const auto olderCompanyShortName = [&](const QString& name) {
    companyShortName({});
    const qsizetype nul = name.indexOf(QChar(0));
    execSql(u"update jxc_company set c_jc = :head || char(0) || :tail"_s,
            {{u"head"_s, name.left(nul)}, {u"tail"_s, name.mid(nul + 1)}});
  };
  const auto setting = [](QString& global) { return [&global](const QString& value) { global = value; }; };
  const struct {
    const char* what;
    std::function<void(const QString&)> set;
    QString value;
    QString message;
    bool stored = false;  // the value goes through the database
  } cases[] = {
      {"NUL in the shop's name", olderCompanyShortName, u"测试"_s + QChar(0) + u"店"_s,
       u"公司简称中含有不能发送的字符"_s, true},
      {"lone high surrogate", setting(csMchid), u"1000"_s + QChar(0xD83D), u"商户号中含有不能发送的字符"_s},
      {"lone low surrogate", setting(csMchid), QString(QChar(0xDE00)) + u"1000"_s, u"商户号中含有不能发送的字符"_s},
      {"control character in the merchant", setting(csMchid), u"1000\u0001"_s, u"商户号中含有不能发送的字符"_s},
      {"NUL in the address", setting(localIp), u"127.0.0.1"_s + QChar(0), u"本机IP地址中含有不能发送的字符"_s},
  };
  const QString shopName = ownCompany().shortName, merchant = csMchid, address = localIp;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A server keeps no NUL in a text, so no name stored there carries one.
    if (c.stored && testsOnServer()) continue;
    c.set(c.value);
    prompts.expectMessage(c.message);
    const MobilePaymentResult result = openDialog([&](TF_Wxfk& d) {
      scanAndPay(d);
      EXPECT_TRUE(d.rfk->toPlainText().isEmpty());
      FormDriver::press(d, Qt::Key_Escape);
    });
    prompts.verifyDone();
    EXPECT_FALSE(result.paid);
    companyShortName(shopName);
    csMchid = merchant;
    localIp = address;
  }
  EXPECT_TRUE(gateway.requests().isEmpty());
  EXPECT_EQ(rows(), 0);

  // A pair of surrogates is one character, and goes.
  companyShortName(u"测试店😀"_s);
  gateway.then(PayGateway::paySuccess());
  prompts.expectMessage(u"支付成功"_s);
  EXPECT_TRUE(openDialog([&](TF_Wxfk& d) {
                scanAndPay(d);
                FormDriver::press(d, Qt::Key_Escape);
              }).paid);
  ASSERT_EQ(gateway.requests().size(), 1);
  EXPECT_EQ(gateway.requests().first().field(u"body"_s), u"测试店😀"_s);
}

TEST_F(WxfkDialogTest, WhileTheGatewayIsAnsweringTheDialogWaitsAndTakesNoInput) {
  gateway.then(PayGateway::held());
  prompts.expectMessage(u"支付成功"_s);
  bool sawWaiting = false;
  const MobilePaymentResult result = openDialog([&](TF_Wxfk& d) {
    // Runs inside the wait, once the gateway holds the request's answer.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &d, [&] {
      if (gateway.requests().isEmpty()) return;
      poll.stop();
      sawWaiting = d.lblWait->isVisible();
      EXPECT_EQ(d.lblWait->text(), u"正在等待支付网关应答，请稍候……"_s);
      EXPECT_FALSE(d.btnFk->isEnabled());
      QTest::keyClicks(d.tsqm, u"99"_s);
      QTest::keyClick(d.tsqm, Qt::Key_Escape);
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(d.tsqm->text(), kWxfkCode);
      gateway.release();
    });
    poll.start();
    scanAndPay(d);
    EXPECT_TRUE(d.lblWait->isHidden());
    EXPECT_TRUE(d.tsqm->isEnabled());
    FormDriver::press(d, Qt::Key_Escape);
  });
  prompts.verifyDone();
  EXPECT_TRUE(sawWaiting);
  EXPECT_TRUE(result.paid);
  EXPECT_EQ(rows(), 1);
}

TEST_F(WxfkDialogTest, AGatewayThatCannotBeReachedOrAnswersTooLateIsAnErrorAndWritesNothing) {
  // An answer later than the (shortened) time-out: the gateway holds it until the end.
  wxfk::setGatewayTimeouts({500, 200});
  gateway.then(PayGateway::held());
  prompts.expectMessage(u"错误提示: 服务器应答超时"_s);
  EXPECT_FALSE(openDialog([&](TF_Wxfk& d) {
                 scanAndPay(d);
                 FormDriver::press(d, Qt::Key_Escape);
               }).paid);
  wxfk::setGatewayTimeouts({});

  setPayGatewayUrl(PayGateway::refusedUrl());
  prompts.expectMessage(u"错误提示: 无法连接服务器"_s);
  EXPECT_FALSE(openDialog([&](TF_Wxfk& d) {
                 scanAndPay(d);
                 FormDriver::press(d, Qt::Key_Escape);
               }).paid);

  setPayGatewayUrl(QString());
  prompts.expectMessage(u"错误提示: 没有设置支付网关地址"_s);
  openDialog([&](TF_Wxfk& d) {
    scanAndPay(d);
    FormDriver::press(d, Qt::Key_Escape);
  });
  prompts.verifyDone();
  EXPECT_EQ(rows(), 0);
}

}  // namespace
